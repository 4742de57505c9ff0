/*
 * Translates the settings of a layout line into JSON members of a node. For each setting, apply
 * looks up the rule with that name in a static table; the rule parses the text with the shared
 * helpers and stores the result through set or remove. Rules hold no state of their own and get
 * everything from the Setting, including the node kind, which decides the target key for a few
 * names. A bad value or unknown name ends in the line's fail, so the message can name the layout
 * line. Keys are stored by reference and must be string literals, while texts from the layout are
 * copied into the document's allocator.
 */
#include "tools/docwriter/NodeAttributes.h"

#include <cmath>
#include <sstream>

namespace content {

namespace {

using rapidjson::StringRef;
using rapidjson::Value;
using Rule = void (*)(const NodeAttributes&, const NodeAttributes::Setting&);

// Despite the name it reads as many numbers as count asks for: 1 for a rotation, 2 for a point, 4
// for scale9.
std::vector<double> pairOf(const NodeAttributes::Setting& s, size_t count) {
    return NodeAttributes::numbers(s.line, s.key, s.value, count);
}

int wholeOf(const NodeAttributes::Setting& s) {
    return NodeAttributes::wholeNumber(s.line, s.key, s.value);
}

// Both numbers must be free of fractions before the casts, which would otherwise cut them off:
// 2,-3 passes and 2.5,0 is refused.
std::pair<int, int> wholePairOf(const NodeAttributes::Setting& s) {
    const auto n = pairOf(s, 2);
    for (double number : n) {
        if (number != std::floor(number)) s.line.fail(s.key + " takes whole numbers");
    }
    return {static_cast<int>(n[0]), static_cast<int>(n[1])};
}

bool flagOf(const NodeAttributes::Setting& s) {
    return NodeAttributes::flag(s.line, s.key, s.value);
}

// The axis names are parameters because the editor's keys differ: positions and sizes use X and Y,
// while scale, anchor and colour vector use ScaleX and ScaleY. All three names are kept by pointer
// in the node, so pass literals.
void setPoint(const NodeAttributes& a, const NodeAttributes::Setting& s, const char* key,
              const char* x, const char* y) {
    const auto n = pairOf(s, 2);
    a.set(s.node, key, a.pointObject(x, y, {n[0], n[1]}));
}

// Two colours separated by a comma, for gradients.
std::pair<std::string, std::string> colourPair(const NodeAttributes::Setting& s) {
    // Exactly one comma is accepted: "pink,cream" splits into pink and cream, while "pink" and
    // "pink,cream,red" are both refused. The halves are not checked here; colourObject does that
    // when the gradient rule uses them.
    const size_t comma = s.value.find(',');
    if (comma == std::string::npos || s.value.find(',', comma + 1) != std::string::npos) {
        s.line.fail(s.key + " takes two colours: FIRST,END");
    }
    return {s.value.substr(0, comma), s.value.substr(comma + 1)};
}

// The table is built on the first call and then shared. Its lambdas capture nothing, which is what
// lets them convert to the plain function pointers of Rule. A new setting needs just an entry
// here: apply and settingNames both read this table.
const std::vector<std::pair<const char*, Rule>>& rules() {
    using A = NodeAttributes;
    using S = NodeAttributes::Setting;
    static const std::vector<std::pair<const char*, Rule>> table = {
        {"pos", [](const A& a, const S& s) { setPoint(a, s, "Position", "X", "Y"); }},
        {"scale", [](const A& a, const S& s) { setPoint(a, s, "Scale", "ScaleX", "ScaleY"); }},
        {"anchor",
         [](const A& a, const S& s) { setPoint(a, s, "AnchorPoint", "ScaleX", "ScaleY"); }},
        {"size", [](const A& a, const S& s) { setPoint(a, s, "Size", "X", "Y"); }},
        {"skew",
         [](const A& a, const S& s) {
             // Writes two of the three keys that the rotation rule also writes, so if a line has
             // both settings, the one applied last decides the skew.
             const auto n = pairOf(s, 2);
             a.set(s.node, "RotationSkewX", Value(n[0]));
             a.set(s.node, "RotationSkewY", Value(n[1]));
         }},
        {"rotation",
         [](const A& a, const S& s) {
             const double degrees = pairOf(s, 1)[0];
             // A plain rotation is stored as equal skew on both axes as well: rotation=30 puts 30
             // in all three keys.
             for (const char* key : {"Rotation", "RotationSkewX", "RotationSkewY"}) {
                 a.set(s.node, key, Value(degrees));
             }
         }},
        {"file",
         [](const A& a, const S& s) {
             // Buttons have a separate image for each state, so their plain file is the normal
             // one; pressed and disabled have their own settings.
             a.set(s.node, s.kind == "button" ? "NormalFileData" : "FileData",
                   a.fileObject(s.value));
         }},
        {"pressed",
         [](const A& a, const S& s) { a.set(s.node, "PressedFileData", a.fileObject(s.value)); }},
        {"disabled",
         [](const A& a, const S& s) { a.set(s.node, "DisabledFileData", a.fileObject(s.value)); }},
        {"json", [](const A& a, const S& s) { a.set(s.node, "JsonFile", a.fileObject(s.value)); }},
        {"font",
         [](const A& a, const S& s) {
             a.set(s.node, s.kind == "bmtext" ? "LabelBMFontFile_CNB" : "FontResource",
                   a.fileObject(s.value));
         }},
        {"tag", [](const A& a, const S& s) { a.set(s.node, "Tag", Value(wholeOf(s))); }},
        {"actiontag",
         [](const A& a, const S& s) { a.set(s.node, "ActionTag", Value(wholeOf(s))); }},
        {"alpha", [](const A& a, const S& s) { a.set(s.node, "Alpha", Value(wholeOf(s))); }},
        {"colour",
         [](const A& a, const S& s) { a.set(s.node, "CColor", a.colourObject(s.value, s.line)); }},
        {"visible",
         [](const A& a, const S& s) { a.set(s.node, "VisibleForFrame", Value(flagOf(s))); }},
        {"userdata", [](const A& a, const S& s) { a.set(s.node, "UserData", a.text(s.value)); }},
        {"callback",
         [](const A& a, const S& s) {
             // Naming a callback also sets its type to a click, so a layout line never has to give
             // the type.
             a.set(s.node, "CallBackName", a.text(s.value));
             a.set(s.node, "CallBackType", Value("Click"));
         }},
        {"text",
         [](const A& a, const S& s) {
             a.set(s.node, s.kind == "button" ? "ButtonText" : "LabelText", a.text(s.value));
         }},
        {"fontsize", [](const A& a, const S& s) { a.set(s.node, "FontSize", Value(wholeOf(s))); }},
        {"textcolour",
         [](const A& a, const S& s) {
             a.set(s.node, "TextColor", a.colourObject(s.value, s.line));
         }},
        {"halign",
         [](const A& a, const S& s) {
             const char* word =
                 A::choice(s.line, s.key, s.value,
                           {{"left", ""}, {"center", "HT_Center"}, {"right", "HT_Right"}});
             // Left is expressed by the absence of the key, so the rule takes the key out instead
             // of writing an empty word.
             if (*word == '\0') {
                 a.remove(s.node, "HorizontalAlignmentType");
             } else {
                 a.set(s.node, "HorizontalAlignmentType", Value(StringRef(word)));
             }
         }},
        {"valign",
         [](const A& a, const S& s) {
             const char* word =
                 A::choice(s.line, s.key, s.value,
                           {{"top", ""}, {"center", "VT_Center"}, {"bottom", "VT_Bottom"}});
             // Same scheme as the horizontal case, with top as the alignment that has no key.
             if (*word == '\0') {
                 a.remove(s.node, "VerticalAlignmentType");
             } else {
                 a.set(s.node, "VerticalAlignmentType", Value(StringRef(word)));
             }
         }},
        {"customsize",
         [](const A& a, const S& s) { a.set(s.node, "IsCustomSize", Value(flagOf(s))); }},
        {"outline",
         [](const A& a, const S& s) {
             // Giving a colour is what switches the outline on; outlinesize alone leaves the
             // enabled key untouched.
             a.set(s.node, "OutlineEnabled", Value(true));
             a.set(s.node, "OutlineColor", a.colourObject(s.value, s.line));
         }},
        {"outlinesize",
         [](const A& a, const S& s) { a.set(s.node, "OutlineSize", Value(wholeOf(s))); }},
        {"shadow",
         [](const A& a, const S& s) {
             // As with the outline, the colour enables the shadow, and shadowoffset only moves it.
             a.set(s.node, "ShadowEnabled", Value(true));
             a.set(s.node, "ShadowColor", a.colourObject(s.value, s.line));
         }},
        {"shadowoffset",
         [](const A& a, const S& s) {
             const auto [x, y] = wholePairOf(s);
             a.set(s.node, "ShadowOffsetX", Value(x));
             a.set(s.node, "ShadowOffsetY", Value(y));
         }},
        {"clip", [](const A& a, const S& s) { a.set(s.node, "ClipAble", Value(flagOf(s))); }},
        {"background",
         [](const A& a, const S& s) {
             // The index selects the fill: 1 for a single colour here, 2 for a gradient below.
             // Both rules write the same key, so the one applied last picks the fill.
             a.set(s.node, "ComboBoxIndex", Value(1));
             a.set(s.node, "SingleColor", a.colourObject(s.value, s.line));
         }},
        {"gradient",
         [](const A& a, const S& s) {
             // Splitting comes first, so a malformed pair is refused before the node is touched.
             const auto [first, end] = colourPair(s);
             a.set(s.node, "ComboBoxIndex", Value(2));
             a.set(s.node, "FirstColor", a.colourObject(first, s.line));
             a.set(s.node, "EndColor", a.colourObject(end, s.line));
         }},
        {"colourvector",
         [](const A& a, const S& s) { setPoint(a, s, "ColorVector", "ScaleX", "ScaleY"); }},
        {"backalpha",
         [](const A& a, const S& s) { a.set(s.node, "BackColorAlpha", Value(wholeOf(s))); }},
        {"direction",
         [](const A& a, const S& s) {
             const char* word = A::choice(s.line, s.key, s.value,
                                          {{"vertical", "Vertical"}, {"horizontal", "Horizontal"}});
             // The same two words go under a different key for scroll nodes than for the other
             // kinds.
             a.set(s.node, s.kind == "scroll" ? "ScrollDirectionType" : "DirectionType",
                   Value(StringRef(word)));
         }},
        {"scale9",
         [](const A& a, const S& s) {
             // The order is origin x, origin y, width, height: scale9=10,12,40,30 gives an origin
             // of 10,12 and an area of 40 by 30. Giving the area also enables the nine-part
             // scaling.
             const auto n = pairOf(s, 4);
             a.set(s.node, "Scale9Enable", Value(true));
             a.set(s.node, "Scale9OriginX", Value(n[0]));
             a.set(s.node, "Scale9OriginY", Value(n[1]));
             a.set(s.node, "Scale9Width", Value(n[2]));
             a.set(s.node, "Scale9Height", Value(n[3]));
         }},
        {"blend",
         [](const A& a, const S& s) {
             const auto [source, destination] = wholePairOf(s);
             // The pair is stored as a nested object, so blend=1,771 becomes Src 1 and Dst 771.
             // The move is required because a RapidJSON value cannot be copied implicitly.
             Value blend(rapidjson::kObjectType);
             a.set(blend, "Src", Value(source));
             a.set(blend, "Dst", Value(destination));
             a.set(s.node, "BlendFunc", std::move(blend));
         }},
        {"flipx", [](const A& a, const S& s) { a.set(s.node, "FlipX", Value(flagOf(s))); }},
        {"flipy", [](const A& a, const S& s) { a.set(s.node, "FlipY", Value(flagOf(s))); }},
        {"editoronly",
         [](const A& a, const S& s) { a.set(s.node, "EditorOnly", Value(flagOf(s))); }},
        {"layoutonly",
         [](const A& a, const S& s) { a.set(s.node, "LayoutOnly", Value(flagOf(s))); }},
        {"skin", [](const A& a, const S& s) { a.set(s.node, "Skin", a.text(s.value)); }},
        {"animation", [](const A& a, const S& s) { a.set(s.node, "Animation", a.text(s.value)); }},
        {"loop", [](const A& a, const S& s) { a.set(s.node, "Loop", Value(flagOf(s))); }},
        {"autoplay", [](const A& a, const S& s) { a.set(s.node, "AutoPlay", Value(flagOf(s))); }},
        {"enabled",
         [](const A& a, const S& s) { a.set(s.node, "DisplayState", Value(flagOf(s))); }},
    };
    return table;
}

}  // namespace

// Keeps references, so the palette and the document that owns the allocator must outlive this
// object. Values made here belong to that allocator and should go into the same document.
NodeAttributes::NodeAttributes(const Palette& palette,
                               rapidjson::Document::AllocatorType& allocator)
    : palette_(palette), allocator_(allocator) {}

std::vector<std::string> NodeAttributes::settingNames() {
    std::vector<std::string> names;
    for (const auto& [name, rule] : rules()) names.emplace_back(name);
    return names;
}

// Splits at commas and parses each item, passing the line's place and the key along for the error
// text. The count must match exactly: with count 2, "384,681.5" gives two numbers, while "384" is
// refused. An empty value yields no items and so fails for a count of 1 or more.
std::vector<double> NodeAttributes::numbers(const RecipeLine& line, const std::string& key,
                                            const std::string& value, size_t count) {
    std::vector<double> numbers;
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ',')) {
        numbers.push_back(parseNumber(item, line.place() + " (" + key + ")"));
    }
    if (numbers.size() != count) {
        line.fail(key + "='" + value + "' should have " + std::to_string(count) + " numbers");
    }
    return numbers;
}

int NodeAttributes::wholeNumber(const RecipeLine& line, const std::string& key,
                                const std::string& value) {
    const double number = numbers(line, key, value, 1)[0];
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. The two tests also cover the special values: NaN never equals its own floor, and
    // infinity fails the size test. The limit is symmetric, so -2147483648 is refused too.
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0) {
        line.fail(key + " takes a whole number, not '" + value + "'");
    }
    return static_cast<int>(number);
}

bool NodeAttributes::flag(const RecipeLine& line, const std::string& key,
                          const std::string& value) {
    // The spelling must match exactly; "True", "1" and "yes" are refused.
    if (value != "true" && value != "false") {
        line.fail(key + " is true or false, not '" + value + "'");
    }
    return value == "true";
}

// The pointer returned is the one the caller put in the list. It stays valid after a temporary
// list is gone as long as the words are literals, as they are in the rules. Unmatched words are
// gathered on the way so the error can list the choices, for example "left, center, right".
const char* NodeAttributes::choice(
    const RecipeLine& line, const std::string& key, const std::string& value,
    const std::vector<std::pair<const char*, const char*>>& choices) {
    std::string known;
    for (const auto& [word, editorWord] : choices) {
        if (value == word) return editorWord;
        known += (known.empty() ? "" : ", ") + std::string(word);
    }
    // Nothing is returned after this call, so the function depends on fail not coming back.
    line.fail(key + " is one of " + known + ", not '" + value + "'");
}

Value NodeAttributes::fileObject(const std::string& path) const {
    Value file(rapidjson::kObjectType);
    file.AddMember("Type", "Normal", allocator_);
    file.AddMember("Path", Value(path.c_str(), allocator_), allocator_);
    file.AddMember("Plist", "", allocator_);
    return file;
}

// The mirror image of fileObject: the frame name goes into Plist and Path stays empty.
Value NodeAttributes::plistObject(const std::string& frameName) const {
    Value file(rapidjson::kObjectType);
    file.AddMember("Type", "PlistSubImage", allocator_);
    file.AddMember("Path", "", allocator_);
    file.AddMember("Plist", Value(frameName.c_str(), allocator_), allocator_);
    return file;
}

Value NodeAttributes::colourObject(const std::string& nameOrHex, const RecipeLine& line) const {
    Colour colour;
    // A palette error knows nothing about the layout, so it is caught and raised again through the
    // line.
    try {
        colour = palette_.colour(nameOrHex);
    } catch (const std::runtime_error& error) {
        line.fail(error.what());
    }
    Value object(rapidjson::kObjectType);
    // The object is always opaque; transparency has its own settings, alpha and backalpha.
    // Channels are scaled by 255 and rounded, not cut off, so 0.5 becomes 127.5 and is stored as
    // 128.
    object.AddMember("A", 255, allocator_);
    object.AddMember("R", static_cast<int>(std::lround(colour.r * 255)), allocator_);
    object.AddMember("G", static_cast<int>(std::lround(colour.g * 255)), allocator_);
    object.AddMember("B", static_cast<int>(std::lround(colour.b * 255)), allocator_);
    return object;
}

Value NodeAttributes::pointObject(const char* x, const char* y,
                                  std::pair<double, double> value) const {
    Value object(rapidjson::kObjectType);
    object.AddMember(StringRef(x), value.first, allocator_);
    object.AddMember(StringRef(y), value.second, allocator_);
    return object;
}

Value NodeAttributes::text(const std::string& value) const {
    return Value(value.c_str(), allocator_);
}

// Adding a member in RapidJSON does not look for an existing one, so without the test a setting
// that overrides a default would leave the key in the object twice. Both branches move the value
// in. The key itself is not copied and must live as long as the document.
void NodeAttributes::set(Value& node, const char* key, Value value) const {
    if (node.HasMember(key)) {
        node[key] = value;
    } else {
        node.AddMember(StringRef(key), value, allocator_);
    }
}

// An absent key is no error. Removal may move the last member into the gap, so the order of the
// members can change.
void NodeAttributes::remove(Value& node, const char* key) const {
    node.RemoveMember(key);
}

// Settings are applied one by one to a node that may already hold defaults, and a later one can
// overwrite keys of an earlier one. The kind does not limit which settings are accepted; it is
// passed on for the rules that choose a key by it.
void NodeAttributes::apply(const std::string& kind, const RecipeLine& line, Value& node) const {
    for (const auto& [key, value] : line.settings()) {
        bool known = false;
        for (const auto& [name, rule] : rules()) {
            if (key == name) {
                // The Setting holds nothing but references, valid for this call, so a rule must
                // not keep it.
                rule(*this, Setting{kind, line, key, value, node});
                known = true;
                break;
            }
        }
        if (!known) line.fail("unknown node setting '" + key + "'");
    }
}

}  // namespace content
