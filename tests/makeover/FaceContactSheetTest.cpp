// Renders the face documents into <build>/contact-sheet/face-*.png: bare, and with every
// paint layer painted all over in one colour each, so the art can be judged at a glance.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/platform/Image.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "tests/makeover/FaceFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelCanvas.h"

namespace {

// One face to draw: its styles, the layers painted on it, and the name that becomes its PNG file
// name.
struct Look {
    const char* name;
    const char* eye;
    const char* lashes;
    const char* hair;
    const char* dye;
    // The variant text of each painted layer, in g_makeUpVector order; empty leaves it bare.
    std::vector<std::pair<RenderType, std::string>> paint;
};

// The bare look must stay first, because the others are compared with it. Matte and blink blusher
// share one layer, as do matte and blink lips, so a look lists at most one of each pair.
const Look kLooks[] = {
    {"face-makeup-bare", "", "", "", "", {}},
    {"face-makeup-a",
     "01",
     "",
     "",
     "",
     {{RenderFacial, ""},
      {RenderEyeShadow, "01"},
      {RenderEyeBrow, "01"},
      {RenderEyeLiner, "01"},
      {RenderMascara, "01facail_001"},
      {RenderBlusherMatte, "01"},
      {RenderLipMatte, "01"},
      {RenderPaste, "01"}}},
    {"face-makeup-b",
     "03",
     "02",
     "01",
     "01",
     {{RenderFacial, ""},
      {RenderEyeShadow, "02"},
      {RenderEyeBrow, "03"},
      {RenderEyeLiner, "02"},
      {RenderMascara, "03facail_004"},
      {RenderBlusherBlink, "02"},
      {RenderLipBlink, "02"},
      {RenderPaste, "02"}}},
    {"face-makeup-c",
     "05",
     "04",
     "03",
     "02",
     {{RenderEyeShadow, "05"},
      {RenderEyeLiner, "04"},
      {RenderMascara, "02facail_005"},
      {RenderBlusherMatte, "03"},
      {RenderLipMatte, "05"},
      {RenderPaste, "03"}}},
    {"face-makeup-d",
     "02",
     "",
     "02",
     "",
     {{RenderEyeShadow, "04"},
      {RenderMascara, "04facail_003"},
      {RenderBlusherBlink, "04"},
      {RenderLipBlink, "06"},
      {RenderPaste, "05"}}},
};

class FaceContactSheet : public FaceFixture {
protected:
    // The face model drawn on a cream card of the document's size, saved as a PNG.
    std::string save(const std::string& name) {
        const engine::Size size = face->getFaceDocument()->getContentSize();
        engine::RenderTexture* card = engine::RenderTexture::create(static_cast<int>(size.width),
                                                                    static_cast<int>(size.height));
        // The card is cleared to an opaque colour, so see-through parts of the face show cream in
        // the PNG.
        card->beginWithClear(1.0f, 0.96f, 0.88f, 1.0f);
        card->drawNode(face);
        card->end();
        auto image = picture(card);
        std::filesystem::create_directories("contact-sheet");
        const std::string path = "contact-sheet/" + name + ".png";
        // This check does not stop the test, so the path is returned even when saving failed.
        EXPECT_TRUE(image && image->saveToFile(path, false)) << path;
        return path;
    }

    // The face at half size into its place in a row of looks.
    void addToRow(engine::RenderTexture* row, int index) {
        // Scale and position are put back at the end, so the face leaves this method as it came.
        const float scale = face->getScale();
        const engine::Vec2 position = face->getPosition();
        const engine::Size size = face->getFaceDocument()->getContentSize();
        // Scaling turns about the anchor; the row wants the document's corner in place.
        const engine::Vec2 corner(size.width * 0.5f * index, 0);
        const engine::Vec2 anchor = face->getAnchorPointInPoints();
        face->setScale(0.5f);
        // With the anchor ignored for positioning, the corner lies at position + anchor - anchor *
        // scale, otherwise at position - anchor * scale. For an anchor 300 points in and a scale
        // of 0.5, that means moving 150 back or 150 forward to land on the wanted corner.
        face->setPosition(face->isIgnoreAnchorPointForPosition() ? corner - anchor * 0.5f
                                                                 : corner + anchor * 0.5f);
        // Plain begin() keeps what is already in the row; a clearing start would wipe the looks
        // drawn before.
        row->begin();
        row->drawNode(face);
        row->end();
        face->setScale(scale);
        face->setPosition(position);
    }

    // Paints a layer as if a stroke had covered all of it: a fully white canvas and the layer's
    // picture are handed to the model's own drawing routine. An empty variant keeps the picture
    // the sprite already has.
    void paintAll(RenderType type, const std::string& variant) {
        QelSprite* look = face->getSpriteCloneByRenderType(type);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_NE(look, nullptr) << type;
        // The layer pictures are kept hidden on the face, so this one is shown before it is drawn.
        look->setVisible(true);
        if (!variant.empty()) {
            look->loadSpriteTexture(
                MUtils::newImageFilePath(look->getSpriteFileName(), variant).c_str(), false, true);
        }
        QelCanvas* canvas = face->getCanvas();
        canvas->clear(1, 1, 1, 1);
        canvas->setVisible(true);
        FaceModel::drawCanvasEffectToRender(face->getRenderByType(type), canvas, true, look);
        // The shared canvas goes back to its saved place, hidden and empty, so the next layer does
        // not start with this one's white.
        canvas->setPosition(canvas->getSavedPosition());
        canvas->setVisible(false);
        canvas->clear(0, 0, 0, 0);
    }
};

}  // namespace

TEST_F(FaceContactSheet, MakeupLooks) {
    // Each painted look differs from the bare face; the bare one comes first.
    std::vector<engine::Data> looks;
    const int count = static_cast<int>(std::size(kLooks));
    // Each look gets a slot 380 wide, so the five looks make a row of 1900.
    engine::RefPtr<engine::RenderTexture> row(engine::RenderTexture::create(380 * count, 575));
    // The row is cleared once here, since addToRow only adds to it.
    row->beginWithClear(1.0f, 0.96f, 0.88f, 1.0f);
    row->end();
    for (const Look& look : kLooks) {
        ASSERT_NE(enterScene(), nullptr);
        // Makeup layers outlive their scene, so each look begins with a reset of the face.
        face->resetFace();
        face->changeEyeTo(look.eye, false);
        face->changeMascaraStyleTo(look.lashes);
        // The dye call receives only the dye text, so the hair style is set in the global first.
        g_flagHair = look.hair;
        if (*look.dye) {
            face->changeHairDyeTo(look.dye);
        } else {
            face->changeHairTo(look.hair);
        }
        for (const auto& [type, variant] : look.paint) paintAll(type, variant);
        harness->stepFrames(1);
        const std::string path = save(look.name);
        // The size is read before this look is appended, so it is the look's own index, starting
        // at 0.
        addToRow(row.get(), static_cast<int>(looks.size()));
        engine::Image written;
        // The picture is read back from disk, so the comparison covers the PNG as written. An
        // absolute path keeps the lookup away from the resource root.
        ASSERT_TRUE(written.initWithImageFile(std::filesystem::absolute(path).string()));
        looks.emplace_back(written.getData(), written.getData() + written.getDataLen());
        // With a single entry, front and back are the same element, so the comparison starts with
        // the second look.
        if (looks.size() > 1) EXPECT_NE(looks.back(), looks.front()) << look.name;
    }
    auto sheet = picture(row.get());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->saveToFile("contact-sheet/face-makeup-sheet.png", false));
}

TEST_F(FaceContactSheet, SpaFace) {
    ASSERT_NE(enterScene(kSpaFace, ModelSpa), nullptr);
    harness->stepFrames(1);
    save("face-spa");
    face->getFaceDocument()->getSubNode("hair02")->setVisible(false);
    face->getFaceDocument()->getSubNode("hair03")->setVisible(true);
    face->getFaceDocument()->getSubNode("cuke01")->setVisible(false);
    face->getFaceDocument()->getSubNode("cuke02")->setVisible(false);
    // The empty variant paints the mask with the picture its sprite already carries.
    paintAll(RenderFaceMask, "");
    harness->stepFrames(1);
    const std::string path = save("face-spa-mask");
    EXPECT_TRUE(std::filesystem::exists(path));
}
