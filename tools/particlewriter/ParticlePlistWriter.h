#pragma once

#include <string>

#include "tools/particlewriter/ParticleEffect.h"

namespace content {

// Writes an effect as the particle designer's XML property list, keys in sorted order.
class ParticlePlistWriter {
public:
    static std::string write(const ParticleEffect& effect, const std::string& configName);
};

}  // namespace content
