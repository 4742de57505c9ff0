/*
 * Checks where QelUtils::playParticle puts a particle system and that parent, z-order, name, scale
 * and rotation arrive on it. One table runs the same centred call on a toolkit layer and on a
 * plain node, and a last call uses an explicit position.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"
#include "tests/support/toolkit/TestPictures.h"
#include "tests/toolkit_nodes/NodeScene.h"
#include "toolkit/QelLayer.h"

using engine::Vec2;

namespace {

const std::string kSparkle = std::string(PARTICLE_FIXTURES) + "/sparkle.plist";

class QelPlayParticle : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        TestPictures::install();
    }
};

}  // namespace

TEST_F(QelPlayParticle, CentringUsesTheContentRectangleOfAnInteractiveParent) {
    // A layer's content rectangle is the union of its toolkit children, away from its middle.
    QelLayer* layer = QelLayer::create();
    layer->setContentSize({400.0f, 400.0f});
    scene->addChild(layer);
    addCloneable({50.0f, 50.0f}, layer, {40.0f, 40.0f});
    addCloneable({350.0f, 150.0f}, layer, {20.0f, 20.0f});
    engine::Node* plain = engine::Node::create();
    plain->setContentSize({300.0f, 100.0f});
    scene->addChild(plain);

    struct Case {
        const char* what;
        engine::Node* parent;
        Vec2 centre;
    };
    // The layer's children span x 30 to 360 and y 30 to 160, so the centre is (195, 95) and not
    // the layer's middle (200, 200). The plain node uses half its content size, 300 by 100.
    const Case cases[] = {{"interactive layer", layer, {195.0f, 95.0f}},
                          {"plain node", plain, {150.0f, 50.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The position {7, 7} is passed on purpose although centring is on: it must have no effect
        // on the result.
        engine::ParticleSystemQuad* particles =
            QelUtils::playParticle(kSparkle, c.parent, 3, false, true, {7.0f, 7.0f}, 2.0f, 30.0f);
        ASSERT_NE(particles, nullptr);
        EXPECT_VEC2_NEAR(particles->getPosition(), c.centre);
        EXPECT_EQ(particles->getParent(), c.parent);
        EXPECT_EQ(particles->getLocalZOrder(), 3);
        EXPECT_EQ(particles->getName(), kSparkle);
        EXPECT_FLOAT_EQ(particles->getScale(), 2.0f);
        EXPECT_FLOAT_EQ(particles->getRotation(), 30.0f);
    }
    // With the two flags the other way round the given position is used as it is, in the parent's
    // space.
    engine::ParticleSystemQuad* placed =
        QelUtils::playParticle(kSparkle, layer, 0, true, false, {7.0f, 9.0f});
    ASSERT_NE(placed, nullptr);
    EXPECT_VEC2_NEAR(placed->getPosition(), Vec2(7.0f, 9.0f));
}
