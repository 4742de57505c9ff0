/*
 * Checks how painted makeup gets from the global layers onto the heroine's face. The layers have
 * to be in g_makeUpVector before the model scene is built, because the tests look at the finished
 * scene: the face slot then shows a makeup.png, with painting or without it. Both tests skip where
 * there is no GL.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/dressup/DressUpFixture.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using dressup_test::ModelScene;
using dressup_test::slotPicture;

namespace {

class MakeupTransfer : public DressUpFixture {
protected:
    MakeupTransfer() : DressUpFixture({.gl = true, .frameSize = {384.0f, 682.0f}}) {}
    void TearDown() override {
        // The painted layers sit in a global that outlasts the test, so the globals are cleared
        // here; the test without painting relies on starting with none.
        clearMakeupGlobals();
        DressUpFixture::TearDown();
    }
    // Painted layers as the makeup scene leaves them: one render texture each.
    void paintLayers(int count) {
        for (int i = 0; i < count; ++i) {
            engine::RenderTexture* layer = engine::RenderTexture::create(760, 920);
            ASSERT_NE(layer, nullptr);
            layer->clear(1.0f, 0.4f, 0.6f, 0.3f);
            // The extra reference keeps the layer alive after this function, while the global
            // vector points to it.
            layer->retain();
            g_makeUpVector.push_back(layer);
        }
    }
    ModelScene* build() { return runModelScene(2); }
};

TEST_F(MakeupTransfer, PaintedLayersReachTheFaceSlotThroughMakeupPng) {
    if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
    paintLayers(3);
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelLayerJson* model = scene->getModelDocument();
    EXPECT_EQ(model->getSubNode("face"), nullptr) << "the face layer goes once captured";
    EXPECT_EQ(model->getSubNode("eyebrow"), nullptr) << "painted brows replace the drawn ones";
    QelSkeletonAnimation* skeleton = model->getSubSkeleton("model_ani");
    const std::string face = slotPicture(skeleton, "model10");
    // Checked first and fatally: with a shorter name, size() - 10 would wrap round to a huge
    // offset and substr would throw.
    ASSERT_GE(face.size(), 10u);
    EXPECT_EQ(face.substr(face.size() - 10), "makeup.png");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(face));
    for (const char* slot : {"model11", "model12", "model13"}) {
        EXPECT_EQ(slotPicture(skeleton, slot), "base/none.png") << slot;
    }
    // An animation that switched the face slot away is undone on the next frame.
    skeleton->getSkeleton().setAttachment("model10", "model10");
    harness.stepFrames(1);
    EXPECT_EQ(slotPicture(skeleton, "model10"), face);
}

TEST_F(MakeupTransfer, WithoutPaintingTheDrawnFaceIsCapturedAndKept) {
    if (!harness.hasGL()) GTEST_SKIP() << "no headless GL";
    ModelScene* scene = build();
    ASSERT_NE(scene, nullptr);
    QelSkeletonAnimation* skeleton = scene->getModelDocument()->getSubSkeleton("model_ani");
    const std::string face = slotPicture(skeleton, "model10");
    EXPECT_NE(face.find("makeup.png"), std::string::npos) << face;
    // front() is evaluated only when the check fails, so an empty list is not asked for its first
    // entry.
    EXPECT_TRUE(missingFiles().empty()) << missingFiles().front();
}

}  // namespace
