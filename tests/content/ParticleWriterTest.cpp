// Particle sources: shorthands, presets, refusals, and the written property list.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <stdexcept>

#include "tests/content/ContentPaths.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/particlewriter/ParticlePlistWriter.h"
#include "tools/particlewriter/ParticleSource.h"

using content::ParticleSource;

namespace {

// Reads particle recipes from text, checks the numbers and texture each effect ends up with, and
// then checks the property list written from one of them. read() parses the text and resolves
// colour names through the house palette, which is loaded on the first call and kept for later
// ones. Effects come back as entries in recipe order, and the writer test feeds such an entry to
// the plist writer and parses the result again.
std::vector<ParticleSource::Entry> read(const std::string& text) {
    static const content::Palette palette =
        content::Palette::load(sourceDir() + "/assets/style/palette.txt");
    return ParticleSource::read(content::RecipeTree::parseText(text, "test"), palette);
}

}  // namespace

TEST(ParticleSource, ExpandsShorthandsIntoDesignerKeys) {
    const auto entries = read(
        "effect particles/a.plist\n"
        "  texture tex_star.png\n"
        "  startColor gold 0.5\n"
        "  finishColorVariance 0.1 0.2 0.3 0.4\n"
        "  gravity 10 -20\n"
        "  emitterType radius\n"
        "  blend additive\n"
        "  maxRadius 120\n");
    ASSERT_EQ(entries.size(), 1u);
    const auto& numbers = entries[0].effect.numbers();
    // One colour line becomes a key per channel: the palette gives red, green and blue, and the
    // trailing 0.5 becomes the alpha.
    EXPECT_DOUBLE_EQ(numbers.at("startColorRed"), 1.0);
    EXPECT_NEAR(numbers.at("startColorGreen"), 0xd1 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(numbers.at("startColorAlpha"), 0.5);
    // Four plain numbers are taken as red, green, blue and alpha, so the third one lands in Blue.
    EXPECT_DOUBLE_EQ(numbers.at("finishColorVarianceBlue"), 0.3);
    EXPECT_DOUBLE_EQ(numbers.at("gravityx"), 10);
    EXPECT_DOUBLE_EQ(numbers.at("gravityy"), -20);
    // Words are stored as numbers too: radius becomes 1, and the single word additive sets both
    // blend keys.
    EXPECT_DOUBLE_EQ(numbers.at("emitterType"), 1);
    EXPECT_DOUBLE_EQ(numbers.at("blendFuncSource"), 1);
    EXPECT_DOUBLE_EQ(numbers.at("blendFuncDestination"), 1);
    EXPECT_DOUBLE_EQ(numbers.at("maxRadius"), 120);
    EXPECT_EQ(entries[0].effect.texture(), "tex_star.png");
}

TEST(ParticleSource, EffectsStartFromTheirPresetAndOverrideIt) {
    const auto entries = read(
        "preset burst\n"
        "  duration 0.3\n"
        "  speed 200\n"
        "effect a.plist from=burst\n"
        "  texture t.png\n"
        "  speed 50\n"
        "effect b.plist\n"
        "  texture t.png\n");
    // The preset is not an entry itself; only the two effects are counted.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_DOUBLE_EQ(entries[0].effect.numbers().at("duration"), 0.3);
    // The effect's own 50 wins over the preset's 200, while the duration it does not mention stays
    // at the preset's 0.3.
    EXPECT_DOUBLE_EQ(entries[0].effect.numbers().at("speed"), 50);
    // An effect without from= gets the general default of -1, even though a preset stands above it
    // in the same text.
    EXPECT_DOUBLE_EQ(entries[1].effect.numbers().at("duration"), -1);
}

TEST(ParticleSource, RefusesMistakes) {
    // Apart from the one mistake each text is complete; a texture is given wherever its absence is
    // not the point. Misspelt keys must be refused, because ignoring one would leave the default
    // in place unnoticed.
    const char* bad[] = {
        "effect a.plist\n  texture t.png\n  sped 10\n",             // misspelt key
        "effect a.plist\n  speed 10\n",                             // no texture
        "effect a.plist from=nothing\n  texture t.png\n",           // unknown preset
        "effect a.plist\n  texture t.png\n  emitterType spiral\n",  // unknown type
        "effect a.plist\n  texture t.png\n  startColor mauve 1\n",  // unknown colour
        "effect a.plist\n  texture t.png\n  speed fast\n",          // not a number
        "particle a.plist\n  texture t.png\n",                      // unknown entry
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(read(text), std::runtime_error);
    }
}

TEST(ParticlePlistWriter, WritesSortedKeysWithTypedValues) {
    // The characters <, & and > in the texture name would break the XML if the writer did not
    // escape them.
    const auto entries = read("effect a.plist\n  texture tex_<&>.png\n  duration 0.25\n");
    const std::string xml = content::ParticlePlistWriter::write(entries[0].effect, "a");
    tinyxml2::XMLDocument document;
    // Must stop here on failure, since the next line follows element pointers that would be null.
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    const auto* dict = document.FirstChildElement("plist")->FirstChildElement("dict");
    std::string previous;
    std::map<std::string, std::pair<std::string, std::string>> values;
    // Keys and values are siblings in one flat list: the loop steps from key to key, and the
    // element right after a key is its value.
    for (const auto* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // Strictly ascending order also rules out duplicate keys. The first key is compared with
        // the empty string, so it only has to be non-empty.
        EXPECT_LT(previous, key->GetText());
        previous = key->GetText();
        const auto* value = key->NextSiblingElement();
        // GetText() returns null for an element without text, which std::string cannot be built
        // from.
        values[previous] = {value->Name(), value->GetText() ? value->GetText() : ""};
    }
    // The two extra keys are textureFileName and configName, which are not among the numbers. This
    // has to come before the lookups below, because operator[] on a map adds any key it does not
    // find.
    EXPECT_EQ(values.size(), entries[0].effect.numbers().size() + 2);
    EXPECT_EQ(values["duration"], (std::pair<std::string, std::string>{"real", "0.25"}));
    EXPECT_EQ(values["blendFuncSource"], (std::pair<std::string, std::string>{"integer", "1"}));
    // Parsing turns the escapes back, so the name must return exactly as it was given.
    EXPECT_EQ(values["textureFileName"],
              (std::pair<std::string, std::string>{"string", "tex_<&>.png"}));
    EXPECT_EQ(values["configName"].second, "a");
}
