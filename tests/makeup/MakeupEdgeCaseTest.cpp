/*
 * Plays the makeup scene with fingers on its tools, buttons and pages, and with some direct calls
 * to the scene. Painting is judged by coverage(), recorded before a gesture and again after it, so
 * a stroke shows as a changed layer and a gesture that must not paint as an equal map. Choices are
 * checked in the globals, which outlive a scene. The harness moves time on in explicit steps, so a
 * check on a tool's return, an opened box or a hint has to follow enough of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "engine/2d/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/makeup/MakeupSceneFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

using engine::Vec2;

class MakeupEdgeCases : public MakeupSceneFixture {};

TEST_F(MakeupEdgeCases, ADragBesideTheFacePaintsNothingAndEveryToolFliesBack) {
    ASSERT_NE(enterScene(), nullptr);
    struct Case {
        int page;
        const char* tool;
    };
    const Case cases[] = {
        {0, "sponge"}, {0, "cotton"}, {2, "brush"}, {7, "blusherBlink_03"}, {9, "pasteBrush"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        showPage(c.page);
        MakeupTool* held = tool(c.page, c.tool);
        ASSERT_NE(held, nullptr);
        const Vec2 home = held->node->getPosition();
        const float turn = held->node->getRotation();
        // Recorded anew for every case, so one tool's result does not weigh on the next.
        const auto before = coverage();
        // Out of the menu low down, then up the left edge of the screen, over the hair beside
        // the face where no paint picture has anything to show.
        dragTool(held, {Vec2(2, 270), Vec2(2, 1200)});
        EXPECT_EQ(coverage(), before);
        EXPECT_LT(held->node->getPosition().distance(home), 0.01f)
            << held->node->getPositionX() << "," << held->node->getPositionY();
        EXPECT_FLOAT_EQ(held->node->getRotation(), turn);
        EXPECT_EQ(held->state, -1);
        // Hidden while held, the shadow is back under the tool.
        if (held->shadow != nullptr) EXPECT_TRUE(held->shadow->isVisible());
    }
}

TEST_F(MakeupEdgeCases, ASecondFingerNeitherTakesAnotherToolNorPaintsFromTheFace) {
    ASSERT_NE(enterScene(), nullptr);
    showPage(2);
    MakeupTool* liner = tool(2, "brush");
    MakeupTool* shadow = tool(2, "eyeShadowBrush");
    ASSERT_NE(liner, nullptr);
    ASSERT_NE(shadow, nullptr);
    FaceModel* face = makeup->getFaceModel();
    const auto before = coverage();
    const Vec2 shadowHome = shadow->node->getPosition();

    harness->touchDown(0, centreOf(liner->node));
    // The hold gives the liner time to be picked up before the second finger lands, so it is the
    // tool in hand from then on.
    harness->step(0.3);
    harness->touchDown(1, centreOf(shadow->node));
    harness->step(0.3);
    // Both fingers go from x 220 to 340, ten moves of 12, at heights of their own: 600 for the
    // liner and 660 for the other. If the second one painted, another layer would change.
    for (int k = 0; k <= 10; ++k) {
        harness->touchMove(0, facePoint(220 + 12 * k, 600));
        harness->touchMove(1, facePoint(220 + 12 * k, 660));
        harness->stepFrames(1);
    }
    // A third finger on the face itself while the liner is held.
    harness->touchDown(2, facePoint(380, 400));
    harness->touchMove(2, facePoint(420, 400));
    harness->stepFrames(2);
    harness->touchUp(2, facePoint(420, 400));
    harness->touchUp(1, facePoint(340, 660));
    // The liner's finger leaves last, so the liner is held for as long as the others are down.
    harness->touchUp(0, facePoint(340, 600));
    harness->step(0.5);

    const auto after = coverage();
    for (const auto& [layer, state] : after) {
        if (layer == face->getRenderByType(RenderEyeLiner)) continue;
        EXPECT_TRUE(state == before.at(layer)) << "a layer other than the liner's was painted";
    }
    EXPECT_EQ(shadow->node->getPosition(), shadowHome);
    EXPECT_EQ(makeup->getCurrentTool(), liner);
}

TEST_F(MakeupEdgeCases, TheMascaraBrushPaintsItsOwnPictureOfTheChosenColour) {
    ASSERT_NE(enterScene(), nullptr);
    showPage(3);
    MakeupTool* brush = tool(3, "brush_03");
    ASSERT_NE(brush, nullptr);
    // Brushes count from 0, so brush_03 has index 2, and the choice is kept per index: 05 lands at
    // 2 while index 0 stays empty.
    EXPECT_EQ(brush->index, 2);
    makeup->doChangeMascara("05", brush);
    EXPECT_EQ(makeup->getChoice(ThumbMascara, 2), "05");
    EXPECT_EQ(makeup->getChoice(ThumbMascara, 0), "");
    harness->step(0.7);
    harness->touchDown(0, centreOf(brush->node));
    harness->step(0.3);
    // Read while the brush is held, when the face has the picture for the coming stroke. Its name
    // joins brush and colour: 03 in front and 005 at the end.
    QelSprite* painted = makeup->getFaceModel()->getCurSpriteImage();
    ASSERT_NE(painted, nullptr);
    const std::string file = painted->getSpriteFileName();
    EXPECT_NE(file.find("03facail_005.png"), std::string::npos) << file;
    EXPECT_NE(brush->node->getSpriteFileName().find("mascaraBox03Sign05"), std::string::npos);
    harness->touchUp(0, centreOf(brush->node));
    harness->step(0.5);
}

TEST_F(MakeupEdgeCases, TheGlobalsHoldEachChoice) {
    ASSERT_NE(enterScene(), nullptr);
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::string eye, lashes, hair, dye;
    };
    // The rows run in order on one scene, and each expects what the earlier ones left. Dye 00
    // clears the dye and keeps hair 03; the reset empties all four, even the hair, which was 01 on
    // entry.
    const std::vector<Case> cases = {
        {"eye 04", [&] { makeup->doChangeEye("04"); }, "04", "", "01", ""},
        {"lashes 03", [&] { makeup->doChangeMascaraStyle("03", nullptr); }, "04", "03", "01", ""},
        {"hair 03", [&] { makeup->doChangeHair("03"); }, "04", "03", "03", ""},
        {"dye 02", [&] { makeup->doChangeHairDye("02"); }, "04", "03", "03", "02"},
        {"dye 00", [&] { makeup->doChangeHairDye("00"); }, "04", "03", "03", ""},
        {"hair 02", [&] { makeup->doChangeHair("02"); }, "04", "03", "02", ""},
        {"reset", [&] { makeup->resetGame(); }, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        harness->step(0.6, 20);
        EXPECT_EQ(g_flagEye, c.eye);
        EXPECT_EQ(g_flagMascaraStyle, c.lashes);
        EXPECT_EQ(g_flagHair, c.hair);
        EXPECT_EQ(g_flagHairDye, c.dye);
    }
}

TEST_F(MakeupEdgeCases, TheCottonOverAnEyeTakesTheLashesOff) {
    ASSERT_NE(enterScene(), nullptr);
    makeup->doChangeMascaraStyle("02", nullptr);
    harness->step(0.6, 20);
    QelSprite* lashes = makeup->getFaceModel()->getFaceDocument()->getSubSprite("eyeStyle");
    ASSERT_NE(lashes, nullptr);
    EXPECT_TRUE(lashes->isVisible());
    showPage(4);
    dragFinger(tool(4, "cotton"), {facePoint(283, 560), facePoint(290, 600), facePoint(300, 610)});
    // The flag matters as much as the sprite: left set, it would bring the lashes back at the next
    // entry.
    EXPECT_EQ(g_flagMascaraStyle, "");
    EXPECT_FALSE(lashes->isVisible());
}

TEST_F(MakeupEdgeCases, UndoTakesBackAStrokeAndNeverReachesPastTheEntry) {
    ASSERT_NE(enterScene(), nullptr);
    // Nothing is painted yet, so there is nothing to take back; entering the scene is no undo
    // step.
    EXPECT_FALSE(makeup->undoLast());
    showPage(7);
    const auto before = coverage();
    dragTool(tool(7, "blusherBlink_02"), {facePoint(330, 392), facePoint(430, 392)});
    // Without a change here, the equality after the undo would prove nothing.
    EXPECT_FALSE(coverage() == before);
    harness->tap(centreOf(makeup->getUndoButton()));
    harness->step(0.5, 20);
    EXPECT_EQ(coverage(), before);
    // One stroke made one step, and the tap used it up.
    EXPECT_FALSE(makeup->undoLast());
}

TEST_F(MakeupEdgeCases, TheCareerKeepsTheHairChosenBeforeAndFreePlayForgetsIt) {
    g_flagHair = "02";
    // Static, so the text outlives any use the scene makes of the pointer.
    static char careerData[] = "1";
    ASSERT_NE(enterScene(careerData), nullptr);
    EXPECT_EQ(g_flagHair, "02");
    QelSprite* hair = makeup->getFaceModel()->getFaceDocument()->getSubSprite("hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_TRUE(hair->isVisible());

    // The first makeup scene is taken out before the second goes in. g_flagHair still holds 02, so
    // the 01 below must come from the new entry.
    scene->removeAllChildren();
    ASSERT_NE(enterScene(), nullptr);
    // Free play starts from the first hair of the dye list.
    EXPECT_EQ(g_flagHair, "01");
    EXPECT_EQ(g_flagHairDye, "");
}

TEST_F(MakeupEdgeCases, TheNextButtonShowsOnlyOnTheLastPage) {
    ASSERT_NE(enterScene(), nullptr);
    QelButton* next = makeup->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    // Pages count from 0, so the last is kPageCount - 1. Going back one page must hide the button
    // again.
    showPage(P004::kPageCount - 1);
    EXPECT_TRUE(next->isVisible());
    showPage(P004::kPageCount - 2);
    EXPECT_FALSE(next->isVisible());
}

TEST_F(MakeupEdgeCases, ATapOnThePowderBoxOpensItAndASecondClosesIt) {
    ASSERT_NE(enterScene(), nullptr);
    QelLayerJson* page = makeup->getPage(0);
    engine::Node* closed = page->getSubNode("powderBox_close");
    engine::Node* opened = page->getSubNode("powderBox_open");
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(opened, nullptr);
    harness->tap(centreOf(closed));
    harness->step(0.7, 20);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(closed->isVisible());
    // The second tap goes to the open box, because the closed one is hidden by now. The two nodes
    // stand for one box, and exactly one of them is visible once a change is over.
    harness->tap(centreOf(opened));
    harness->step(0.7, 20);
    EXPECT_FALSE(opened->isVisible());
    EXPECT_TRUE(closed->isVisible());
}

TEST_F(MakeupEdgeCases, ASidewaysSwipeOverAToolTurnsThePageAndLeavesTheTool) {
    ASSERT_NE(enterScene(), nullptr);
    MakeupTool* sponge = tool(0, "sponge");
    ASSERT_NE(sponge, nullptr);
    const Vec2 home = sponge->node->getPosition();
    const auto before = coverage();
    const Vec2 start = centreOf(sponge->node);
    // 400 to the left in 0.4 s, starting on the sponge: a sideways drag belongs to the menu, so
    // the page turns and the tool stays.
    harness->drag({start, start + Vec2(-400, 0)}, 0.4);
    harness->step(1.0, 20);
    EXPECT_EQ(static_cast<int>(makeup->getMenu()->getCurrentPage()), 1);
    EXPECT_EQ(sponge->node->getPosition(), home);
    EXPECT_EQ(coverage(), before);
}

TEST_F(MakeupEdgeCases, AnIdlePageHintsAtItsToolAndWithdrawsTheHint) {
    ASSERT_NE(enterScene(), nullptr);
    struct Case {
        int page;
        const char* openBox;  // empty: the page has no box to open
        ScrollThumbType list;
    };
    const Case cases[] = {{1, "eyeBrowBox_open", ThumbEyebrow},
                          {2, "eyeShadowBox_open", ThumbEyeShadow},
                          {9, "pasteBox_open", ThumbPaste},
                          {10, "", ThumbHair}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        showPage(c.page);
        // A page without a box leaves this null, and the box checks below are passed over.
        engine::Node* box = *c.openBox ? makeup->getPage(c.page)->getSubNode(c.openBox) : nullptr;
        // Idle seconds need few frames.
        harness->step(7.5, 5);
        EXPECT_FALSE(makeup->isScrollThumbVisible());
        harness->step(1.0, 5);
        EXPECT_EQ(makeup->getShownThumb(), c.list);
        if (box != nullptr) EXPECT_TRUE(box->isVisible());
        harness->step(8.0, 5);
        EXPECT_FALSE(makeup->isScrollThumbVisible());
        if (box != nullptr) EXPECT_FALSE(box->isVisible());
    }
}

TEST_F(MakeupEdgeCases, TheLoadingScreenPreloadsAndBringsTheMakeupScene) {
    // An empty scene runs first, so the makeup scene found below can only have come through the
    // loading screen.
    harness->runScene(engine::Scene::create());
    Loading::gotoScene(GameMakeup, nullptr);
    P004* shown = nullptr;
    // Stops at the first frame that shows the scene; the limit of 900 turns a load that never ends
    // into a failed assertion.
    for (int frame = 0; frame < 900 && shown == nullptr; ++frame) {
        // Each frame after the workers and decoders are done, so thread timing cannot matter.
        QelLayerJsonPreload::getInstance()->waitForWorkers();
        engine::TextureCache::getInstance()->waitForPendingDecodes();
        harness->stepFrames(1);
        if (engine::Scene* running = harness->runningScene()) {
            for (engine::Node* child : running->getChildren()) {
                if (auto* makeupScene = dynamic_cast<P004*>(child)) shown = makeupScene;
            }
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getFaceModel(), nullptr);
    EXPECT_NE(shown->getMenu(), nullptr);
    // A page's index and its name do not agree: index 4 is page11.
    EXPECT_EQ(shown->getPage(4)->getName(), "page11");
}

// A real finger never rests: it goes down on a tool and moves on every frame after. The tool
// still turns as it is taken out, and paints its own layer where its tip goes.
TEST_F(MakeupEdgeCases, AFingerThatNeverRestsTurnsTheToolAndPaintsUnderItsTip) {
    ASSERT_NE(enterScene(), nullptr);
    FaceModel* face = makeup->getFaceModel();
    struct Case {
        int page;
        const char* tool;
        RenderType painted;
        std::vector<Vec2> tipPath;
    };
    const Case cases[] = {
        {2, "brush", RenderEyeLiner, {{225, 630}, {345, 640}}},
        {3, "brush_01", RenderMascara, {{225, 640}, {345, 650}}},
        {7, "blusherBlink_01", RenderLipMatte, {{330, 392}, {430, 392}}},
        {8, "lipBlink_02", RenderLipBlink, {{330, 396}, {430, 388}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        showPage(c.page);
        MakeupTool* held = tool(c.page, c.tool);
        ASSERT_NE(held, nullptr);
        // The tool's saved rotation plus the turn for its mode, worked out before the finger goes
        // down.
        const float turned = held->node->getSavedRotation() + P004::getToolTurn(held->mode());
        const auto before = coverage();
        Vec2 finger = centreOf(held->node);
        harness->touchDown(0, finger);
        harness->stepFrames(1);
        // Up out of the menu, then the tip along its path, a move every frame.
        for (int k = 0; k < 10; ++k) {
            finger += Vec2(0, 12);
            harness->touchMove(0, finger);
            harness->stepFrames(1);
        }
        for (size_t i = 1; i < c.tipPath.size(); ++i) {
            const Vec2 from = facePoint(c.tipPath[i - 1].x, c.tipPath[i - 1].y);
            const Vec2 to = facePoint(c.tipPath[i].x, c.tipPath[i].y);
            for (int k = 0; k <= 30; ++k) {
                // 31 positions per stretch, both ends included. On the liner's path from x 225 to
                // 345 the tip goes 4 document units a step, and k = 15 is half way, at 285.
                const Vec2 tip = from + (to - from) * (static_cast<float>(k) / 30);
                // The finger moves by what the tip still lacks. Measuring tipWorld() anew every
                // frame takes in a turn in progress, which shifts the tip against the finger; a
                // fixed offset would miss the path.
                finger += tip - held->tipWorld();
                harness->touchMove(0, finger);
                harness->stepFrames(1);
            }
        }
        // Checked before the finger lifts, because a released tool goes back to its old rotation.
        EXPECT_NEAR(held->node->getRotation(), turned, 0.5f) << "the tool did not turn";
        harness->touchUp(0, finger);
        harness->step(0.5, 20);
        const auto after = coverage();
        // The layer comes from the table, not from the tool's name: blusherBlink_01 paints
        // RenderLipMatte.
        engine::RenderTexture* own = face->getRenderByType(c.painted);
        EXPECT_GT(after.at(own).opaque, before.at(own).opaque) << "nothing painted under the tip";
    }
}
