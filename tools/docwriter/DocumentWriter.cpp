/*
 * Turns one parsed document entry into the JSON text of a scene. The header line is rewritten as a
 * layer line and built as the root node, which brings in the tree below it and hands timeline
 * children to the timeline writer on the way. The collected timelines, the named animation ranges
 * and the node tree are then wrapped in the document's outer objects and printed. The attributes,
 * builder and timeline writer share the document's allocator, so their values can be moved into it
 * without a deep copy.
 */
#include "tools/docwriter/DocumentWriter.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>

#include "tools/docwriter/NodeAttributes.h"
#include "tools/docwriter/NodeBuilder.h"
#include "tools/docwriter/TimelineWriter.h"

namespace content {

using rapidjson::Value;

std::string DocumentWriter::write(const RecipeNode& entry) const {
    const RecipeLine& header = entry.line;
    const std::string path = header.positionalAt(0);
    const std::string name = std::filesystem::path(path).stem().string();
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    const NodeAttributes attributes(palette_, allocator);
    TimelineWriter timelines(attributes, allocator);
    NodeBuilder builder(attributes, timelines, allocator);

    // The header's own settings (size, ...) belong to the root layer; duration and speed to
    // the timeline; type to the document: the editor's exports give their root a kind of
    // their own ("GameLayerObjectData", "GameNodeObjectData").
    RecipeNode root = entry;
    // For game/json/sample.json with size=768,1363 and duration=40 this gives "layer sample
    // size=768,1363". The keys held back have no rule in the node settings table, so passing them
    // on would fail the build.
    std::string rootLine = "layer " + name;
    for (const auto& [key, value] : header.settings()) {
        if (key != "duration" && key != "speed" && key != "type") {
            rootLine += " " + key + "=" + value;
        }
    }
    // The header's place is kept so that errors in the rebuilt line still point into the layout.
    root.line = RecipeLine::parse(rootLine, header.place());
    Value objectData = builder.build("layer", name, root);
    const char* type = "Layer";
    if (header.has("type")) {
        // The word returned is a string literal, which lets the document refer to it later without
        // a copy.
        type = NodeAttributes::choice(header, "type", header.text("type"),
                                      {{"layer", "Layer"}, {"node", "Node"}});
        objectData["ctype"] = Value(rapidjson::StringRef(
            std::string(type) == "Layer" ? "GameLayerObjectData" : "GameNodeObjectData"));
    }

    Value animationList(rapidjson::kArrayType);
    // "animation aniIn 0 20" becomes a range named aniIn with StartIndex 0 and EndIndex 20. The
    // node builder skips these children.
    for (const RecipeNode& child : entry.children) {
        if (child.line.word() != "animation") {
            continue;
        }
        Value range(rapidjson::kObjectType);
        range.AddMember("Name", Value(child.line.positionalAt(0).c_str(), allocator), allocator);
        const RecipeLine& line = child.line;
        range.AddMember("StartIndex",
                        NodeAttributes::wholeNumber(line, "start", line.positionalAt(1)),
                        allocator);
        range.AddMember("EndIndex", NodeAttributes::wholeNumber(line, "end", line.positionalAt(2)),
                        allocator);
        range.AddMember("ctype", "AnimationInfoData", allocator);
        animationList.PushBack(range, allocator);
    }

    Value content(rapidjson::kObjectType);
    // Must come after the build, which is what fills the timelines. A missing duration counts as 0
    // and a missing speed as 1.
    content.AddMember("Animation",
                      timelines.animation(NodeAttributes::wholeNumber(header, "duration",
                                                                      header.text("duration", "0")),
                                          header.number("speed", 1.0)),
                      allocator);
    content.AddMember("AnimationList", animationList, allocator);
    content.AddMember("ObjectData", objectData, allocator);
    Value outer(rapidjson::kObjectType);
    outer.AddMember("ctype", "GameProjectContent", allocator);
    outer.AddMember("Content", content, allocator);
    document.AddMember("ID", Value(name.c_str(), allocator), allocator);
    document.AddMember("Version", "3.10.0.0", allocator);
    document.AddMember("Name", Value(name.c_str(), allocator), allocator);
    document.AddMember("Type", rapidjson::StringRef(type), allocator);
    document.AddMember("Content", outer, allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace content
