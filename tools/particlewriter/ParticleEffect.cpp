/*
 * Holds an effect's numeric settings in one map whose keys are fixed by the constructor. apply()
 * looks at the first word of a line, expands a shorthand into its plain keys, and sends every
 * number through setNumber(), which refuses keys the map lacks. Lines only overwrite values, so a
 * later line wins over an earlier one, and a copied effect can serve as the base for another.
 */
#include "tools/particlewriter/ParticleEffect.h"

#include <set>

namespace content {

// This list also defines which keys are legal: a new setting has to be added here before a source
// can use it. The blend defaults equal what "blend normal" sets, and emitterType 0 equals
// "gravity".
ParticleEffect::ParticleEffect()
    : numbers_{
          {"angle", 90},
          {"angleVariance", 0},
          {"blendFuncDestination", 771},
          {"blendFuncSource", 1},
          {"duration", -1},
          {"emitterType", 0},
          {"finishColorAlpha", 0},
          {"finishColorBlue", 1},
          {"finishColorGreen", 1},
          {"finishColorRed", 1},
          {"finishColorVarianceAlpha", 0},
          {"finishColorVarianceBlue", 0},
          {"finishColorVarianceGreen", 0},
          {"finishColorVarianceRed", 0},
          {"finishParticleSize", 16},
          {"finishParticleSizeVariance", 0},
          {"gravityx", 0},
          {"gravityy", 0},
          {"maxParticles", 20},
          {"maxRadius", 0},
          {"maxRadiusVariance", 0},
          {"minRadius", 0},
          {"minRadiusVariance", 0},
          {"particleLifespan", 1},
          {"particleLifespanVariance", 0},
          {"radialAccelVariance", 0},
          {"radialAcceleration", 0},
          {"rotatePerSecond", 0},
          {"rotatePerSecondVariance", 0},
          {"rotationEnd", 0},
          {"rotationEndVariance", 0},
          {"rotationStart", 0},
          {"rotationStartVariance", 0},
          {"sourcePositionVariancex", 0},
          {"sourcePositionVariancey", 0},
          {"sourcePositionx", 0},
          {"sourcePositiony", 0},
          {"speed", 0},
          {"speedVariance", 0},
          {"startColorAlpha", 1},
          {"startColorBlue", 1},
          {"startColorGreen", 1},
          {"startColorRed", 1},
          {"startColorVarianceAlpha", 0},
          {"startColorVarianceBlue", 0},
          {"startColorVarianceGreen", 0},
          {"startColorVarianceRed", 0},
          {"startParticleSize", 32},
          {"startParticleSizeVariance", 0},
          {"tangentialAccelVariance", 0},
          {"tangentialAcceleration", 0},
      } {}

bool ParticleEffect::isInteger(const std::string& key) const {
    static const std::set<std::string> integers = {"blendFuncSource", "blendFuncDestination",
                                                   "emitterType", "maxParticles"};
    return integers.count(key) > 0;
}

void ParticleEffect::setNumber(const RecipeLine& line, const std::string& key, double value) {
    // Looking the key up, instead of using operator[], makes a misspelt setting an error rather
    // than an extra entry in the written file.
    auto found = numbers_.find(key);
    if (found == numbers_.end()) {
        line.fail("unknown particle setting '" + key + "'");
    }
    found->second = value;
}

void ParticleEffect::setChannels(const RecipeLine& line, const std::string& prefix, double r,
                                 double g, double b, double a) {
    // The source word itself is the prefix: "startColor" leads to startColorRed, and
    // "startColorVariance" to startColorVarianceRed.
    setNumber(line, prefix + "Red", r);
    setNumber(line, prefix + "Green", g);
    setNumber(line, prefix + "Blue", b);
    setNumber(line, prefix + "Alpha", a);
}

void ParticleEffect::apply(const RecipeLine& line, const Palette& palette) {
    const std::string& key = line.word();
    if (key == "texture") {
        // The name is stored unchecked here; ParticleSource::read() refuses an effect whose
        // texture is still empty.
        texture_ = line.positionalAt(0);
    } else if (key == "emitterType") {
        const std::string type = line.positionalAt(0);
        if (type != "gravity" && type != "radius") {
            line.fail("emitterType is gravity or radius");
        }
        setNumber(line, key, type == "radius" ? 1 : 0);
    } else if (key == "blend") {
        const std::string mode = line.positionalAt(0);
        if (mode != "normal" && mode != "additive") {
            line.fail("blend is normal or additive");
        }
        // Textures are drawn with premultiplied alpha.
        setNumber(line, "blendFuncSource", 1);
        // Only the destination factor depends on the mode: additive gives the pair 1 and 1, normal
        // gives 1 and 771.
        setNumber(line, "blendFuncDestination", mode == "additive" ? 1 : 771);
    } else if (key == "startColor" || key == "finishColor") {
        const Colour colour = palette.colour(line.positionalAt(0));
        // Alpha comes from the second value on the line, not from the palette: "startColor gold
        // 0.9" sets startColorAlpha to 0.9.
        setChannels(line, key, colour.r, colour.g, colour.b, line.positionalNumber(1));
    } else if (key == "startColorVariance" || key == "finishColorVariance") {
        setChannels(line, key, line.positionalNumber(0), line.positionalNumber(1),
                    line.positionalNumber(2), line.positionalNumber(3));
    } else if (key == "gravity" || key == "sourcePositionVariance" || key == "sourcePosition") {
        // "gravity 0 -200" sets gravityx to 0 and gravityy to -200.
        setNumber(line, key + "x", line.positionalNumber(0));
        setNumber(line, key + "y", line.positionalNumber(1));
    } else {
        // Plain keys land here, including the long names behind the shorthands, such as gravityx
        // or startColorRed. An unknown word is caught by setNumber().
        setNumber(line, key, line.positionalNumber(0));
    }
}

}  // namespace content
