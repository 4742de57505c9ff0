// The document writer's settings: strict values, and every key reaching the readers.
#include <rapidjson/document.h>

#include <stdexcept>
#include <string>

#include "engine/2d/text/Label.h"
#include "engine/timeline/PointFrame.h"
#include "engine/timeline/TextureFrame.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"
#include "tools/docwriter/NodeAttributes.h"

namespace {

class DocumentWriterKeys : public DocumentFixture {};

TEST_F(DocumentWriterKeys, RefusesValuesOutsideEachSettingsChoices) {
    // The messages are parts of the expected error text, mostly the setting's name with its
    // choices, so they check that the right rule refused the line. Two cases tie points to
    // ease=custom from both sides: a custom ease with two numbers is short of the eight it needs,
    // and eight good numbers are refused when the ease is not custom.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"  text t halign=middle", "halign is one of left, center, right, not 'middle'"},
        {"  text t valign=centre", "valign is one of top, center, bottom"},
        {"  scroll s direction=up", "direction is one of vertical, horizontal"},
        {"  sprite s tag=3.5", "tag takes a whole number"},
        {"  text t fontsize=big", "not a number"},
        {"  text t shadowoffset=1.5,2", "shadowoffset takes whole numbers"},
        {"  sprite s blend=1", "should have 2 numbers"},
        {"  layer l gradient=#ffffff", "gradient takes two colours"},
        {"  sprite s colour=nosuchcolour", "no colour named"},
        {"  sprite s flipx=yes", "flipx is true or false"},
        {"  sprite s\n    timeline Position\n      frame 0 x=1 y=1 ease=custom points=1,2",
         "should have 8 numbers"},
        {"  sprite s\n    timeline Position\n      frame 0 x=1 y=1 points=0,0,1,1,0,0,1,1",
         "points belong to ease=custom"},
        {"  project p\n    timeline ActionValue\n      frame 0 type=forever", "type is one of"},
        {"  sprite s\n    timeline Alpha\n      frame 2.5 value=3", "frame index takes a whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            // The line goes under a plain document header, so it is the one thing that can be
            // refused.
            write(std::string("document game/json/a.json\n") + c.line + "\n");
            // Reached when write() did not throw. The failure is recorded without leaving the
            // test, so the remaining cases still run. An exception that is not a runtime_error is
            // not caught here and fails the whole test.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The document line has settings of its own, and an unknown type there is refused as well.
    EXPECT_THROW(write("document game/json/a.json type=scene\n"), std::runtime_error);
}

TEST_F(DocumentWriterKeys, AlignmentsReachTheLabel) {
    // The first case sets neither alignment and expects the same as left and top, which fixes the
    // defaults. The others change both at once and compare them separately, so a mix-up of the two
    // settings would show in the last case, where they are right and bottom.
    const struct {
        const char* settings;
        engine::TextHAlignment h;
        engine::TextVAlignment v;
    } cases[] = {
        {"", engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP},
        {"halign=left valign=top", engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP},
        {"halign=center valign=center", engine::TextHAlignment::CENTER,
         engine::TextVAlignment::CENTER},
        {"halign=right valign=bottom", engine::TextHAlignment::RIGHT,
         engine::TextVAlignment::BOTTOM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // The layout goes through the writer and then the reader, so a setting lost on either side
        // fails here.
        QelLayerJson* layer =
            build(std::string("document game/json/a.json\n  text t text=Hi ") + c.settings + "\n");
        EXPECT_EQ(layer->getSubLabel("t")->getHorizontalAlignment(), c.h);
        EXPECT_EQ(layer->getSubLabel("t")->getVerticalAlignment(), c.v);
    }
}

TEST_F(DocumentWriterKeys, NewSettingsReachTheReaders) {
    QelLayerJson* layer = build(
        "document game/json/a.json duration=10\n"
        "  sprite glow file=pic/b.png blend=770,1 flipx=true\n"
        "    timeline FileData\n"
        "      frame 0 plist=sheet/glow.png\n"
        "      frame 5 texture=pic/c.png\n"
        "    timeline Position\n"
        "      frame 0 x=0 y=0 ease=custom points=0,0,0.3,0.3,0.6,0.6,1,1\n"
        "      frame 10 x=10 y=0\n"
        "  text t text=Hi size=120,40 customsize=true shadow=#000000 shadowoffset=3,-4\n");
    auto* glow = dynamic_cast<QelSprite*>(layer->getSubNode("glow"));
    ASSERT_NE(glow, nullptr);
    // The pair 770,1 in the layout has to come back as the engine's additive blend.
    EXPECT_EQ(glow->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_TRUE(glow->isFlippedX());
    engine::Label* label = layer->getSubLabel("t");
    // With customsize=true the size in the layout becomes the label's own text area.
    EXPECT_EQ(label->getDimensions(), engine::Size(120, 40));
    EXPECT_TRUE(label->isShadowEnabled());

    QelActionTimeline* master = layer->getActionTimeline();
    ASSERT_NE(master, nullptr);
    // The timelines keep the order of the layout: FileData is number 0 and Position number 1, and
    // the indexes below depend on it.
    ASSERT_EQ(master->getTimelines().size(), 2u);
    const auto& textures = master->getTimelines()[0]->getFrames();
    auto* plist = dynamic_cast<engine::timeline::TextureFrame*>(textures[0].get());
    auto* file = dynamic_cast<engine::timeline::TextureFrame*>(textures[1].get());
    ASSERT_NE(plist, nullptr);
    ASSERT_NE(file, nullptr);
    // The two texture keys end differently. A plist name stays as it was written, whereas a
    // texture path is resolved to the full path of the file in the content folder.
    EXPECT_EQ(plist->getTextureName(), "sheet/glow.png");
    EXPECT_EQ(file->getTextureName(), content.path() + "pic/c.png");
    const auto& eased = master->getTimelines()[1]->getFrames()[0];
    EXPECT_EQ(eased->getTweenType(), engine::timeline::Frame::kCustomEasing);
    // The eight numbers are four points of two values each. Index 2 is the first value of the
    // second point, which is 0.3.
    EXPECT_EQ(eased->getEasingParams().size(), 8u);
    EXPECT_FLOAT_EQ(eased->getEasingParams()[2], 0.3f);
}

// This test reads just the writer's table of names, so it needs neither the fixture nor a running
// engine.
TEST(DocumentWriterTable, KnowsEverySettingOnce) {
    const std::vector<std::string> names = content::NodeAttributes::settingNames();
    for (const char* expected : {"pos", "blend", "gradient", "colourvector", "customsize",
                                 "shadowoffset", "halign", "valign", "layoutonly"}) {
        // A count of exactly 1 catches two mistakes at once: a setting missing from the table
        // gives 0 and one entered twice gives 2. The name is added to the message because the
        // numbers alone would not tell which setting failed.
        EXPECT_EQ(std::count(names.begin(), names.end(), expected), 1) << expected;
    }
}

}  // namespace
