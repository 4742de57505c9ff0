#pragma once

#include <string>
#include <vector>

#include "engine/2d/particles/ParticleSystem.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Vertex.h"

namespace engine {

// A particle system that draws each particle as a textured quad, all in one batched
// command. The quad buffer is sized once for the total, so drawing allocates nothing.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null (with a log line) when the file is missing or not a usable particle file.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
    static ParticleSystemQuad* create(const ValueMap& dictionary);

    void setTotalParticles(int total) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // The quads of the last draw (for tests and tools).
    const V3F_C4B_T2F_Quad* getQuads() const { return _quads.data(); }

protected:
    ParticleSystemQuad() = default;

private:
    void fillQuad(V3F_C4B_T2F_Quad& quad, const Particle& particle, const Vec2& centre) const;

    std::vector<V3F_C4B_T2F_Quad> _quads;
    RefPtr<GLProgramState> _programState;
    QuadCommand _quadCommand;
};

}  // namespace engine
