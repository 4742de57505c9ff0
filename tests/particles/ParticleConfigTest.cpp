/*
 * Checks how a property list becomes a ParticleConfig and how the picture packed inside it becomes
 * bytes an Image can load. A fixture is read as text, parsed to a ValueMap and handed to
 * fromValueMap(), which returns no value for a description it refuses. The picture stays text in
 * textureImageData until decode() undoes base64 and, where present, gzip. Tests that count errors
 * create their LogCapture before the calls that log.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/2d/particles/ParticleConfig.h"
#include "engine/2d/particles/ParticleTextureData.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "engine/platform/PlistParser.h"
#include "tests/support/FixtureFile.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

std::string readFixture(const std::string& name) {
    return readFixtureText(PARTICLE_FIXTURES, name);
}

ValueMap fixtureMap(const std::string& name) {
    std::string text = readFixture(name);
    return PlistParser::parseDictionary(text.data(), text.size());
}

TEST(ParticleConfigTest, ReadsADesignerFile) {
    auto config = ParticleConfig::fromValueMap(fixtureMap("sparkle.plist"));
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->totalParticles, 40);
    EXPECT_FLOAT_EQ(config->life, 2.0f);
    EXPECT_FLOAT_EQ(config->emissionRate, 20.0f);
    EXPECT_FLOAT_EQ(config->duration, ParticleConfig::DURATION_INFINITY);
    EXPECT_EQ(config->emitterMode, ParticleConfig::EmitterMode::GRAVITY);
    EXPECT_FLOAT_EQ(config->angle, 90.0f);
    EXPECT_FLOAT_EQ(config->angleVar, 20.0f);
    EXPECT_EQ(config->gravityMode.gravity, Vec2(0.0f, -50.0f));
    EXPECT_FLOAT_EQ(config->gravityMode.speed, 60.0f);
    EXPECT_EQ(config->posVar, Vec2(10.0f, 5.0f));
    EXPECT_EQ(config->sourcePosition, Vec2::ZERO);
    EXPECT_FLOAT_EQ(config->startSize, 24.0f);
    EXPECT_FLOAT_EQ(config->endSize, 4.0f);
    EXPECT_FLOAT_EQ(config->endSpin, 180.0f);
    EXPECT_FLOAT_EQ(config->startColor.b, 0.8f);
    EXPECT_FLOAT_EQ(config->startColorVar.g, 0.1f);
    EXPECT_FLOAT_EQ(config->endColor.a, 0.0f);
    // The file's factors are kept as they are; the change for premultiplied colours shows up in
    // ParticleSystemQuad.
    EXPECT_EQ(config->blendSource, 770);
    EXPECT_EQ(config->blendDestination, 1);
    EXPECT_EQ(config->textureFileName, "sparkle_embedded.png");
}

TEST(ParticleConfigTest, ReadsRadiusModeKeys) {
    ValueMap map = {{"maxParticles", Value(10)},
                    {"particleLifespan", Value(1.0f)},
                    {"emitterType", Value(1)},
                    {"maxRadius", Value(80.0f)},
                    {"maxRadiusVariance", Value(4.0f)},
                    {"minRadius", Value(10.0f)},
                    {"minRadiusVariance", Value(2.0f)},
                    {"rotatePerSecond", Value(30.0f)},
                    {"rotatePerSecondVariance", Value(5.0f)}};
    auto config = ParticleConfig::fromValueMap(map);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->emitterMode, ParticleConfig::EmitterMode::RADIUS);
    // A particle in radius mode goes from the larger radius to the smaller: maxRadius is read as
    // the start and minRadius as the end.
    EXPECT_FLOAT_EQ(config->radiusMode.startRadius, 80.0f);
    EXPECT_FLOAT_EQ(config->radiusMode.startRadiusVar, 4.0f);
    EXPECT_FLOAT_EQ(config->radiusMode.endRadius, 10.0f);
    EXPECT_FLOAT_EQ(config->radiusMode.endRadiusVar, 2.0f);
    EXPECT_FLOAT_EQ(config->radiusMode.rotatePerSecond, 30.0f);
    EXPECT_FLOAT_EQ(config->radiusMode.rotatePerSecondVar, 5.0f);
    // The map has no duration, and that means emission without an end.
    EXPECT_EQ(config->duration, ParticleConfig::DURATION_INFINITY);
}

TEST(ParticleConfigTest, RefusesDescriptionsThatCannotWork) {
    LogCapture log;
    // In turn: nothing at all, no count, a count of zero, a count that is text, and an unknown
    // emitter type.
    const ValueMap cases[] = {
        {},
        {{"particleLifespan", Value(1.0f)}},
        {{"maxParticles", Value(0)}, {"particleLifespan", Value(1.0f)}},
        {{"maxParticles", Value("lots")}},
        {{"maxParticles", Value(10)}, {"emitterType", Value(7)}},
    };
    for (const ValueMap& map : cases) EXPECT_FALSE(ParticleConfig::fromValueMap(map).has_value());
    // One error for each refused map. broken.plist comes after this count, so whatever its parsing
    // logs does not matter.
    EXPECT_EQ(log.errors().size(), 5u);
    // A broken file reads as an empty map, which is refused the same way.
    EXPECT_FALSE(ParticleConfig::fromValueMap(fixtureMap("broken.plist")).has_value());
}

TEST(ParticleConfigTest, CapsHugeParticleCounts) {
    LogCapture log;
    // A count that is too high is cut to the limit, not refused. The missing lifespan is no reason
    // to refuse either.
    auto config = ParticleConfig::fromValueMap({{"maxParticles", Value(1e9f)}});
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->totalParticles, ParticleConfig::MAX_TOTAL_PARTICLES);
}

TEST(ParticleTextureDataTest, DecodesTheEmbeddedGzipPicture) {
    auto config = ParticleConfig::fromValueMap(fixtureMap("sparkle.plist"));
    ASSERT_TRUE(config.has_value());
    Data png = ParticleTextureData::decode(config->textureImageData);
    ASSERT_FALSE(png.empty());
    auto image = makeRef<Image>();
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
    EXPECT_EQ(image->getWidth(), 8);
    EXPECT_EQ(image->getHeight(), 8);
    // Opaque in the middle of the dot, clear in the corner.
    EXPECT_EQ(image->getData()[(4 * 8 + 4) * 4 + 3], 255);
    // Four bytes a pixel with alpha last: 3 is the first pixel's alpha, and (4 * 8 + 4) * 4 + 3 =
    // 147 is that of column 4 in row 4.
    EXPECT_EQ(image->getData()[3], 0);
}

// decode() does not look at what the bytes mean: these four are no picture and still come back.
TEST(ParticleTextureDataTest, PassesUncompressedBytesThrough) {
    // "PNG!" in base64, with the line breaks property lists often carry.
    EXPECT_EQ(ParticleTextureData::decode("UE5H\nIQ=="), (Data{'P', 'N', 'G', '!'}));
}

TEST(ParticleTextureDataTest, RejectsBrokenText) {
    LogCapture log;
    EXPECT_TRUE(ParticleTextureData::decode("").empty());
    EXPECT_TRUE(ParticleTextureData::decode("!!not*base64!!").empty());
    // A gzip header followed by garbage does not inflate.
    EXPECT_TRUE(ParticleTextureData::decode("H4sIAAAAAAAAA2dhcmJhZ2U=").empty());
    // Empty text counts as an error as well, so all three inputs log one.
    EXPECT_EQ(log.errors().size(), 3u);
}

}  // namespace
}  // namespace engine
