/*
 * Walks a node tree depth first and streams it as JSON into a string, which can also be saved to a
 * file. writeFile relies on toJson, which hands the root to a recursive helper, and that helper
 * asks typeName for each node's label. The nodes are only read, and nothing is kept between calls.
 */
#include "hosts/common/SceneTreeDumper.h"

#include <cxxabi.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace host {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writePair(Writer& writer, const char* key, float first, float second) {
    writer.Key(key);
    writer.StartArray();
    writer.Double(first);
    writer.Double(second);
    writer.EndArray();
}

void writeNode(Writer& writer, const engine::Node& node) {
    writer.StartObject();
    writer.Key("type");
    writer.String(SceneTreeDumper::typeName(node).c_str());
    writer.Key("name");
    writer.String(node.getName().c_str());
    writer.Key("tag");
    writer.Int(node.getTag());
    writePair(writer, "position", node.getPositionX(), node.getPositionY());
    writePair(writer, "size", node.getContentSize().width, node.getContentSize().height);
    writer.Key("visible");
    writer.Bool(node.isVisible());
    writer.Key("opacity");
    writer.Int(node.getOpacity());
    writer.Key("zOrder");
    writer.Int(node.getLocalZOrder());
    writer.Key("children");
    writer.StartArray();
    for (const engine::Node* child : node.getChildren()) writeNode(writer, *child);
    writer.EndArray();
    writer.EndObject();
}

}  // namespace

// typeid on a reference looks at the object itself, so a node held as a Node still gives its
// derived class.
std::string SceneTreeDumper::typeName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // The raw name stands in when demangling fails.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t scope = name.rfind("::");
    // "engine::Sprite" has its last "::" at 6, so the name starts at 8: "Sprite".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string SceneTreeDumper::toJson(const engine::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.SetIndent(' ', 2);
    // A null root is still valid JSON, the single word null.
    if (root == nullptr) {
        writer.Null();
    } else {
        writeNode(writer, *root);
    }
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool SceneTreeDumper::writeFile(const engine::Node* root, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << toJson(root);
    // Closing flushes the buffered text first, so the check below also sees errors from that last
    // write.
    file.close();
    if (!file) {
        engine::logError("SceneTreeDumper", "cannot write the scene tree to \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace host
