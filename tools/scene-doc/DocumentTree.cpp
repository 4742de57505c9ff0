/*
 * Streams a built layer into a JSON string. toJson() writes the header fields, then writeNode()
 * walks the tree depth first, parents before children, and writeAnimations() adds the list of
 * animations. The three share one writer, so each has to close what it opens and follow each key
 * with exactly one value.
 */
#include "tools/scene-doc/DocumentTree.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/scene/Node.h"
#include "hosts/common/SceneTreeDumper.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJson1x.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void pair(Writer& writer, const char* key, double first, double second) {
    writer.Key(key);
    writer.StartArray();
    writer.Double(first);
    writer.Double(second);
    writer.EndArray();
}

void writeNode(Writer& writer, const engine::Node& node, const QelLayerJson* document) {
    writer.StartObject();
    writer.Key("name");
    writer.String(node.getName().c_str());
    writer.Key("type");
    writer.String(host::SceneTreeDumper::typeName(node).c_str());
    writer.Key("kind");
    // Node kinds are known to the layer that built the node, so that layer is passed down the
    // recursion. The root has none above it and is reported as kJsonNodeLayer.
    writer.Int(document != nullptr ? document->getSubNodeKind(&node) : kJsonNodeLayer);
    writer.Key("tag");
    writer.Int(node.getTag());
    pair(writer, "position", node.getPositionX(), node.getPositionY());
    pair(writer, "scale", node.getScaleX(), node.getScaleY());
    pair(writer, "rotationSkew", node.getRotationSkewX(), node.getRotationSkewY());
    pair(writer, "anchor", node.getAnchorPoint().x, node.getAnchorPoint().y);
    pair(writer, "size", node.getContentSize().width, node.getContentSize().height);
    writer.Key("colour");
    writer.StartArray();
    writer.Int(node.getColor().r);
    writer.Int(node.getColor().g);
    writer.Int(node.getColor().b);
    writer.EndArray();
    writer.Key("opacity");
    writer.Int(node.getOpacity());
    writer.Key("visible");
    writer.Bool(node.isVisible());
    writer.Key("zOrder");
    writer.Int(node.getLocalZOrder());
    writer.Key("children");
    writer.StartArray();
    // A nested document's nodes are registered in the nested layer.
    auto* nested = dynamic_cast<const QelLayerJson*>(&node);
    for (const engine::Node* child : node.getChildren()) {
        // Only the children switch to the nested layer; the nested layer's own kind was looked up
        // in the document around it. The root layer takes the same path, which is how its children
        // get a document although toJson() passes null.
        writeNode(writer, *child, nested != nullptr ? nested : document);
    }
    writer.EndArray();
    writer.EndObject();
}

void writeAnimations(Writer& writer, QelLayerJson* layer) {
    writer.Key("animations");
    writer.StartArray();
    // A layer with an action timeline lists its animations as start and end frames. Without one,
    // an older layer lists length in seconds and a loop flag instead, so readers must expect
    // either set of keys. If neither applies, the array stays empty.
    if (QelActionTimeline* timeline = layer->getActionTimeline()) {
        for (const auto& [name, info] : timeline->getAnimationInfos()) {
            writer.StartObject();
            writer.Key("name");
            writer.String(name.c_str());
            writer.Key("start");
            writer.Int(info.startIndex);
            writer.Key("end");
            writer.Int(info.endIndex);
            writer.EndObject();
        }
    } else if (auto* older = dynamic_cast<QelLayerJson1x*>(layer)) {
        for (const auto& [name, animation] : older->getAnimations()) {
            writer.StartObject();
            writer.Key("name");
            writer.String(name.c_str());
            writer.Key("seconds");
            writer.Double(animation->getDuration());
            writer.Key("loop");
            writer.Bool(animation->isLoop());
            writer.EndObject();
        }
    }
    writer.EndArray();
}

}  // namespace

std::string DocumentTree::toJson(QelLayerJson* layer) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.SetIndent(' ', 2);
    // Keeps number pairs such as position and scale on one line, which makes the output shorter
    // and easier to compare.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writer.StartObject();
    writer.Key("document");
    writer.String(layer->getJsonFileName().c_str());
    writer.Key("generation");
    // The generation follows from the layer's class: 1 for QelLayerJson1x and classes derived from
    // it, 2 for the rest.
    writer.Int(dynamic_cast<QelLayerJson1x*>(layer) != nullptr ? 1 : 2);
    writer.Key("root");
    writeNode(writer, *layer, nullptr);
    writeAnimations(writer, layer);
    writer.EndObject();
    // The text is copied out because the buffer is local to this function.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
