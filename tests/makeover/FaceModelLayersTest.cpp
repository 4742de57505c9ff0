/*
 * Tests how a FaceModel creates, orders and keeps its paint layers, using real documents drawn
 * through GL. Makeup layers live in the global g_makeUpVector, so they survive a change of scene
 * and are attached to the next face, while the spa face leaves that vector empty. getRenderByType
 * leads from a tool to its layer, and a layer's alpha sum tells whether it holds paint. The
 * remaining tests cover refused documents and one that is already in a running scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Scene.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/makeover/FaceFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

class FaceModelLayers : public FaceFixture {};

// Ties a tool to its slot in g_makeUpVector and to the document picture whose drawing order the
// layer must share.
struct LayerCase {
    RenderType type;
    size_t index;
    const char* picture;
};

// Ten tools share eight layers: both blushers use slot 5 and both lip tools slot 6, each at the
// place of the matte picture.
const LayerCase kLayers[] = {
    {RenderFacial, 0, "facial"},
    {RenderEyeShadow, 1, "eyeShadow"},
    {RenderEyeBrow, 2, "eyeBrow_01"},
    {RenderEyeLiner, 3, "eyeLiner"},
    {RenderMascara, 4, "mascara"},
    {RenderBlusherMatte, 5, "blusherMatte"},
    {RenderBlusherBlink, 5, "blusherMatte"},
    {RenderLipMatte, 6, "lipMatte"},
    {RenderLipBlink, 6, "lipMatte"},
    {RenderPaste, 7, "paste"},
};

}  // namespace

TEST_F(FaceModelLayers, MakeupLayersFollowTheKeptOrderAndTakeTheirPicturesPlaces) {
    ASSERT_NE(enterScene(), nullptr);
    ASSERT_EQ(g_makeUpVector.size(), 8u);
    QelLayerJson* document = face->getFaceDocument();
    for (const LayerCase& layer : kLayers) {
        engine::RenderTexture* render = face->getRenderByType(layer.type);
        ASSERT_EQ(render, g_makeUpVector[layer.index]) << layer.type;
        EXPECT_EQ(render->getParent(), document) << layer.type;
        EXPECT_EQ(render->getLocalZOrder(), document->getSubNode(layer.picture)->getLocalZOrder())
            << layer.type;
        EXPECT_EQ(render->getPixelsWide(), 600);
        EXPECT_EQ(render->getPixelsHigh(), 800);
    }
    // A type without a layer on this face must give null, not another tool's layer.
    for (RenderType none : {RenderNone, RenderEyeStyle, RenderSoot, RenderSpaFacial}) {
        EXPECT_EQ(face->getRenderByType(none), nullptr) << none;
    }
    // Only the brows start painted; every layer picture is hidden.
    for (size_t i = 0; i < g_makeUpVector.size(); ++i) {
        // Slot 2 is the brow layer, the one expected to hold paint from the start.
        EXPECT_EQ(alphaSum(*picture(g_makeUpVector[i])) > 0, i == 2) << i;
    }
    for (const char* name : {"facial", "eyeShadow", "eyeBrow", "eyeBrow_01", "lipBlik", "paste"}) {
        EXPECT_FALSE(document->getSubNode(name)->isVisible()) << name;
    }
}

TEST_F(FaceModelLayers, PaintOutlivesTheSceneAndComesBackInTheNextOne) {
    ASSERT_NE(enterScene(), nullptr);
    // Size 1.2 makes the pen's radius 14 * 1.2 = 16.8 units, and the stroke runs 100 units across
    // the lips.
    prepareStroke(RenderLipMatte, face->getSpriteCloneByRenderType(RenderLipMatte), 1.2f);
    stroke({{330, 392}, {430, 392}});
    // A copy of the pointers, so the comparisons below prove that the same layer objects are kept,
    // not equal new ones.
    const std::vector<engine::RenderTexture*> kept = g_makeUpVector;
    std::vector<long> paint;
    for (engine::RenderTexture* layer : kept) paint.push_back(alphaSum(*picture(layer)));
    // Slot 6 is the lip layer. If the stroke had missed, the comparison further down would say
    // nothing about fresh paint.
    ASSERT_GT(paint[6], 0);

    // Leaving: another scene replaces this one and the face goes with it.
    harness->runScene(engine::Scene::create());
    harness->stepFrames(2);
    ASSERT_EQ(g_makeUpVector, kept);
    ASSERT_NE(enterScene(), nullptr);
    EXPECT_EQ(g_makeUpVector, kept);
    for (size_t i = 0; i < kept.size(); ++i) {
        // The kept layers must hang under the new face's document, not merely remain in the
        // vector.
        EXPECT_EQ(kept[i]->getParent(), face->getFaceDocument()) << i;
        EXPECT_EQ(alphaSum(*picture(kept[i])), paint[i]) << i;
    }
}

TEST_F(FaceModelLayers, AFaceTooLargeForATextureIsRefusedWithALogLine) {
    // The scene is set up by hand because enterScene loads its own document and leaves no chance
    // to change it before the face is made.
    scene = engine::Scene::create();
    harness->runScene(scene);
    QelLayerJson* document = QelLayerJson::create(kMakeupFace);
    ASSERT_NE(document, nullptr);
    // The facial picture bears on the layer size, so blowing it up 200 times asks for more than a
    // texture can hold.
    document->getSubNode("facial")->setScale(200);
    EXPECT_EQ(FaceModel::create(document, ModelMakeup), nullptr);
    EXPECT_TRUE(logged("too large"));
    // A refused face must not leave layers behind in the global, where the next face would pick
    // them up.
    EXPECT_TRUE(g_makeUpVector.empty());
}

TEST_F(FaceModelLayers, AFaceWithoutItsFacePictureIsRefused) {
    scene = engine::Scene::create();
    harness->runScene(scene);
    QelLayerJson* document = QelLayerJson::create(kMakeupFace);
    ASSERT_NE(document, nullptr);
    document->removeSubNode("facial", true);
    EXPECT_EQ(FaceModel::create(document, ModelMakeup), nullptr);
    EXPECT_TRUE(logged("facial"));
}

TEST_F(FaceModelLayers, TheSpaFaceHasItsOwnLayersThatStartDirty) {
    ASSERT_NE(enterScene(kSpaFace, ModelSpa), nullptr);
    EXPECT_TRUE(g_makeUpVector.empty());
    // Despite its name, this is the face's rectangle; its width, cut to whole pixels, is the width
    // of each spa layer.
    const engine::Rect hair = face->getFaceRectInDocument();
    for (RenderType type :
         {RenderConditionerWater, RenderSoot, RenderFaceMask, RenderEyePouch, RenderSpaFacial}) {
        engine::RenderTexture* layer = face->getRenderByType(type);
        ASSERT_NE(layer, nullptr) << type;
        EXPECT_EQ(layer->getPixelsWide(), static_cast<int>(hair.size.width));
        // Soot and eye pouches start with paint in them, while the other three layers start empty.
        const bool dirty = type == RenderSoot || type == RenderEyePouch;
        EXPECT_EQ(alphaSum(*picture(layer)) > 0, dirty) << type;
    }
    EXPECT_EQ(face->getRenderByType(RenderFacial), nullptr);
}

TEST_F(FaceModelLayers, TheFaceTakesItsDocumentOverWithItsPlaceAndRunningActions) {
    scene = engine::Scene::create();
    harness->runScene(scene);
    engine::Node* sceneDocument = engine::Node::create();
    scene->addChild(sceneDocument);
    QelLayerJson* girl = QelLayerJson::create(kMakeupFace);
    ASSERT_NE(girl, nullptr);
    girl->setPosition(10, 20);
    sceneDocument->addChild(girl);
    harness->stepFrames(1);
    // The action is started before the face takes the document over. Detaching a node with cleanup
    // would stop it, so the move finishes only if the takeover keeps running actions.
    girl->runAction(engine::MoveBy::create(1.0f, {100, 0}));
    face = FaceModel::create(girl, ModelMakeup);
    ASSERT_NE(face, nullptr);
    sceneDocument->addChild(face);
    EXPECT_EQ(girl->getParent(), face);
    // 1.1 seconds go past the end of the one-second move, so x reaches 10 + 100 = 110 while y
    // stays at 20.
    harness->step(1.1);
    EXPECT_NEAR(girl->getPositionX(), 110, 0.5f);
    EXPECT_EQ(girl->getPositionY(), 20);
}
