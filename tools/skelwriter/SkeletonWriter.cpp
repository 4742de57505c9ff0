/*
 * Turns one parsed rig into skeleton JSON, atlas text and PNG page bytes. A first pass over the
 * recipe lines builds bones and slots at once but only records regions, attachments and
 * animations, since places on the page are known only after all the sizes are gathered. The
 * pictures are then packed together, painted one by one and copied onto the page, and the
 * attachments are grouped into skins. Attachments refer to regions by index, and the packer's
 * sizes and places run parallel to that vector, so its order must stay fixed. The recorded
 * pointers lead into the recipe tree, which must stay unchanged meanwhile.
 */
#include "tools/skelwriter/SkeletonWriter.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <memory>
#include <set>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/PicturePainter.h"
#include "tools/skelwriter/AtlasPacker.h"
#include "tools/skelwriter/SkeletonAnimations.h"

namespace content {

using rapidjson::Value;

namespace {

const int kPadding = 2;

// One picture on the page; several attachments (one per slot) may show it.
struct Region {
    // Borrowed from the recipe tree: the line that first named the picture, whose children are its
    // drawing steps.
    const RecipeNode* source;
    std::string name;
    int width;
    int height;
    // Left at its default until write() has packed the page; atlasText reads it after that.
    AtlasPacker::Place place;
};

// One region line with its picture resolved. The region is an index, not a pointer, because the
// regions vector still grows while attachments are recorded and growth can move its elements.
struct Attachment {
    const RecipeLine* line;
    std::string slot;
    size_t region;
    std::string skin;
};

// Every name an animation or slot refers to must be declared above it.
void requireKnown(const std::set<std::string>& names, const std::string& name,
                  const RecipeLine& line, const char* what) {
    if (names.count(name) == 0) {
        line.fail(std::string("no ") + what + " named '" + name + "' declared above");
    }
}

// Writes only what differs from zero position and unit scale: pos=0,60 gives just "y": 60.
// Rotation is written whenever the recipe has it, even as 0. Bones and attachments both come
// through here, so a change affects the two alike.
void addTransform(Value& object, const RecipeLine& line,
                  rapidjson::Document::AllocatorType& allocator) {
    const auto [x, y] = line.pair("pos", {0, 0});
    if (x != 0) object.AddMember("x", x, allocator);
    if (y != 0) object.AddMember("y", y, allocator);
    if (line.has("rotation")) object.AddMember("rotation", line.number("rotation"), allocator);
    const auto [sx, sy] = line.pair("scale", {1, 1});
    if (sx != 1) object.AddMember("scaleX", sx, allocator);
    if (sy != 1) object.AddMember("scaleY", sy, allocator);
}

// Needs the final places, so it runs after the painting loop has filled them in. Pictures are
// neither turned nor trimmed on the page, which is why orig repeats size and the offset is 0.
std::string atlasText(const std::string& pageName, const AtlasPacker::Result& packed,
                      const std::vector<Region>& regions) {
    std::string text = "\n" + pageName + "\n";
    char line[160];
    std::snprintf(line, sizeof line,
                  "size: %d,%d\nformat: RGBA8888\nfilter: Linear,Linear\n"
                  "repeat: none\n",
                  packed.pageWidth, packed.pageHeight);
    text += line;
    for (const Region& region : regions) {
        std::snprintf(line, sizeof line,
                      "%s\n  rotate: false\n  xy: %d, %d\n  size: %d, %d\n  orig: %d, %d\n"
                      "  offset: 0, 0\n  index: -1\n",
                      region.name.c_str(), region.place.x, region.place.y, region.width,
                      region.height, region.width, region.height);
        text += line;
    }
    return text;
}

// Puts a line back into text for hashing: its word, the positional words, then the settings as
// key=value in the order settings() yields them. Changing this format changes the hash of a
// skeleton whose recipe is the same.
std::string describe(const RecipeLine& line) {
    std::string text = line.word();
    for (const std::string& word : line.positional()) {
        text += " " + word;
    }
    for (const auto& [key, value] : line.settings()) {
        text += " " + key + "=" + value;
    }
    return text + "\n";
}

// 32-bit FNV-1a: xor the byte in first, then multiply, with unsigned overflow wrapping as
// intended. Reading through unsigned char keeps bytes above 127 from being sign-extended into the
// upper bits. Empty text answers the starting value.
uint32_t fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// The page region an attachment shows: its "path" (or its own name). The first attachment
// of a picture paints it; later ones with no drawing steps of their own reuse it.
size_t regionFor(const RecipeNode& source, std::vector<Region>& regions) {
    const RecipeLine& line = source.line;
    const std::string name = line.text("path", line.positionalAt(0));
    const auto [w, h] = line.pair("size");
    for (size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].name == name) {
            // The page holds one picture per name, so a repeated name may only point back to it.
            // Sizes are compared after the cast to int, the form in which they are stored.
            if (!source.children.empty() || regions[i].width != static_cast<int>(w) ||
                regions[i].height != static_cast<int>(h)) {
                line.fail("picture '" + name +
                          "' is already drawn above; reuse it with the "
                          "same size and no drawing steps");
            }
            return i;
        }
    }
    regions.push_back({&source, name, static_cast<int>(w), static_cast<int>(h), {}});
    return regions.size() - 1;
}

}  // namespace

SkeletonWriter::Files SkeletonWriter::write(const RecipeNode& entry,
                                            const std::string& pageName) const {
    rapidjson::Document document(rapidjson::kObjectType);
    // All JSON values here draw memory from this allocator and cannot outlive the document. Names
    // are copied into it through Value(text, allocator), as their strings may be temporaries;
    // literal keys are merely referenced.
    auto& allocator = document.GetAllocator();
    Value bones(rapidjson::kArrayType);
    Value slots(rapidjson::kArrayType);
    std::set<std::string> boneNames;
    std::set<std::string> slotNames;
    std::vector<Region> regions;
    std::vector<Attachment> attachments;
    std::vector<const RecipeNode*> animations;
    std::string source;

    for (const RecipeNode& child : entry.children) {
        const RecipeLine& line = child.line;
        source += describe(line);
        const std::string name = line.positionalAt(0);
        if (line.word() == "bone") {
            Value bone(rapidjson::kObjectType);
            bone.AddMember("name", Value(name.c_str(), allocator), allocator);
            // The parent must already be listed, and a later bone without one is refused, so
            // parents come before children and there is exactly one root. The name is inserted at
            // the end of this branch, so a bone cannot name itself as parent.
            if (line.has("parent")) {
                requireKnown(boneNames, line.text("parent"), line, "bone");
                bone.AddMember("parent", Value(line.text("parent").c_str(), allocator), allocator);
            } else if (!boneNames.empty()) {
                line.fail("only the first bone may have no parent");
            }
            if (line.has("length")) bone.AddMember("length", line.number("length"), allocator);
            addTransform(bone, line, allocator);
            // PushBack and AddMember move a rapidjson value and leave the source null, so the bone
            // must be complete by now.
            bones.PushBack(bone, allocator);
            boneNames.insert(name);
        } else if (line.word() == "slot") {
            requireKnown(boneNames, line.text("bone"), line, "bone");
            Value slot(rapidjson::kObjectType);
            slot.AddMember("name", Value(name.c_str(), allocator), allocator);
            slot.AddMember("bone", Value(line.text("bone").c_str(), allocator), allocator);
            if (line.has("colour")) {
                slot.AddMember("color", Value(line.text("colour").c_str(), allocator), allocator);
            }
            // The attachment name is not looked up here: region lines must follow the slot they
            // hang on, so it cannot be known yet.
            if (line.has("attachment")) {
                slot.AddMember("attachment", Value(line.text("attachment").c_str(), allocator),
                               allocator);
            }
            slots.PushBack(slot, allocator);
            slotNames.insert(name);
        } else if (line.word() == "region") {
            requireKnown(slotNames, line.text("slot"), line, "slot");
            attachments.push_back({&line, line.text("slot"), regionFor(child, regions),
                                   line.text("skin", "default")});
        } else if (line.word() == "animation") {
            // Keys of type attachment and color address slots, the others address bones. Checking
            // now, against the names gathered so far, reports a bad name on its own line and means
            // an animation must follow what it moves.
            for (const RecipeNode& key : child.children) {
                requireKnown(key.line.word() == "attachment" || key.line.word() == "color"
                                 ? slotNames
                                 : boneNames,
                             key.line.positionalAt(0), key.line, "bone or slot");
            }
            animations.push_back(&child);
        } else {
            line.fail("a rig holds bone, slot, region and animation lines");
        }
    }
    if (boneNames.empty() || regions.empty()) {
        entry.line.fail("a skeleton needs at least one bone and one region");
    }

    std::vector<std::pair<int, int>> sizes;
    for (const Region& region : regions) {
        sizes.push_back({region.width, region.height});
    }
    // Places are read back by the index of the size they belong to.
    const AtlasPacker::Result packed = AtlasPacker::pack(sizes, kPadding);
    Canvas page(packed.pageWidth, packed.pageHeight);
    for (size_t i = 0; i < regions.size(); ++i) {
        Region& region = regions[i];
        region.place = packed.places[i];
        // A canvas of its own lets the steps draw from the picture's own corner and cuts off
        // whatever runs past its edges, so it cannot spill onto a neighbour on the page.
        Canvas picture(region.width, region.height);
        PicturePainter painter(picture, palette_, text_, false);
        for (const RecipeNode& step : region.source->children) {
            painter.paintStep(step);
        }
        // The offset puts the picture's corner at its packed place. Outside the surface the source
        // is transparent, so painting the whole page leaves earlier pictures intact.
        cairo_set_source_surface(page.context(), picture.surface(), region.place.x, region.place.y);
        cairo_paint(page.context());
    }
    // Skins in the order they first appear, the default one first.
    std::vector<std::string> skinNames{"default"};
    // Runs parallel to skinNames. The default skin is entered up front, so it is at index 0 and
    // gets written even if no region uses it.
    std::vector<Value> skinAttachments;
    skinAttachments.emplace_back(rapidjson::kObjectType);
    for (const Attachment& use : attachments) {
        size_t skin = 0;
        while (skin < skinNames.size() && skinNames[skin] != use.skin) ++skin;
        // The search ran off the end, so this skin is new: with only "default" known, "002" stops
        // at 1, equal to the size, and is appended at index 1.
        if (skin == skinNames.size()) {
            skinNames.push_back(use.skin);
            skinAttachments.emplace_back(rapidjson::kObjectType);
        }
        // Taken after the possible emplace_back above, which may move the vector's elements and
        // would leave an earlier reference dangling.
        Value& inSkin = skinAttachments[skin];
        const Region& region = regions[use.region];
        const std::string name = use.line->positionalAt(0);
        Value attachment(rapidjson::kObjectType);
        // A path is needed only where the picture's name differs: attachment hair with
        // path=hair002 gets one, while body showing picture body does not.
        if (region.name != name) {
            attachment.AddMember("path", Value(region.name.c_str(), allocator), allocator);
        }
        addTransform(attachment, *use.line, allocator);
        attachment.AddMember("width", region.width, allocator);
        attachment.AddMember("height", region.height, allocator);
        // Several attachments may share a slot within a skin. AddMember does not look for an
        // existing key, so without this test a second one would add a duplicate slot object.
        if (!inSkin.HasMember(use.slot.c_str())) {
            inSkin.AddMember(Value(use.slot.c_str(), allocator), Value(rapidjson::kObjectType),
                             allocator);
        }
        inSkin[use.slot.c_str()].AddMember(Value(name.c_str(), allocator), attachment, allocator);
    }

    const auto [width, height] = entry.line.pair("size", {0, 0});
    char hash[16];
    // Padding to eight digits keeps leading zeros, so the hash has a fixed width.
    std::snprintf(hash, sizeof hash, "%08x", fnv1a(source));
    Value skeleton(rapidjson::kObjectType);
    skeleton.AddMember("hash", Value(hash, allocator), allocator);
    skeleton.AddMember("spine", "3.8.99", allocator);
    // Places the bounds centred over the origin and resting on it: size=200,300 gives x -100 and y
    // 0.
    skeleton.AddMember("x", -width / 2, allocator);
    skeleton.AddMember("y", 0, allocator);
    skeleton.AddMember("width", width, allocator);
    skeleton.AddMember("height", height, allocator);
    skeleton.AddMember("images", "./", allocator);
    skeleton.AddMember("audio", "", allocator);
    Value skins(rapidjson::kArrayType);
    for (size_t i = 0; i < skinNames.size(); ++i) {
        Value skin(rapidjson::kObjectType);
        skin.AddMember("name", Value(skinNames[i].c_str(), allocator), allocator);
        // Moves the attachments out of the vector, so skinAttachments holds nulls afterwards.
        skin.AddMember("attachments", skinAttachments[i], allocator);
        skins.PushBack(skin, allocator);
    }
    document.AddMember("skeleton", skeleton, allocator);
    document.AddMember("bones", bones, allocator);
    document.AddMember("slots", slots, allocator);
    document.AddMember("skins", skins, allocator);
    document.AddMember("animations", SkeletonAnimations::write(animations, allocator), allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 1);
    document.Accept(writer);
    return {std::string(buffer.GetString(), buffer.GetSize()) + "\n",
            atlasText(pageName, packed, regions), page.pngBytes()};
}

}  // namespace content
