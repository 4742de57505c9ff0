/*
 * Builds the JSON object of a node and, by recursion, of the nodes below it. Each node starts with
 * a set of defaults, then the settings of its layout line are applied on top, and its children are
 * added last. The builder keeps a running ActionTag counter across the whole recursion, so one
 * builder should serve one document. Timeline children do not become nodes; they go to the shared
 * timeline writer together with the tag of their parent.
 */
#include "tools/docwriter/NodeBuilder.h"

#include <map>

namespace content {

using rapidjson::Value;

namespace {

// These are the words a layout may use for a node. The values are literals, so nodes can refer to
// them without a copy.
const std::map<std::string, const char*>& kinds() {
    static const std::map<std::string, const char*> table = {
        {"sprite", "SpriteObjectData"},       {"image", "ImageViewObjectData"},
        {"layer", "LayerObjectData"},         {"panel", "PanelObjectData"},
        {"node", "SingleNodeObjectData"},     {"button", "ButtonObjectData"},
        {"text", "TextObjectData"},           {"bmtext", "TextBMFontObjectData"},
        {"list", "ListViewObjectData"},       {"scroll", "ScrollViewObjectData"},
        {"pages", "PageViewObjectData"},      {"particle", "ParticleObjectData"},
        {"project", "ProjectNodeObjectData"}, {"skeleton", "SornSpineObjectData"},
        {"map", "GameMapObjectData"},
    };
    return table;
}

// Containers are anchored at their corner like the editor's panels; the rest at the centre.
bool isContainer(const std::string& kind) {
    return kind == "layer" || kind == "panel" || kind == "node" || kind == "list" ||
           kind == "scroll" || kind == "pages" || kind == "project";
}

}  // namespace

NodeBuilder::NodeBuilder(const NodeAttributes& attributes, TimelineWriter& timelines,
                         rapidjson::Document::AllocatorType& allocator)
    : attributes_(attributes), timelines_(timelines), allocator_(allocator) {}

// Returns null for an unknown word and leaves the error to the caller, which has the line to
// report.
const char* NodeBuilder::ctypeOf(const std::string& kind) {
    auto found = kinds().find(kind);
    return found == kinds().end() ? nullptr : found->second;
}

Value NodeBuilder::build(const std::string& kind, const std::string& name,
                         const RecipeNode& source) {
    const char* ctype = ctypeOf(kind);
    if (ctype == nullptr) {
        source.line.fail("unknown node kind '" + kind + "'");
    }
    const std::pair<double, double> anchor =
        isContainer(kind) ? std::pair{0.0, 0.0} : std::pair{0.5, 0.5};
    // Taken before the children are built, so a parent is numbered ahead of its subtree: after tag
    // n, its first child gets n+1 and that child's own first child n+2.
    const int actionTag = nextActionTag_++;
    Value node(rapidjson::kObjectType);
    node.AddMember("ctype", rapidjson::StringRef(ctype), allocator_);
    node.AddMember("Name", Value(name.c_str(), allocator_), allocator_);
    node.AddMember("ActionTag", actionTag, allocator_);
    node.AddMember("Tag", -1, allocator_);
    node.AddMember("Position", attributes_.pointObject("X", "Y", {0, 0}), allocator_);
    node.AddMember("Scale", attributes_.pointObject("ScaleX", "ScaleY", {1, 1}), allocator_);
    node.AddMember("AnchorPoint", attributes_.pointObject("ScaleX", "ScaleY", anchor), allocator_);
    node.AddMember("VisibleForFrame", true, allocator_);
    node.AddMember("Alpha", 255, allocator_);
    // Must follow the defaults: set replaces a key that exists, so anchor=0.5,0.5 on a panel
    // overrides the corner anchor.
    attributes_.apply(kind, source.line, node);
    Value children(rapidjson::kArrayType);
    for (const RecipeNode& child : source.children) {
        const RecipeLine& line = child.line;
        // Any child word other than timeline and animation is taken as a node kind, so a misspelt
        // word fails in the nested build.
        if (line.word() == "timeline") {
            timelines_.add(actionTag, child);
        } else if (line.word() != "animation") {
            children.PushBack(build(line.word(), line.positionalAt(0), child), allocator_);
        }
    }
    node.AddMember("Children", children, allocator_);
    return node;
}

}  // namespace content
