// How generation-2 documents are read: rounding, defaults, booleans, colours, skews,
// layer anchors and click wiring.
#include <rapidjson/document.h>

#include <string>

#include "engine/2d/text/Label.h"
#include "engine/renderer/BlendFunc.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelJson.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// A generation-2 document whose root holds the given node objects.
std::string documentWith(const std::string& children) {
    // The caller's text is pasted into the Children array as it stands, so several nodes need
    // commas between them.
    return R"({"Content": {"Content": {"ObjectData": {"ctype": "GameLayerObjectData",
              "Name": "root", "Children": [)" +
           children + "]}}}}";
}

// Parse() copies the strings into the document, so the text may go away afterwards. A rapidjson
// document cannot be copied, only moved, so callers keep the returned one and pass its address to
// the readers.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// Only tests that build layers need this fixture. The JsonReads tests below work on a parsed
// document alone.
class ReadingRules : public DocumentFixture {};

TEST(JsonReads, RoundedFloatsKeepTwoDecimalsCutTowardZero) {
    // The value is cut after two decimals: 1.239 gives 1.23 and -3.999 gives -3.99. 0.29 is a
    // trap, since in double arithmetic 0.29 * 100 is 28.999999999999996 and a plain cut would give
    // 0.28. 1e300 is held at the largest float. Strings, booleans and null are not converted and
    // give the default, 9.
    const struct {
        const char* json;
        float expected;
    } cases[] = {
        {"1.239", 1.23f},  {"-0.005", 0.0f}, {"10.4567", 10.45f}, {"-3.999", -3.99f},
        {"0.29", 0.29f},   {"2", 2.0f},      {"-7.5", -7.5f},     {"1e300", 3.4028235e38f},
        {"\"1.5\"", 9.0f}, {"true", 9.0f},   {"null", 9.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const rapidjson::Document doc = parsed(std::string(R"({"v": )") + c.json + "}");
        EXPECT_FLOAT_EQ(Json_getRoundedFloat(&doc, "v", 9.0f), c.expected);
    }
    const rapidjson::Document empty = parsed("{}");
    EXPECT_FLOAT_EQ(Json_getRoundedFloat(&empty, "v", 9.0f), 9.0f);
}

TEST(JsonReads, BooleansAreTrueOnlyForJsonTrue) {
    // The default counts only when the member is missing. A member that is present but not true,
    // such as 1, "true" or null, reads as false even with a default of true, unlike the number and
    // string readers, which fall back to their default.
    const struct {
        const char* json;
        bool whenDefaultTrue;
        bool whenDefaultFalse;
    } cases[] = {
        {R"({"b": true})", true, true},   {R"({"b": false})", false, false},
        {R"({"b": 1})", false, false},    {R"({"b": "true"})", false, false},
        {R"({"b": null})", false, false}, {R"({"b": {}})", false, false},
        {R"({})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const rapidjson::Document doc = parsed(c.json);
        EXPECT_EQ(Json_getBool(&doc, "b", true), c.whenDefaultTrue);
        EXPECT_EQ(Json_getBool(&doc, "b", false), c.whenDefaultFalse);
    }
}

TEST(JsonReads, WrongTypesGiveTheDefault) {
    const rapidjson::Document doc =
        parsed(R"({"i": "12", "f": [1], "s": 5, "big": 1e20, "frac": -2.9, "o": 3})");
    // The text "12" is not converted to a number, so the default comes back.
    EXPECT_EQ(Json_getInt(&doc, "i", 7), 7);
    EXPECT_FLOAT_EQ(Json_getFloat(&doc, "f", 7.0f), 7.0f);
    EXPECT_STREQ(Json_getString(&doc, "s", "none"), "none");
    // Numbers beyond the int range stop at its limit instead of wrapping: 1e20 becomes 2147483647.
    EXPECT_EQ(Json_getInt(&doc, "big", 0), 2147483647);
    // Fractions are cut toward zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(Json_getInt(&doc, "frac", 0), -2);
    // Member o is the number 3. Looking for a member inside something that is not an object gives
    // null, so lookups can be chained.
    EXPECT_EQ(Json_getItem(Json_getItem(&doc, "o"), "x"), nullptr);
    // The document has six members, at 0 to 5, so 6 is the first index past the end.
    EXPECT_EQ(Json_getItemAt(&doc, 6), nullptr);
    EXPECT_EQ(Json_getItemAt(&doc, -1), nullptr);
}

TEST_F(ReadingRules, PositionsAndScalesAreRounded) {
    QelLayerJson* layer = buildText(documentWith(R"(
        {"ctype": "SpriteObjectData", "Name": "s",
         "Position": {"X": 10.4567, "Y": -3.999}, "Scale": {"ScaleX": 1.239, "ScaleY": -0.005},
         "Rotation": 12.345})"));
    engine::Node* sprite = layer->getSubNode("s");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 10.45f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), -3.99f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.23f);
    // A scale of -0.005 is cut to zero, which flattens the sprite: tiny values in a document
    // disappear and do not survive as tiny scales.
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.0f);
    // Rotation follows the same rule as positions: 12.345 is cut to 12.34.
    EXPECT_FLOAT_EQ(sprite->getRotation(), 12.34f);
}

TEST_F(ReadingRules, MissingMembersTakeTheirDefaults) {
    QelLayerJson* layer = buildText(documentWith(R"(
        {"ctype": "SpriteObjectData"},
        {"ctype": "TextObjectData", "Name": "t"},
        {"ctype": "ButtonObjectData", "Name": "b"},
        {"ctype": "LayerObjectData", "Name": "l"})"));
    ASSERT_EQ(layer->getSubNodeCount(), 4);
    // The first node has no Name, yet it is registered, under the empty string, and is one of the
    // four counted above.
    auto* sprite = dynamic_cast<QelSprite*>(layer->getSubNode(""));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTag(), -1);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getRotationSkewX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->getRotationSkewY(), 0.0f);
    EXPECT_EQ(sprite->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(sprite->getUserString(), "");
    EXPECT_EQ(sprite->getAnimationActionTag(), 0);
    EXPECT_FALSE(sprite->isClickAble());
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(sprite->isCascadeColorEnabled());
    EXPECT_TRUE(sprite->isCascadeOpacityEnabled());

    engine::Label* label = layer->getSubLabel("t");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 14.0f);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_TRUE(label->isVisible());

    QelButton* button = layer->getSubButton("b");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_NE(button->getTitleControl(), nullptr);
    // The title label exists even without a title in the document, but stays hidden, so callers
    // can fill it in without creating it.
    EXPECT_FALSE(button->getTitleControl()->isVisible());
    EXPECT_FLOAT_EQ(button->getTitleControl()->getSystemFontSize(), 14.0f);

    QelLayer* inner = layer->getSubLayer("l");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->isClipAreaEnabled());
    EXPECT_FALSE(inner->hasProtectedNode());
    // Without an anchor in the document the layer's position places its lower left corner; the
    // anchor test further down shows the difference.
    EXPECT_TRUE(inner->isIgnoreAnchorPointForPosition());
    // No timeline at all: nothing plays.
    EXPECT_EQ(layer->getActionTimeline(), nullptr);
    // Without a timeline, playing returns null and the duration is 0, so callers need not ask
    // first whether a document has animations.
    EXPECT_EQ(layer->playAnimation("aniIn", true, false, nullptr, nullptr), nullptr);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("aniIn"), 0.0f);
}

TEST_F(ReadingRules, ColoursAreTakenModulo256) {
    // Only the lowest eight bits remain: 300 - 256 = 44, -1 wraps to 255, 1000 - 768 = 232, and
    // both 512 and -256 become 0. Holding values at 0 and 255 would give other colours.
    const struct {
        int r, g, b;
        engine::Color3B expected;
    } cases[] = {
        {256, 300, -1, {0, 44, 255}},
        {255, 0, 128, {255, 0, 128}},
        {512, -256, 1000, {0, 0, 232}},
    };
    for (const auto& c : cases) {
        const std::string colour = "{\"R\": " + std::to_string(c.r) +
                                   ", \"G\": " + std::to_string(c.g) +
                                   ", \"B\": " + std::to_string(c.b) + "}";
        // Alpha wraps in the same way, so 300 gives an opacity of 44. The text node has no Alpha,
        // which is why its text colour is expected with 255.
        QelLayerJson* layer = buildText(documentWith(
            R"({"ctype": "SpriteObjectData", "Name": "s", "Alpha": 300, "CColor": )" + colour +
            R"(}, {"ctype": "TextObjectData", "Name": "t", "CColor": )" + colour + "}"));
        SCOPED_TRACE(colour);
        EXPECT_EQ(layer->getSubNode("s")->getColor(), c.expected);
        EXPECT_EQ(layer->getSubNode("s")->getOpacity(), 44);
        // A text's colour is its text colour; the node itself stays white.
        EXPECT_EQ(layer->getSubLabel("t")->getTextColor(),
                  engine::Color4B(c.expected.r, c.expected.g, c.expected.b, 255));
        EXPECT_EQ(layer->getSubLabel("t")->getColor(), engine::Color3B::WHITE);
    }
}

TEST_F(ReadingRules, CloseSkewsBecomeOneRotation) {
    // When the two skews are nearly equal, Y takes the value of X. Differences of 0.2 and 0.24 are
    // merged, while 0.3 is kept in either direction. The cut to two decimals applies here too,
    // turning -10.009 into -10. A lone Rotation sets both skews.
    const struct {
        const char* skews;
        float x, y;
    } cases[] = {
        {R"("RotationSkewX": 30, "RotationSkewY": 30.2)", 30.0f, 30.0f},
        {R"("RotationSkewX": 30, "RotationSkewY": 30.3)", 30.0f, 30.3f},
        {R"("RotationSkewX": 30, "RotationSkewY": 29.76)", 30.0f, 30.0f},
        {R"("RotationSkewX": 30, "RotationSkewY": 29.7)", 30.0f, 29.7f},
        {R"("RotationSkewX": -10.009, "RotationSkewY": 45)", -10.0f, 45.0f},
        {R"("Rotation": 15)", 15.0f, 15.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skews);
        QelLayerJson* layer = buildText(documentWith(
            std::string(R"({"ctype": "SpriteObjectData", "Name": "s", )") + c.skews + "}"));
        EXPECT_FLOAT_EQ(layer->getSubNode("s")->getRotationSkewX(), c.x);
        EXPECT_FLOAT_EQ(layer->getSubNode("s")->getRotationSkewY(), c.y);
    }
}

TEST_F(ReadingRules, LayersWithAnAnchorPositionByIt) {
    QelLayerJson* layer = build(
        "document game/json/a.json size=768,1363\n"
        "  layer corner size=100,50 pos=200,300\n"
        "  layer centred size=100,50 pos=200,300 anchor=0.5,0.5\n"
        "  sprite picture file=pic/a.png pos=200,300 anchor=0,0\n");
    engine::Node* corner = layer->getSubNode("corner");
    engine::Node* centred = layer->getSubNode("centred");
    // With no anchor given, the position is the lower left corner of the layer's box.
    EXPECT_EQ(corner->getBoundingBox().origin, engine::Vec2(200.0f, 300.0f));
    // An anchor of 0.5,0.5 moves the box back by half its size: 200 - 50 = 150 and 300 - 25 = 275.
    EXPECT_EQ(centred->getBoundingBox().origin, engine::Vec2(150.0f, 275.0f));
    EXPECT_EQ(layer->getSubNode("picture")->getBoundingBox().origin, engine::Vec2(200.0f, 300.0f));
}

TEST_F(ReadingRules, ACallbackNameMakesANodeClickable) {
    // The panel's callback has nothing after the equals sign and the panel still becomes
    // clickable.
    QelLayerJson* layer = build(
        "document game/json/a.json size=768,1363\n"
        "  sprite plain file=pic/b.png pos=100,100\n"
        "  sprite wired file=pic/b.png pos=300,300 callback=onTap\n"
        "  layer panel size=60,40 pos=500,500 callback=\n");
    QelBase* plain = layer->getSubBase("plain");
    QelBase* wired = layer->getSubBase("wired");
    QelBase* panel = layer->getSubBase("panel");
    EXPECT_FALSE(plain->isClickAble());
    // Both kinds of node get the same wiring: they swallow touches and show neither click effect
    // nor effect colour until code asks for it.
    for (QelBase* base : {wired, panel}) {
        EXPECT_TRUE(base->isClickAble());
        EXPECT_TRUE(base->isTouchSwallowsTouches());
        EXPECT_FALSE(base->getClickEffect());
        EXPECT_FALSE(base->getEffectColorEnabled());
        EXPECT_TRUE(base->hasCustomizeTouchRect());
    }
    // The touch area starts at the node's own origin and has its size: 20 by 20 from the picture,
    // 60 by 40 from the panel's size.
    EXPECT_EQ(wired->getCustomizeTouchRect(), engine::Rect(0.0f, 0.0f, 20.0f, 20.0f));
    EXPECT_EQ(panel->getCustomizeTouchRect(), engine::Rect(0.0f, 0.0f, 60.0f, 40.0f));

    int clicks = 0;
    // The document only makes the node clickable; what a click does is attached here by name. A
    // null result would mean that the node was not found or is no toolkit node.
    ASSERT_NE(layer->setSubNodeOnClick(
                  "wired", [&](engine::Node*, QelTouchEvent*) { ++clicks; }, 0, 0, true),
              nullptr);
    // The first tap lands on wired, the second on plain, which has no callback and must not add to
    // the count.
    harness.tap(300, 300);
    harness.tap(100, 100);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
