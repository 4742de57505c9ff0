// The dressed heroine's frame cost and look with her outfit copied onto her atlas page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "game/dressup/HeroineSheet.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/dressup/OutfitRules.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/engine/PictureRegions.h"
#include "tests/dressup/DressUpFixture.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using dressup_test::ModelScene;

namespace {

// What the heroine alone costs: her body, outfit and face (the scene around her adds none).
constexpr int kHeroineDrawCalls = 6;
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 1100;

class HeroineSheetTest : public DressUpFixture {
protected:
    HeroineSheetTest() : DressUpFixture({.gl = true, .frameSize = {384.0f, 682.0f}}) {}

    void restartIdle(QelSkeletonAnimation* model) {
        model->stopAnimation(0);
        model->playAnimation("aniIdle", true, 0);
        harness.stepFrames(1);
    }
    static int drawCallsOfAFrame(EngineHarness& harness) {
        harness.stepFrames(1);
        return engine::Director::getInstance()->getRenderer()->getDrawCalls();
    }
    // The model document drawn alone into a picture, top row first.
    static std::vector<uint8_t> drawnPixels(engine::Node* document) {
        engine::RenderTexture* target =
            engine::RenderTexture::create(kPictureWidth, kPictureHeight);
        if (target == nullptr) return {};
        target->beginWithClear(0, 0, 0, 0);
        target->drawNode(document);
        target->end();
        engine::Director::getInstance()->getRenderer()->render();
        engine::Image* image = target->newImage(true);
        if (image == nullptr) return {};
        std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
        image->release();
        return pixels;
    }
    struct Difference {
        int pixels = 0;
        int most = 0;
        int coloured = 0;
    };
    static Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        Difference difference;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            int most = 0;
            for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(a[i + c] - b[i + c]));
            if (most > 0) ++difference.pixels;
            difference.most = std::max(difference.most, most);
            if (a[i + 3] > 0) ++difference.coloured;
        }
        return difference;
    }
    // The heroine drawn from her page against the same look with every slot picture shown
    // from its own file (the page's copies forgotten), both one frame into the idle animation.
    void expectTheSameLookAsFromItsOwnPictures(ModelScene* scene, HeroineSheet* sheet) {
        QelSkeletonAnimation* model = scene->getModel();
        restartIdle(model);
        const std::vector<uint8_t> packed = drawnPixels(scene->getModelDocument());
        std::vector<std::pair<std::string, std::string>> shown;
        for (const auto& slot : model->getSkeleton().getSlots()) {
            const std::string& name = slot->getData().name;
            if (!model->hasSlotTexture(name.c_str())) continue;
            shown.emplace_back(name, dressup_test::slotPicture(model, name.c_str()));
        }
        spine::PictureRegions::getInstance().removeTexture(sheet->getPage());
        for (const auto& [slot, picture] : shown) {
            model->setSlotTexture(slot.c_str(), picture.c_str(), "RGBA8888", false);
        }
        restartIdle(model);
        const std::vector<uint8_t> alone = drawnPixels(scene->getModelDocument());
        ASSERT_EQ(packed.size(), alone.size());
        const Difference difference = compare(packed, alone);
        EXPECT_GT(difference.coloured, 10000) << "the heroine is in the picture";
        // Only the last bit of a filtered edge texel may differ (the part's corners are
        // computed in the page's coordinates).
        EXPECT_LE(difference.most, 1);
        EXPECT_LT(difference.pixels, difference.coloured / 100);
    }
};

TEST_F(HeroineSheetTest, ADressedHeroinesIdleFrameDrawsInAFewCalls) {
    if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
    g_flagTiara = "03";
    g_flagNecklace = "02";
    g_flagEarings = "02";
    g_flagBracelet = "02";
    ModelScene* scene = runModelScene(2);
    ASSERT_NE(scene, nullptr);
    HeroineSheet* sheet = HeroineSheet::of(scene->getModel());
    ASSERT_NE(sheet, nullptr);
    const int packed = drawCallsOfAFrame(harness);
    EXPECT_LE(packed, kHeroineDrawCalls);
    // Without the copies every outfit picture costs its own call again: the guard can fail.
    spine::PictureRegions::getInstance().removeTexture(sheet->getPage());
    scene->initDressUpToGirl(true);
    EXPECT_GT(drawCallsOfAFrame(harness), packed + 10);
}

// An item changed after the heroine was made is copied at once and looks as it does from its
// own file; so does the whole look after the change.
TEST_F(HeroineSheetTest, AChangedItemLooksAsItsOwnPictureDoes) {
    if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
    ModelScene* scene = runModelScene(2);
    ASSERT_NE(scene, nullptr);
    HeroineSheet* sheet = HeroineSheet::of(scene->getModel());
    ASSERT_NE(sheet, nullptr);
    scene->changeDress("03");
    g_flagDress = "03";
    scene->changeShoes("04");
    g_flagShoes = "04";
    EXPECT_LE(drawCallsOfAFrame(harness), kHeroineDrawCalls);
    expectTheSameLookAsFromItsOwnPictures(scene, sheet);
}

// Trying on every dress and coat fills the page's free rows more than once: the rows start
// again and what she wears is shown from its new places, still in a few calls and true to
// the pictures.
TEST_F(HeroineSheetTest, ThePageStartsAgainWhenTheRowsAreFullAndTheLookStaysRight) {
    if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
    ModelScene* scene = runModelScene(2);
    ASSERT_NE(scene, nullptr);
    HeroineSheet* sheet = HeroineSheet::of(scene->getModel());
    ASSERT_NE(sheet, nullptr);
    for (int round = 0; round < 2; ++round) {
        for (int item = 1; item <= 20; ++item) {
            char number[8];
            std::snprintf(number, sizeof number, "%02d", item);
            scene->changeDress(number);
            scene->changeCoat(number);
            g_flagDress = number;
            g_flagCoat = number;
        }
    }
    // The first dress went when the rows started again; the one she wears is on the page.
    const OutfitChange first = OutfitRules::change(OutfitCategory::Dress, "01");
    const OutfitChange last = OutfitRules::change(OutfitCategory::Dress, "20");
    ASSERT_FALSE(first.shown.empty());
    ASSERT_FALSE(last.shown.empty());
    EXPECT_FALSE(sheet->holds(first.shown.front().picture));
    EXPECT_TRUE(sheet->holds(last.shown.front().picture));
    EXPECT_LE(drawCallsOfAFrame(harness), kHeroineDrawCalls);
    expectTheSameLookAsFromItsOwnPictures(scene, sheet);
}

}  // namespace
