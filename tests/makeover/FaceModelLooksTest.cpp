/*
 * Checks what a face shows after its eye, hair, dye and lash choices change, and how its layers,
 * rectangle and touch test respond to resets and offsets. The tests call the face of an entered
 * scene directly and read the outcome from document nodes, by visibility and file name, or from
 * the alpha sums of the paint layers. Some looks also live in globals that are read as a scene is
 * entered, so those must be set before enterScene().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/event/Touch.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/makeover/FaceFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

class FaceModelLooks : public FaceFixture {
protected:
    void SetUp() override {
        FaceFixture::SetUp();
        // A skip raised in the base SetUp() only returns from that call, so this one has to stop
        // by itself before it enters a scene.
        if (IsSkipped()) return;
        ASSERT_NE(enterScene(), nullptr);
    }
    QelSprite* node(const char* name) { return face->getFaceDocument()->getSubSprite(name); }
};

bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first because size() is unsigned: a text shorter than the ending
    // would make the subtraction wrap and compare() throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(FaceModelLooks, EyesChangeToTheirNumberedPictureAndBackToTheDefault) {
    face->changeEyeTo("03", true);
    EXPECT_TRUE(node("eye")->isVisible());
    EXPECT_FALSE(node("eye_01")->isVisible());
    EXPECT_TRUE(endsWith(node("eye")->getSpriteFileName(), "04_eye/01_eye/eye003.png"));
    // An empty choice swaps the visibility back: eye_01 is the default eye, and eye is the node
    // that carries the numbered pictures.
    face->changeEyeTo("", true);
    EXPECT_FALSE(node("eye")->isVisible());
    EXPECT_TRUE(node("eye_01")->isVisible());
}

TEST_F(FaceModelLooks, HairAndDyeChooseTheirPictures) {
    face->changeHairTo("03");
    EXPECT_TRUE(node("hair")->isVisible());
    EXPECT_FALSE(node("modelHair")->isVisible());
    EXPECT_EQ(node("hair")->getSpriteFileName(), "game/04_makeUp/15_hair/03_hair/003.png");
    // The dyed picture is named by hair and dye together, 003 and 002 here, so the hair is put in
    // g_flagHair before the dye is applied.
    g_flagHair = "03";
    face->changeHairDyeTo("02");
    EXPECT_EQ(node("hair")->getSpriteFileName(),
              "game/04_makeUp/15_hair/06_hairStyle/hairStyle003_002.png");
    face->changeHairDyeTo("");
    EXPECT_FALSE(node("hair")->isVisible());
    EXPECT_TRUE(node("modelHair")->isVisible());
}

TEST_F(FaceModelLooks, AMissingVariantKeepsThePictureShown) {
    face->changeHairTo("77");
    // 77 is looked up as 077.png; the hair node stays on 001.png, and the log must name the file
    // that was not found.
    EXPECT_EQ(node("hair")->getSpriteFileName(), "game/04_makeUp/15_hair/03_hair/001.png");
    EXPECT_TRUE(logged("077.png"));
}

TEST_F(FaceModelLooks, EyelashStylesShowAndHide) {
    EXPECT_FALSE(node("eyeStyle")->isVisible());
    face->changeMascaraStyleTo("02");
    EXPECT_TRUE(node("eyeStyle")->isVisible());
    EXPECT_TRUE(endsWith(node("eyeStyle")->getSpriteFileName(), "eyeStyle002.png"));
    face->changeMascaraStyleTo("");
    EXPECT_FALSE(node("eyeStyle")->isVisible());
}

TEST_F(FaceModelLooks, ChoicesKeptFromAnEarlierVisitShowOnEntry) {
    g_flagEye = "02";
    g_flagMascaraStyle = "03";
    // SetUp() entered its scene before the flags were set, so a second entry is needed for them to
    // be read.
    ASSERT_NE(enterScene(), nullptr);
    EXPECT_TRUE(endsWith(node("eye")->getSpriteFileName(), "eye002.png"));
    EXPECT_TRUE(node("eyeStyle")->isVisible());
    EXPECT_TRUE(endsWith(node("eyeStyle")->getSpriteFileName(), "eyeStyle003.png"));
}

TEST_F(FaceModelLooks, StrokePicturesAreCopiesOfTheLayerPictures) {
    struct Case {
        RenderType type;
        const char* picture;
    };
    const Case cases[] = {{RenderFacial, "facial"},       {RenderEyeBrow, "eyeBrow"},
                          {RenderEyeShadow, "eyeShadow"}, {RenderMascara, "mascara"},
                          {RenderLipBlink, "lipBlik"},    {RenderPaste, "paste"},
                          {RenderNone, nullptr},          {RenderSoot, nullptr},
                          {RenderEyePouch, nullptr},      {static_cast<RenderType>(7), nullptr}};
    for (const Case& c : cases) {
        QelSprite* copy = face->getSpriteCloneByRenderType(c.type);
        if (c.picture == nullptr) {
            EXPECT_EQ(copy, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(copy, nullptr) << c.type;
        // Comparing pointers tells a real copy from the document's own node, which would pass the
        // file and position checks too.
        EXPECT_NE(copy, node(c.picture));
        EXPECT_EQ(copy->getSpriteFileName(), node(c.picture)->getSpriteFileName());
        EXPECT_EQ(copy->getPosition(), node(c.picture)->getPosition());
    }
}

TEST_F(FaceModelLooks, ResetCleansEveryLayerButTheFirstBrows) {
    // Layer 2 holds brows from the start, so its sum is taken before any stroke; the other layers
    // must be empty after the reset.
    const long brows = alphaSum(*picture(g_makeUpVector[2]));
    prepareStroke(RenderEyeShadow, face->getSpriteCloneByRenderType(RenderEyeShadow), 1.8f);
    stroke({{220, 640}, {540, 640}});
    prepareStroke(RenderEyeBrow, nullptr, 4, RenderNone, RenderNone);
    face->setBeClearedRender(RenderEyeBrow, RenderNone);
    stroke({{200, 694}, {560, 694}});
    face->changeHairTo("02");
    face->changeMascaraStyleTo("01");
    // Proves the brows were partly wiped; without it, a reset that left layer 2 alone would pass.
    ASSERT_LT(alphaSum(*picture(g_makeUpVector[2])), brows);
    face->resetFace();
    for (size_t i = 0; i < g_makeUpVector.size(); ++i) {
        EXPECT_EQ(alphaSum(*picture(g_makeUpVector[i])), i == 2 ? brows : 0) << i;
    }
    EXPECT_TRUE(node("modelHair")->isVisible());
    EXPECT_FALSE(node("eyeStyle")->isVisible());
}

TEST_F(FaceModelLooks, TheFaceRectangleFollowsTheDocumentAndTakesTheTipOffset) {
    QelLayerJson* document = face->getFaceDocument();
    document->setScale(0.5f);
    document->setPosition(100, 50);
    const engine::Rect rect = face->getFaceRect();
    const engine::Rect inDocument = face->getFaceRectInDocument();
    EXPECT_NEAR(rect.size.width, inDocument.size.width * 0.5f, 0.5f);
    const engine::Vec2 centre =
        document->convertToWorldSpace({inDocument.getMidX(), inDocument.getMidY()});
    EXPECT_NEAR(rect.getMidX(), centre.x, 0.5f);
    EXPECT_NEAR(rect.getMidY(), centre.y, 0.5f);
    face->setDrawingOffset({40, 0});
    // The offset is set in world units and read in document units: 40 / 0.5 = 80.
    EXPECT_EQ(face->getDrawingOffset(), engine::Vec2(80, 0));
}

TEST_F(FaceModelLooks, EffectiveDrawingSwitchesAfterItsDelay) {
    face->setEffectiveDrawing(true, 0.5f);
    EXPECT_FALSE(face->isEffectiveDrawing());
    harness->step(0.4);
    EXPECT_FALSE(face->isEffectiveDrawing());
    // 0.4 + 0.2 = 0.6 s, past the delay of 0.5 s; the delay of 0 below takes effect without a
    // step.
    harness->step(0.2);
    EXPECT_TRUE(face->isEffectiveDrawing());
    face->setEffectiveDrawing(false, 0);
    EXPECT_FALSE(face->isEffectiveDrawing());
}

TEST_F(FaceModelLooks, ClosedEyesShowOnlyWhileClosed) {
    face->eyeClose();
    EXPECT_TRUE(node("eyeClose")->isVisible());
    face->eyeOpen();
    EXPECT_FALSE(node("eyeClose")->isVisible());
}

TEST_F(FaceModelLooks, TouchesCountInTheFaceWithTheTipOffset) {
    auto touch = engine::makeRef<engine::Touch>();
    const engine::Rect rect = face->getFaceRect();
    const engine::Vec2 outside{rect.getMaxX() + 30, rect.getMidY()};
    touch->setTouchInfo(0, outside, outside);
    EXPECT_FALSE(face->isTouchInFace(touch.get()));
    // The touch lies 30 beyond the right edge; with the offset, the point 60 to its left counts
    // instead, and that is inside.
    face->setDrawingOffset({-60, 0});
    EXPECT_TRUE(face->isTouchInFace(touch.get()));
}

TEST_F(FaceModelLooks, TheSpaFaceAcceptsTouchesOnlyOnItsWashAreasAndKeepsItsBackgroundPut) {
    ASSERT_NE(enterScene(kSpaFace, ModelSpa), nullptr);
    auto touch = engine::makeRef<engine::Touch>();
    for (const auto& [point, inFace] :
         {std::pair{engine::Vec2(380, 600), true}, std::pair{engine::Vec2(380, 1100), false},
          std::pair{engine::Vec2(40, 80), false}}) {
        touch->setTouchInfo(0, point, point);
        EXPECT_EQ(face->isTouchInFace(touch.get()), inFace) << point.x << "," << point.y;
    }
    QelLayerJson* document = face->getFaceDocument();
    const engine::Vec2 background = document->getSubNode("bg")->getPosition();
    face->setPositionYOffset(50);
    EXPECT_EQ(document->getPositionY(), 50);
    // Raising the document by 50 would carry the background along, so its own position drops by 50
    // and it stays where it was on the screen.
    EXPECT_EQ(document->getSubNode("bg")->getPosition(), background - engine::Vec2(0, 50));
}

TEST_F(FaceModelLooks, ChangesSparkleOnlyWhenAsked) {
    // Counts particle systems among a node's direct children; deeper ones are not seen.
    auto sparkles = [](engine::Node* node) {
        int count = 0;
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<engine::ParticleSystem*>(child) != nullptr) ++count;
        }
        return count;
    };
    face->changeEyeTo("02", false);
    EXPECT_EQ(sparkles(node("eye")), 0);
    // The first change left no sparkle, so the one counted here comes from this call.
    face->changeEyeTo("03", true);
    EXPECT_EQ(sparkles(node("eye")), 1);
    face->changeMascaraStyleTo("01");
    EXPECT_EQ(sparkles(node("eyeStyle")), 1);
    face->changeHairTo("02");
    EXPECT_EQ(sparkles(node("hair")), 1);
}
