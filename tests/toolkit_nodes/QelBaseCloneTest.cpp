/*
 * Checks how a toolkit node is duplicated: its own properties, its touch behaviour, its children,
 * and its placement when the copy goes under another parent. copyProperties fills an existing
 * node, clone builds a new one, and cloneToNode also attaches the new one to a target. One flag
 * decides about the touch callbacks, another about plain engine children. The copies are compared
 * with their source through getters, and in one test by a simulated tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/toolkit_nodes/NodeScene.h"

using engine::Vec2;

namespace {

// The buffer holds 16 x 8 pixels of 4 bytes, 512 in all. The texture comes back autoreleased, so
// the caller has to hand it to an owner before the pool drains.
engine::Texture2D* makeTexture() {
    auto* texture = engine::autoreleased(new engine::Texture2D());
    std::vector<uint8_t> pixels(16 * 8 * 4, 200);
    texture->initWithData(pixels.data(), pixels.size(), 16, 8, true);
    return texture;
}

// A dynamic_cast of null gives null, so a refused clone and a clone of another type look the same
// here. Check the result before using it.
CloneableQelNode* cloneOf(CloneableQelNode* node, bool copyCallbacks, bool copyChildren) {
    return dynamic_cast<CloneableQelNode*>(node->clone(copyCallbacks, copyChildren));
}

class QelBaseClone : public NodeScene {};

}  // namespace

TEST_F(QelBaseClone, CopyPropertiesCopiesPlacementAndStateAlways) {
    CloneableQelNode* source = addCloneable({120.0f, 80.0f});
    source->setScale(1.5f, 2.5f);
    source->setRotationSkewX(10.0f);
    source->setRotationSkewY(20.0f);
    source->setAnchorPoint({0.25f, 0.75f});
    source->setVisible(false);
    source->setName("brush");
    source->setCustomizeTouchRect({1.0f, 2.0f, 3.0f, 4.0f}, true);
    source->setSelectedSpriteSuffix("_s", "", true);
    source->setEnabled(false, false);
    source->setInvisibleTouchAble(true);
    source->setRelativeMove(false);
    source->setUserTag(4.0f);

    CloneableQelNode* copy = CloneableQelNode::create();
    // The false flag leaves the touch callbacks out. The checks below cover what is copied
    // regardless: placement, visibility, name, touch rectangle, enabled state and user tag.
    QelBase::copyProperties(source, copy, false);
    EXPECT_EQ(copy->getPosition(), Vec2(120.0f, 80.0f));
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getScaleY(), 2.5f);
    EXPECT_EQ(copy->getRotationSkewX(), 10.0f);
    EXPECT_EQ(copy->getRotationSkewY(), 20.0f);
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getName(), "brush");
    EXPECT_TRUE(copy->hasCustomizeTouchRect());
    EXPECT_EQ(copy->getCustomizeTouchRect().size.width, 3.0f);
    ASSERT_TRUE(copy->getSelectedPicture().has_value());
    EXPECT_EQ(copy->getSelectedPicture()->suffix, "_s");
    EXPECT_FALSE(copy->getSelectedPicture()->async);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(copy->isInvisibleTouchAble());
    EXPECT_FALSE(copy->isRelativeMove());
    EXPECT_EQ(copy->getUserTag(), 4.0f);
    EXPECT_FALSE(copy->isClickAble());
}

TEST_F(QelBaseClone, CopyingCallbacksCarriesTheTouchBehaviourOver) {
    CloneableQelNode* source = addCloneable({200.0f, 200.0f});
    // The copied callback still refers to this counter. The source stays at (200, 200), away from
    // the tap, so a count of 1 has to come from the copy.
    int clicks = 0;
    source->setOnClick([&](engine::Node*, QelTouchEvent*) { ++clicks; });
    source->setHorizontalMove(false);
    source->setTouchSwallowsTouches(false);
    source->setEffectColor({1, 2, 3});
    source->setZoomAble(true, false);
    source->setZoomMaxScale(5.0f);

    CloneableQelNode* copy = addCloneable({600.0f, 600.0f});
    QelBase::copyProperties(source, copy, true);
    EXPECT_TRUE(copy->isClickAble());
    EXPECT_FALSE(copy->getHorizontalMove());
    EXPECT_FALSE(copy->isTouchSwallowsTouches());
    EXPECT_EQ(copy->getEffectColor().b, 3);
    EXPECT_TRUE(copy->isZoomAble());
    EXPECT_EQ(copy->getZoomMaxScale(), 5.0f);
    // The copy stands where the source was, so move it away to tap only the copy.
    copy->setPosition(600.0f, 600.0f);
    pressAndLift({600.0f, 600.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(QelBaseClone, PlainChildrenOfTheKnownKindsAreRecreatedWithTheirPlacement) {
    CloneableQelNode* source = addCloneable({});
    engine::Sprite* sprite = engine::Sprite::createWithTexture(makeTexture());
    sprite->setPosition(5.0f, 6.0f);
    sprite->setScale(2.0f);
    sprite->setAnchorPoint({0.0f, 1.0f});
    // The z order and the tag are passed along with the child. The tags 31 to 36 are distinct, so
    // a copied child can be found whatever its position in the list.
    source->addChild(sprite, 3, 31);
    source->addChild(engine::LayerColor::create({10, 20, 30, 40}, 50.0f, 60.0f), 1, 32);
    auto* gradient = engine::LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 128});
    gradient->setContentSize({70.0f, 80.0f});
    source->addChild(gradient, 2, 33);
    auto* scale9 = engine::Scale9Sprite::create();
    scale9->setCapInsets({1.0f, 1.0f, 2.0f, 2.0f});
    scale9->setContentSize({90.0f, 30.0f});
    source->addChild(scale9, 4, 34);
    source->addChild(engine::Node::create(), 5, 35);
    CloneableQelNode* toolkit = addCloneable({7.0f, 7.0f}, source);
    toolkit->setTag(36);

    CloneableQelNode* copy = cloneOf(source, false, true);
    ASSERT_NE(copy, nullptr);
    // Six children went in: four engine kinds, the bare node and one toolkit node. Without the
    // bare node, tag 35, five remain.
    ASSERT_EQ(copy->getChildrenCount(), 5u) << "the bare node is skipped";

    auto* spriteCopy = dynamic_cast<engine::Sprite*>(copy->getChildByTag(31));
    ASSERT_NE(spriteCopy, nullptr);
    // The pointers are equal, so the copy shares the texture instead of building a second one.
    EXPECT_EQ(spriteCopy->getTexture(), sprite->getTexture());
    EXPECT_EQ(spriteCopy->getPosition(), Vec2(5.0f, 6.0f));
    EXPECT_EQ(spriteCopy->getScaleX(), 2.0f);
    EXPECT_EQ(spriteCopy->getAnchorPoint(), Vec2(0.0f, 1.0f));
    EXPECT_EQ(spriteCopy->getLocalZOrder(), 3);

    auto* colorCopy = dynamic_cast<engine::LayerColor*>(copy->getChildByTag(32));
    ASSERT_NE(colorCopy, nullptr);
    EXPECT_EQ(colorCopy->getContentSize().height, 60.0f);
    // The source colour {10, 20, 30, 40} comes back in two parts: 20 is the green channel, and the
    // alpha of 40 is read as the opacity.
    EXPECT_EQ(colorCopy->getColor().g, 20);
    EXPECT_EQ(colorCopy->getOpacity(), 40);

    auto* gradientCopy = dynamic_cast<engine::LayerGradient*>(copy->getChildByTag(33));
    ASSERT_NE(gradientCopy, nullptr);
    EXPECT_EQ(gradientCopy->getContentSize().width, 70.0f);
    EXPECT_EQ(gradientCopy->getEndColor().b, 255);
    EXPECT_EQ(gradientCopy->getEndOpacity(), 128);

    auto* scale9Copy = dynamic_cast<engine::Scale9Sprite*>(copy->getChildByTag(34));
    ASSERT_NE(scale9Copy, nullptr);
    EXPECT_EQ(scale9Copy->getCapInsets().size.width, 2.0f);
    EXPECT_EQ(scale9Copy->getContentSize().width, 90.0f);

    EXPECT_NE(dynamic_cast<CloneableQelNode*>(copy->getChildByTag(36)), nullptr);
    EXPECT_EQ(copy->getChildByTag(35), nullptr);
}

TEST_F(QelBaseClone, WithoutCopyChildrenOnlyToolkitChildrenAreCloned) {
    CloneableQelNode* source = addCloneable({});
    source->addChild(engine::LayerColor::create({1, 2, 3, 4}, 5.0f, 5.0f));
    addCloneable({}, source)->setTag(9);
    // The second flag governs the plain engine children: the LayerColor is dropped, while the
    // toolkit child is still cloned and keeps its tag 9.
    CloneableQelNode* copy = cloneOf(source, false, false);
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildren()[0]->getTag(), 9);
}

struct ZOrderCase {
    const char* name;
    int requested;
    int expected;
};

class QelBaseCloneToNode : public QelBaseClone, public ::testing::WithParamInterface<ZOrderCase> {};

// The two parents differ in place, scale and rotation, so a copy that kept its local values would
// land elsewhere. The item at (40, 60) in list lies at 100 + 40 * 0.5 = 120 and 100 + 60 * 0.5 =
// 130 in the world, and the copy must reach that point through the turned board.
TEST_P(QelBaseCloneToNode, TheCloneAppearsAtTheSamePlaceOnScreenInTheTarget) {
    engine::Node* list = engine::Node::create();
    list->setPosition(100.0f, 100.0f);
    list->setScale(0.5f);
    scene->addChild(list);
    engine::Node* board = engine::Node::create();
    board->setPosition(300.0f, 50.0f);
    board->setScale(2.0f);
    board->setRotation(20.0f);
    scene->addChild(board);
    CloneableQelNode* item = addCloneable({40.0f, 60.0f}, list);
    item->setLocalZOrder(12);

    QelBase* copy = item->cloneToNode(board, GetParam().requested, false, false);
    ASSERT_NE(copy, nullptr);
    engine::Node* node = copy->nodeInstance();
    EXPECT_EQ(node->getParent(), board);
    EXPECT_EQ(node->getLocalZOrder(), GetParam().expected);
    EXPECT_VEC2_NEAR(copy->getPositionWorld(), item->getPositionWorld());
    // The item's world scale of 0.5 divided by the board's 2 gives 0.25. Rotations are subtracted
    // instead: 0 - 20 = -20.
    EXPECT_NEAR(node->getScaleX(), 0.25f, kNear);
    EXPECT_NEAR(node->getRotation(), -20.0f, kNear);
}

// KeepsOwn passes the marker constant and gets the item's own 12. A request of -1 is taken
// literally, so the marker must not share that value.
INSTANTIATE_TEST_SUITE_P(ZOrder, QelBaseCloneToNode,
                         ::testing::Values(ZOrderCase{"KeepsOwn", QelBase::kKeepLocalZOrder, 12},
                                           ZOrderCase{"Given", 3, 3},
                                           ZOrderCase{"GivenNegative", -1, -1}),
                         CaseName());

TEST_F(QelBaseClone, NodesThatCannotBeClonedGiveNothing) {
    TestQelNode* plainToolkit = addNode({});
    EXPECT_EQ(plainToolkit->clone(true, true), nullptr);
    EXPECT_EQ(plainToolkit->cloneToNode(scene, 0, true, true), nullptr);
    CloneableQelNode* node = addCloneable({});
    EXPECT_EQ(node->cloneToNode(nullptr, 0, true, true), nullptr);
    // These are the two nodes added above, so the refused calls attached nothing, even with the
    // scene itself as the target.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}
