/*
 * Tests particle systems as nodes: loading them from files, running them in a scene, and the
 * pixels they leave. A system is made and added to the running scene; the harness then steps time,
 * and the tests look at the particle count, the parent, the quads or the frame read back. Where a
 * seed is set, that comes before the first step, so that the run repeats. ParticleDrawTest asks
 * for a GL context and skips without one. The table of designer files serves both fixtures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

const std::string kFixtures = PARTICLE_FIXTURES;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
    }

    // The system is not in the scene yet and so does not run; a test can still change its settings
    // before addChild(). The fixed seed makes repeated runs alike.
    ParticleSystemQuad* steadySystem(int total, float life, float rate) {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(total);
        system->setLife(life);
        system->setEmissionRate(rate);
        system->setStartSize(10.0f);
        system->setRandomSeed(5);
        return system;
    }

    EngineHarness harness;
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, LoadsADesignerFileWithAnEmbeddedTexture) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(kFixtures + "/sparkle.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.0f);
    EXPECT_FLOAT_EQ(system->getSpeed(), 60.0f);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    // Additive from the file, adjusted for premultiplied colours.
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_TRUE(system->isBlendAdditive());
    // A second system from the same file shares the decoded picture.
    ParticleSystemQuad* again = ParticleSystemQuad::create(kFixtures + "/sparkle.plist");
    EXPECT_EQ(again->getTexture(), system->getTexture());
}

// Files as the common particle editors write them (tests/particles/fixtures/designer).
struct DesignerCase {
    const char* file;
    ParticleConfig::EmitterMode mode;
    bool flipped;
    // Live particles after the first frame and after half a second.
    int atLeastAfterOneFrame;
    int atLeastAfterHalfASecond;
};

const DesignerCase kDesignerFiles[] = {
    {"gravity_png", ParticleConfig::EmitterMode::GRAVITY, false, 0, 15},
    {"gravity_tiff", ParticleConfig::EmitterMode::GRAVITY, false, 0, 15},
    {"gravity_accelerations", ParticleConfig::EmitterMode::GRAVITY, false, 0, 15},
    {"radial_png", ParticleConfig::EmitterMode::RADIUS, false, 0, 15},
    {"radial_tiff", ParticleConfig::EmitterMode::RADIUS, false, 0, 15},
    {"radial_spin", ParticleConfig::EmitterMode::RADIUS, false, 0, 15},
    // A life of 0 with some variance: the whole pool at once, half of it living on.
    {"burst_zero_life", ParticleConfig::EmitterMode::GRAVITY, false, 300, 0},
    {"short_burst", ParticleConfig::EmitterMode::GRAVITY, false, 0, 12},
    {"y_up", ParticleConfig::EmitterMode::GRAVITY, false, 0, 10},
    {"y_flipped", ParticleConfig::EmitterMode::GRAVITY, true, 0, 10},
};

TEST_F(ParticleSystemTest, DesignerFilesLoadWithTheirTexturesAndEmit) {
    for (const DesignerCase& c : kDesignerFiles) {
        SCOPED_TRACE(c.file);
        ParticleSystemQuad* system =
            ParticleSystemQuad::create(kFixtures + "/designer/" + c.file + ".plist");
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr) << "embedded picture";
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 16);
        EXPECT_EQ(system->getEmitterMode(), c.mode);
        EXPECT_EQ(system->getEmitter().getConfig().textureFlipped, c.flipped);
        system->setRandomSeed(11);
        scene->addChild(system);
        harness.stepFrames(1);
        EXPECT_GE(static_cast<int>(system->getParticleCount()), c.atLeastAfterOneFrame);
        harness.step(0.5);
        EXPECT_GE(static_cast<int>(system->getParticleCount()), c.atLeastAfterHalfASecond);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FindsItsTextureFileNextToTheParticleFile) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(kFixtures + "/file_texture.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(ParticleSystemTest, BrokenOrMissingFilesFailCleanly) {
    LogCapture log;
    EXPECT_EQ(ParticleSystemQuad::create(kFixtures + "/broken.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(kFixtures + "/no_such.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
    EXPECT_GE(log.errors().size(), 3u);
}

TEST_F(ParticleSystemTest, AMissingTextureLeavesAWorkingUndrawnSystem) {
    LogCapture log;
    ParticleSystemQuad* system = ParticleSystemQuad::create(kFixtures + "/bad_texture.plist");
    ASSERT_NE(system, nullptr);
    // A picture that cannot be loaded is an error in the log but no reason to return null: the
    // system still emits.
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_FALSE(log.errors().empty());
    scene->addChild(system);
    harness.step(1.0);
    EXPECT_EQ(system->getParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, RunsOnlyWhileInTheScene) {
    ParticleSystemQuad* system = steadySystem(100, 10.0f, 10.0f);
    // Holds the system while it is out of the scene; removal would otherwise give up the last
    // reference.
    RefPtr<ParticleSystemQuad> keep(system);
    harness.step(1.0);
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene->addChild(system);
    harness.step(1.0);
    EXPECT_EQ(system->getParticleCount(), 10u);
    system->removeFromParent();
    harness.step(1.0);
    EXPECT_EQ(system->getParticleCount(), 10u);
    // Back in the scene it carries on, although removal cleaned its schedules up.
    scene->addChild(system);
    harness.step(0.5);
    // 10 from before plus 0.5 seconds at 10 per second. The second spent outside neither emitted
    // nor started the count again.
    EXPECT_EQ(system->getParticleCount(), 15u);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveRemovesItWhenEmpty) {
    ParticleSystemQuad* system = steadySystem(100, 0.25f, 40.0f);
    system->setDuration(0.5f);
    system->setAutoRemoveOnFinish(true);
    RefPtr<ParticleSystemQuad> keep(system);
    scene->addChild(system);
    // Emission ended at 0.5, but particles born after 0.35 still live, so the node must stay. By
    // 0.9 seconds the last ones, due to die at about 0.75, are gone.
    harness.step(0.6);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene);
    harness.step(0.3);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_FALSE(system->isRunning());
}

TEST_F(ParticleSystemTest, AutoRemoveSurvivesTheParentDroppingTheLastReference) {
    ParticleSystemQuad* system = steadySystem(10, 0.1f, 50.0f);
    system->setDuration(0.2f);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // With no RefPtr in the test, the system can be destroyed by its own removal in the middle of
    // this step. The pointer must not be used afterwards, so the scene is asked instead.
    harness.step(1.0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopSystemKeepsItAndResetStartsAgain) {
    ParticleSystemQuad* system = steadySystem(100, 0.5f, 20.0f);
    scene->addChild(system);
    harness.step(1.0);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // Twice the life of 0.5 seconds, so all particles are gone; without auto-remove the node stays
    // where it is.
    harness.step(1.0);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene);
    system->resetSystem();
    harness.step(0.25);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, SeededSystemsAreReproducible) {
    // Builds, runs and removes a new system for one seed, so calls do not affect each other. With
    // a fixed rate and a life of 2 seconds both seeds give equally many particles after 0.5
    // seconds, and a difference lies in the positions.
    auto positions = [&](uint32_t seed) {
        ParticleSystemQuad* system = steadySystem(50, 2.0f, 30.0f);
        system->setAngleVar(180.0f);
        system->setSpeed(80.0f);
        system->setSpeedVar(60.0f);
        system->setRandomSeed(seed);
        scene->addChild(system);
        harness.step(0.5);
        std::vector<Vec2> result;
        for (size_t i = 0; i < system->getParticleCount(); ++i) {
            result.push_back(system->getEmitter().getParticle(i).pos);
        }
        system->removeFromParent();
        return result;
    };
    EXPECT_EQ(positions(9), positions(9));
    EXPECT_NE(positions(9), positions(10));
}

// --- drawing -----------------------------------------------------------------------------------

class ParticleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineHarness::Options options;
        options.gl = true;
        // The pixel tests use 768 and 1363 as row length and height and take one unit as one
        // pixel, so a change here has to reach all of them.
        options.frameSize = Size(768.0f, 1363.0f);
        harness = std::make_unique<EngineHarness>(options);
        if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
        scene = Scene::create();
        harness->runScene(scene);
    }

    ParticleSystemQuad* fixture() {
        ParticleSystemQuad* system = ParticleSystemQuad::create(kFixtures + "/sparkle.plist");
        system->setRandomSeed(3);
        scene->addChild(system);
        return system;
    }

    // Average of the quads' centres in the node's space.
    static Vec2 quadCentre(const ParticleSystemQuad* system) {
        Vec2 sum;
        for (size_t i = 0; i < system->getParticleCount(); ++i) {
            const V3F_C4B_T2F_Quad& quad = system->getQuads()[i];
            sum += Vec2(quad.bl.vertices.x + quad.tr.vertices.x,
                        quad.bl.vertices.y + quad.tr.vertices.y) *
                   0.5f;
        }
        return sum / static_cast<float>(system->getParticleCount());
    }

    std::unique_ptr<EngineHarness> harness;
    Scene* scene = nullptr;
};

TEST_F(ParticleDrawTest, DrawsBrightParticlesAtTheEmitter) {
    ParticleSystemQuad* system = fixture();
    system->setPosition(384.0f, 600.0f);
    harness->step(0.5);
    Data pixels = harness->readPixels();
    // Particles rise from the emitter: count bright pixels in a band above it.
    int bright = 0;
    // Positions count upwards and rows downwards: heights from 680 down to 591 become rows 683 to
    // 772, a band from just below the emitter to 80 above it.
    for (int y = 1363 - 680; y < 1363 - 590; ++y) {
        for (int x = 334; x < 434; ++x) {
            if (pixels[(static_cast<size_t>(y) * 768 + x) * 4] > 150) ++bright;
        }
    }
    EXPECT_GT(bright, 50);
}

TEST_F(ParticleDrawTest, EveryDesignerFileDrawsAroundItsEmitter) {
    for (const DesignerCase& c : kDesignerFiles) {
        SCOPED_TRACE(c.file);
        ParticleSystemQuad* system =
            ParticleSystemQuad::create(kFixtures + "/designer/" + c.file + ".plist");
        ASSERT_NE(system, nullptr);
        system->setRandomSeed(5);
        system->setPosition(384.0f, 600.0f);
        scene->addChild(system);
        // burst_zero_life puts its whole pool out at once and is looked at in that first frame;
        // the others need time to fill the area.
        harness->step(c.atLeastAfterOneFrame > 0 ? 1.0 / 60.0 : 0.5);
        Data pixels = harness->readPixels();
        // Lit pixels within 200 units of the emitter (rows top first).
        int lit = 0;
        for (int y = 1363 - 800; y < 1363 - 400; ++y) {
            for (int x = 184; x < 584; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * 768 + x) * 4];
                lit += p[0] + p[1] + p[2] > 150;
            }
        }
        EXPECT_GT(lit, 100);
        system->removeFromParent();
        harness->stepFrames(1);
    }
}

TEST_F(ParticleDrawTest, TiffTexturesDrawAndYCoordFlippedTurnsThePictureBack) {
    // One big particle of a picture red above blue; the flipped file must show blue above red.
    struct Case {
        const char* file;
        bool redOnTop;
    };
    for (const Case& c : {Case{"y_up", true}, Case{"y_flipped", false}}) {
        SCOPED_TRACE(c.file);
        ParticleSystemQuad* system =
            ParticleSystemQuad::create(kFixtures + "/designer/" + c.file + ".plist");
        ASSERT_NE(system, nullptr);
        system->setPosition(384.0f, 600.0f);
        scene->addChild(system);
        harness->step(0.1);
        Data pixels = harness->readPixels();
        // Rows top first; 50 units above and below the emitter.
        auto pixelAt = [&](int x, int y) {
            return &pixels[(static_cast<size_t>(1363 - y) * 768 + x) * 4];
        };
        const uint8_t* above = pixelAt(384, 650);
        const uint8_t* below = pixelAt(384, 550);
        // Byte 0 is red and byte 2 blue. For y_up red must be bright and blue dark above the
        // emitter, and the reverse below; for y_flipped the two change places.
        EXPECT_GT(above[c.redOnTop ? 0 : 2], 200);
        EXPECT_LT(above[c.redOnTop ? 2 : 0], 50);
        EXPECT_GT(below[c.redOnTop ? 2 : 0], 200);
        EXPECT_LT(below[c.redOnTop ? 0 : 2], 50);
        system->removeFromParent();
    }
}

TEST_F(ParticleDrawTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedShiftInNode;
    };
    // Seen from the node, particles that stay behind shift by 200 - 400 = -200. RELATIVE gives the
    // same as FREE because the parent does not move; GROUPED particles travel with the node.
    for (Case c : {Case{ParticleSystem::PositionType::FREE, -200.0f},
                   Case{ParticleSystem::PositionType::RELATIVE, -200.0f},
                   Case{ParticleSystem::PositionType::GROUPED, 0.0f}}) {
        ParticleSystemQuad* system = fixture();
        system->setPositionType(c.type);
        // No step lies between fixture() and this line, so no particle is born at the old place.
        system->setPosition(200.0f, 600.0f);
        harness->step(0.5);
        // Stopped so that no particle born at the new place can pull the average.
        system->stopSystem();
        Vec2 before = quadCentre(system);
        system->setPosition(400.0f, 600.0f);
        // One frame brings the quads up to date with the new position; the slack of 1 covers how
        // far particles drift in it.
        harness->stepFrames(1);
        Vec2 after = quadCentre(system);
        EXPECT_NEAR(after.x - before.x, c.expectedShiftInNode, 1.0f);
        system->removeFromParent();
    }
}

}  // namespace
}  // namespace engine
