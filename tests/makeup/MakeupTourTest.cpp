/*
 * Plays through the makeup scene as one long session and checks the painted layers and the chosen
 * items on the way. A table of steps drives the first part: each tool strokes the face between two
 * snapshots of all layers, and only its own layer may differ. Cotton, tapped lists, undo and the
 * next button follow in the same scene. The order matters, because the cotton needs the paint of
 * the earlier steps and undo needs the hair and dye choices made just before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "engine/2d/RenderTexture.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "tests/makeup/MakeupSceneFixture.h"
#include "toolkit/QelButton.h"

using engine::Vec2;

namespace {

// One tool of the tour: where it lies, what it paints and where its tip goes (face
// document points), and the thumbnail picked once its list shows.
struct TourStep {
    // The page number is passed both to showPage and to the tool lookup, so it counts from 0 as
    // the menu does.
    int page;
    const char* tool;
    RenderType painted;
    std::vector<Vec2> path;
    // ThumbNone marks a tool that is stroked once with no choice to make; thumb is then left
    // unread.
    ScrollThumbType list;
    const char* thumb;
};

const std::vector<TourStep>& tour() {
    static const std::vector<TourStep> steps = {
        {0,
         "sponge",
         RenderFacial,
         {{300, 740}, {460, 740}, {460, 820}, {300, 820}},
         ThumbNone,
         ""},
        {1, "eyeBrowBrush", RenderEyeBrow, {{230, 694}, {340, 700}}, ThumbEyebrow, "03"},
        {2, "brush", RenderEyeLiner, {{225, 630}, {345, 640}}, ThumbNone, ""},
        {2, "eyeShadowBrush", RenderEyeShadow, {{225, 640}, {345, 650}}, ThumbEyeShadow, "02"},
        {3, "brush_01", RenderMascara, {{225, 640}, {345, 650}}, ThumbMascara, "03"},
        {5, "brush_01", RenderBlusherMatte, {{200, 492}, {280, 492}}, ThumbNone, ""},
        {6, "brush_02", RenderBlusherBlink, {{480, 492}, {560, 492}}, ThumbNone, ""},
        {7, "blusherBlink_01", RenderLipMatte, {{330, 392}, {430, 392}}, ThumbNone, ""},
        {8, "lipBlink_02", RenderLipBlink, {{330, 396}, {430, 388}}, ThumbNone, ""},
        {9, "pasteBrush", RenderPaste, {{180, 490}, {580, 490}}, ThumbPaste, "02"},
    };
    return steps;
}

// Lies under the working directory of the test run. A folder that is already there is fine; one
// that cannot be made throws and fails the test.
std::string outputFolder() {
    const std::string folder = std::filesystem::current_path().string() + "/makeup-tour";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

class MakeupTour : public MakeupSceneFixture {};

TEST_F(MakeupTour, EveryToolPaintsItsOwnLayerAndEveryListChoosesThenUndoAndNext) {
    ASSERT_NE(enterScene(), nullptr);
    FaceModel* face = makeup->getFaceModel();
    ASSERT_NE(face, nullptr);
    const std::string folder = outputFolder();
    int shot = 0;
    // The running number keeps apart tools that share a name, such as the two called brush_01, and
    // sorts the pictures by time: 1-sponge for the first step, 11-cotton after the ten steps.
    auto screenshot = [&](const std::string& name) {
        harness->stepFrames(1);
        EXPECT_TRUE(
            harness->screenshot(folder + "/" + std::to_string(++shot) + "-" + name + ".png"));
    };

    for (const TourStep& step : tour()) {
        SCOPED_TRACE(step.tool);
        showPage(step.page);
        // The new variable hides the method of the same name, hence the explicit this.
        MakeupTool* tool = this->tool(step.page, step.tool);
        ASSERT_NE(tool, nullptr);
        std::vector<Vec2> path;
        for (const Vec2& point : step.path) path.push_back(facePoint(point.x, point.y));
        if (step.list != ThumbNone) {
            // A first stroke shows the tool's list; the choice changes what it paints next.
            dragTool(tool, path);
            tapThumb(step.list, step.thumb);
            EXPECT_EQ(makeup->getChoice(step.list, tool->index), step.thumb);
        }
        // Taken after the choice, so that the first stroke and whatever the choice repainted do
        // not count as the work of the second stroke.
        const auto before = coverage();
        dragTool(tool, path);
        const auto after = coverage();
        engine::RenderTexture* own = face->getRenderByType(step.painted);
        ASSERT_NE(own, nullptr);
        // Both snapshots must hold the same layers: at() throws for a layer that was not there
        // before the stroke.
        for (const auto& [layer, state] : after) {
            if (layer == own) {
                EXPECT_FALSE(state == before.at(layer)) << "its own layer stayed as it was";
                // A new variant may show less than the old one where it replaces it.
                if (step.list == ThumbNone) EXPECT_GE(state.opaque, before.at(layer).opaque);
            } else {
                EXPECT_TRUE(state == before.at(layer)) << "another layer changed";
            }
        }
        screenshot(step.tool);
    }

    // The page's cotton wipes the eyeliner and the eye shadow, and nothing else.
    showPage(2);
    const auto beforeCleaning = coverage();
    // The loop runs from x 200 to 370, wider than the strokes from 225 to 345 it has to wipe, and
    // covers y 610 to 640.
    dragTool(tool(2, "cotton"),
             {facePoint(200, 640), facePoint(370, 640), facePoint(370, 610), facePoint(200, 610)});
    const auto afterCleaning = coverage();
    for (const auto& [layer, state] : afterCleaning) {
        if (layer == face->getRenderByType(RenderEyeLiner) ||
            layer == face->getRenderByType(RenderEyeShadow)) {
            // Strictly fewer opaque pixels, which can hold only because the steps on page 2
            // painted both layers earlier.
            EXPECT_LT(state.opaque, beforeCleaning.at(layer).opaque);
        } else {
            EXPECT_TRUE(state == beforeCleaning.at(layer));
        }
    }
    screenshot("cotton");

    // The lists chosen by tapping.
    showPage(1);
    QelUtils::s_canClickLastTimeMap.clear();
    harness->tap(centreOf(makeup->getScrollItemByKey(1, "eyeBox_close")));
    tapThumb(ThumbEye, "02");
    EXPECT_EQ(g_flagEye, "02");
    showPage(4);
    QelUtils::s_canClickLastTimeMap.clear();
    harness->tap(centreOf(makeup->getScrollItemByKey(4, "eyeStyle_close")));
    tapThumb(ThumbMascaraStyle, "02");
    EXPECT_EQ(g_flagMascaraStyle, "02");
    tapThumb(ThumbMascaraStyle, "02");
    showPage(3);
    // The lookup goes by page number, so it works while page 3 is in the window. The tool's centre
    // is taken only after page 2 is back, because it follows the menu.
    MakeupTool* liner = tool(2, "brush");
    showPage(2);
    QelUtils::s_canClickLastTimeMap.clear();
    harness->tap(centreOf(liner->node));
    harness->step(0.7);
    tapThumb(ThumbEyeLiner, "02");
    EXPECT_EQ(makeup->getChoice(ThumbEyeLiner), "02");
    showPage(10);
    QelUtils::s_canClickLastTimeMap.clear();
    harness->tap(centreOf(makeup->getScrollItemByKey(10, "hair")));
    tapThumb(ThumbHair, "03");
    EXPECT_EQ(g_flagHair, "03");
    QelUtils::s_canClickLastTimeMap.clear();
    harness->tap(centreOf(makeup->getScrollItemByKey(10, "hairdyeBottle")));
    tapThumb(ThumbHairDye, "02");
    // Dyeing must keep the chosen hair; the two undo taps below rely on hair and dye being
    // separate steps.
    EXPECT_EQ(g_flagHair, "03");
    EXPECT_EQ(g_flagHairDye, "02");
    screenshot("hair");

    // Undo takes back the dye, then the hair.
    QelButton* undo = makeup->getUndoButton();
    ASSERT_NE(undo, nullptr);
    harness->tap(centreOf(undo));
    harness->step(0.5);
    EXPECT_EQ(g_flagHair, "03");
    EXPECT_EQ(g_flagHairDye, "");
    harness->tap(centreOf(undo));
    harness->step(0.5);
    // The hair in place before 03 was tapped.
    EXPECT_EQ(g_flagHair, "01");
    screenshot("undone");

    // The last page in free play offers the next scene.
    QelButton* next = makeup->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    harness->tap(centreOf(next));
    harness->stepFrames(2);
    // The test stops once loading has begun; TearDown lowers this flag again for the next test.
    EXPECT_TRUE(Loading::s_isLoading);
}
