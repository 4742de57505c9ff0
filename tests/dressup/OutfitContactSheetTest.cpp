/*
 * Draws twenty-four heroines into one scene, twelve looks in two poses, and saves the frame as a
 * picture. Each look goes through the outfit globals: the scene fills them, dresses the newest
 * model document from them and moves on, so the models are built one after another. Once all are
 * built the animations are put at their poses, two frames are stepped, and one pixel on each chest
 * is compared with the skin and background colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "tests/dressup/DressUpFixture.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

// The rows below fill these members by position and all have the same type, so a changed order
// still compiles and puts items in the wrong category.
struct Outfit {
    const char *hair, *dye, *top, *bottoms, *dress, *coat, *shoes, *tiara, *necklace, *earrings,
        *bracelet, *prop;
};

// Twelve looks that together wear every silhouette family at least once.
const Outfit kOutfits[] = {
    {"01", "", "01", "01", "", "01", "01", "01", "01", "01", "01", "01"},
    {"02", "01", "08", "13", "", "01", "03", "02", "02", "02", "02", "02"},
    {"03", "", "09", "06", "", "02", "04", "03", "03", "03", "03", "04"},
    {"01", "02", "05", "02", "", "05", "02", "05", "04", "04", "04", "03"},
    {"02", "", "", "", "06", "01", "05", "06", "05", "05", "05", "05"},
    {"03", "01", "", "", "16", "07", "06", "07", "06", "06", "06", "06"},
    {"01", "", "14", "15", "", "09", "07", "08", "07", "07", "07", "14"},
    {"02", "02", "03", "09", "", "11", "08", "09", "08", "08", "08", "12"},
    {"03", "", "", "", "04", "03", "02", "12", "02", "03", "02", "18"},
    {"01", "01", "", "", "07", "14", "03", "15", "03", "04", "03", "10"},
    {"02", "", "20", "17", "", "06", "04", "04", "04", "05", "04", "07"},
    {"03", "02", "", "", "13", "15", "01", "10", "05", "06", "05", "16"},
};

void wear(const Outfit& o) {
    g_flagHair = o.hair;
    g_flagHairDye = o.dye;
    g_flagWaist = o.top;
    g_flagPants = o.bottoms;
    g_flagDress = o.dress;
    g_flagCoat = o.coat;
    g_flagShoes = o.shoes;
    g_flagTiara = o.tiara;
    g_flagNecklace = o.necklace;
    g_flagEarings = o.earrings;
    g_flagBracelet = o.bracelet;
    g_flagProp = o.prop;
}

// Many heroines side by side: each model document gets its own look from the globals.
class SheetScene : public PBase {
public:
    GameNumber getGameNumber() const override { return GameShow; }
    // The new document becomes the scene's current model before the globals are filled and
    // initDressUpToGirl runs, so the look goes onto this one and the earlier heroines keep theirs.
    QelSkeletonAnimation* addModel(const Outfit& outfit, const engine::Vec2& at, float scale) {
        QelLayerJson* model = QelLayerJson::create("game/json/04_dressUp_model.json");
        if (model == nullptr) return nullptr;
        model->setScale(scale);
        model->setPosition(at);
        addChild(model);
        setModelDocument(model);
        wear(outfit);
        initDressUpToGirl(true);
        return model->getSubSkeleton("model_ani");
    }
};

class OutfitContactSheet : public DressUpFixture {
protected:
    OutfitContactSheet() : DressUpFixture({.gl = true, .frameSize = {1536.0f, 2726.0f}}) {}
};

// Twelve outfits in two poses of the idle animation (at rest and at the height of the breath
// and the sway),
// written to the build folder for a person to judge that the clothes sit on the body. The
// test itself checks that every heroine shows clothes where her top or dress belongs.
TEST_F(OutfitContactSheet, TwelveOutfitsInTwoPosesOfTheIdle) {
    if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
    auto* scene = engine::initAndAutorelease(new SheetScene());
    ASSERT_NE(scene, nullptr);
    // Placed behind the models at -1; the pixel check at the end looks for this same colour to
    // notice a missing heroine.
    scene->addChild(engine::LayerColor::create(engine::Color4B(236, 228, 246, 255)), -1);
    runInScene(scene);
    scene->getInterfaceLayer()->setVisible(false);
    const float scale = 0.32f;
    const float poses[] = {0.0f, 1.5f};
    struct Cell {
        QelSkeletonAnimation* model;
        float pose;
    };
    std::vector<Cell> cells;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Rows 0 and 2 show looks 0 to 5, rows 1 and 3 show 6 to 11: row 3, column 2 gives 1 *
            // 6 + 2 = 8.
            const int outfit = (row % 2) * 6 + column;
            const engine::Vec2 at(8.0f + column * 126.0f, 20.0f + (3 - row) * 335.0f);
            QelSkeletonAnimation* model = scene->addModel(kOutfits[outfit], at, scale);
            ASSERT_NE(model, nullptr);
            // Integer division gives rows 0 and 1 the first pose and rows 2 and 3 the second.
            cells.push_back({model, poses[row / 2]});
        }
    }
    for (const Cell& cell : cells) {
        spine::TrackEntry* idle = cell.model->playAnimation("aniIdle", true, 0);
        cell.model->seekAnimation(idle, cell.pose);
    }
    harness.stepFrames(2);
    std::filesystem::create_directories(DRESSUP_SHEET_DIR);
    EXPECT_TRUE(harness.screenshot(std::string(DRESSUP_SHEET_DIR) + "/outfits.png"));

    const engine::Color4B skin(246, 210, 184, 255);
    for (size_t i = 0; i < cells.size(); ++i) {
        // The offset from the torso bone shrinks with the model: 90 * 0.32 is 28.8 units.
        const engine::Vec2 chest =
            cells[i].model->getBoneWorldPosition("torso") + engine::Vec2(0, 90 * scale);
        const engine::Color4B colour = harness.pixelAtWorld(chest);
        // A difference of up to 7 in every channel still counts as skin, so red may lie between
        // 239 and 253.
        const bool bare = std::abs(colour.r - skin.r) < 8 && std::abs(colour.g - skin.g) < 8 &&
                          std::abs(colour.b - skin.b) < 8;
        // The look's index is worked back from the cell's: cell 20 is row 3, column 2, so 2 + 1 *
        // 6 = 8.
        EXPECT_FALSE(bare) << "outfit " << i % 6 + (i / 6 % 2) * 6 << " leaves the chest bare";
        EXPECT_FALSE(colour.r == 236 && colour.g == 228 && colour.b == 246) << "no heroine " << i;
    }
}

}  // namespace
