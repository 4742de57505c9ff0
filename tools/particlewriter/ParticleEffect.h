#pragma once

#include <map>
#include <string>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeLine.h"

namespace content {

// All settings of one particle-designer effect, every key present with a quiet default, so a
// source only states what makes the effect itself.
class ParticleEffect {
public:
    ParticleEffect();

    // One source line: a plain key with a number ("speed 120"), or a shorthand:
    //   startColor gold 0.9          the four colour channels from a palette colour and alpha
    //   startColorVariance 0 0 0 0.2 the four channel variances (also finishColor...)
    //   gravity 0 -200, sourcePositionVariance 40 10
    //   emitterType gravity|radius, blend normal|additive, texture tex_star.png
    void apply(const RecipeLine& line, const Palette& palette);

    const std::map<std::string, double>& numbers() const { return numbers_; }
    const std::string& texture() const { return texture_; }
    bool isInteger(const std::string& key) const;

private:
    void setNumber(const RecipeLine& line, const std::string& key, double value);
    void setChannels(const RecipeLine& line, const std::string& prefix, double r, double g,
                     double b, double a);

    std::map<std::string, double> numbers_;
    std::string texture_;
};

}  // namespace content
