/*
 * Builds a layer's node tree from a generation-2 document, including the documents nested in it,
 * and then creates its timeline. Reading starts in read, which hands the root to this layer and
 * recurses through readChildren and readJsonNode; each node is made, given its options,
 * registered, filled with children and only then attached to its parent. A nested document is
 * another layer of this class that loads its own file in the middle of that recursion. Two static
 * members shared by all layers track the open documents and stop cycles, deep nesting and too many
 * inclusions.
 */
#include "toolkit/documents/QelLayerJson2x.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/2d/particles/ParticleSystem.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelSpriteImageView.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelDocumentOptions.h"
#include "toolkit/documents/QelDocumentScrolls.h"
#include "toolkit/documents/QelDocumentValues.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using engine::Node;
using Options = QelDocumentOptions;

// The documents now being read, outermost first. The list is shared by all layers without a lock,
// so documents must not be read on two threads at once.
std::vector<std::string> QelLayerJson2x::s_documentsBeingRead;
// Counts the nested files started since the outermost document began; read sets it back to 0 when
// no other document is open.
int QelLayerJson2x::s_documentsInBuild = 0;

namespace {

constexpr const char* kLogTag = "QelLayerJson";

struct CtypeKind {
    const char* ctype;
    JsonNodeType kind;
};

const CtypeKind kCtypeKinds[] = {
    {"SpriteObjectData", kJsonNodeSprite},
    {"SornSpriteObjectData", kJsonNodeSprite},
    {"ImageViewObjectData", kJsonNodeImageView},
    {"PanelObjectData", kJsonNodeLayer},
    {"LayerObjectData", kJsonNodeLayer},
    {"SingleNodeObjectData", kJsonNodeLayer},
    {"SornSpineObjectData", kJsonNodeSkeleton},
    {"ButtonObjectData", kJsonNodeButton},
    {"TextObjectData", kJsonNodeText},
    {"TextBMFontObjectData", kJsonNodeBitmapText},
    {"ListViewObjectData", kJsonNodeListView},
    {"ScrollViewObjectData", kJsonNodeScrollView},
    {"PageViewObjectData", kJsonNodePageView},
    {"ParticleObjectData", kJsonNodeParticle},
    {"ProjectNodeObjectData", kJsonNodeDocument},
    {"GameMapObjectData", kJsonNodeTileMap},
};

bool mayBeEditorOnly(JsonNodeType kind) {
    return kind == kJsonNodeSprite || kind == kJsonNodeImageView || kind == kJsonNodeButton ||
           kind == kJsonNodeSkeleton;
}

// Turns cascading on by hand because this node does not come from createJsonNodeByType; without
// it, children would not follow the colour and opacity of their placeholder parent.
Node* plainNode() {
    Node* node = Node::create();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}

std::string fileOf(const Json& json, const char* key) {
    return QelDocumentValues::file(Json_getItem(&json, key));
}

// The document's full path, so "a.json" and "./a.json" are one document.
std::string identityOf(const std::string& name) {
    // A file that cannot be found keeps the name it was given. The normal form is worked out from
    // the text alone, so "res/ui/../a.json" becomes "res/a.json".
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

JsonNodeType QelLayerJson2x::kindOfCtype(const char* ctype) {
    if (ctype == nullptr) return kJsonNodeUnknown;
    for (const CtypeKind& entry : kCtypeKinds) {
        if (std::strcmp(entry.ctype, ctype) == 0) return entry.kind;
    }
    return kJsonNodeUnknown;
}

QelLayerJson2x* QelLayerJson2x::create() {
    return engine::initAndAutorelease(new QelLayerJson2x());
}

QelLayerJson2x* QelLayerJson2x::create(const char* file) {
    QelLayerJson2x* layer = create();
    if (layer != nullptr) layer->initFromJsonFile(file);
    return layer;
}

bool QelLayerJson2x::init(const Json& root, const char* file) {
    return QelLayerJson::init() && initFromJson(root, file);
}

bool QelLayerJson2x::initFromJsonFile(const char* file) {
    const std::string name = file != nullptr ? file : "";
    const std::string identity = identityOf(name);
    // Looks only at documents still open, not at those already finished: a document may include
    // the same file twice side by side, but a chain such as a, b, a stops at the second a.
    if (std::find(s_documentsBeingRead.begin(), s_documentsBeingRead.end(), identity) !=
        s_documentsBeingRead.end()) {
        engine::logError(kLogTag, "%s includes itself; the inner copy stays empty", name.c_str());
        return false;
    }
    if (s_documentsBeingRead.size() >= kMaxNestedDocuments) {
        engine::logError(kLogTag, "%s: documents nested more than %zu deep; left empty",
                         name.c_str(), kMaxNestedDocuments);
        return false;
    }
    // The outermost document is not counted, because the first test fails and the increment is
    // then not reached. A nested file counts before it is opened, so one that cannot be read uses
    // up a place too.
    if (!s_documentsBeingRead.empty() && ++s_documentsInBuild > kMaxDocumentsPerBuild) {
        engine::logError(kLogTag, "%s: more than %d nested documents in one document; left empty",
                         name.c_str(), kMaxDocumentsPerBuild);
        return false;
    }
    JsonDocument json = readJsonFromFile(name);
    if (!json) {
        QelLayerJson::initFromJson(Json(), name.c_str());
        return false;
    }
    return read(*json, name.c_str(), identity);
}

bool QelLayerJson2x::initFromJson(const Json& root, const char* file) {
    return read(root, file, identityOf(file != nullptr ? file : ""));
}

bool QelLayerJson2x::read(const Json& root, const char* file, const std::string& identity) {
    if (s_documentsBeingRead.empty()) s_documentsInBuild = 0;
    QelLayerJson::initFromJson(root, file);
    _actionTimeline.reset();
    _reportedDepth = false;
    const Json* content = Json_getItem(Json_getItem(&root, "Content"), "Content");
    const Json* objectData = Json_getItem(content, "ObjectData");
    if (objectData == nullptr || !objectData->IsObject()) {
        engine::logError(kLogTag, "%s: no \"Content\"/\"Content\"/\"ObjectData\"; layer left empty",
                         getJsonFileName().c_str());
        return true;
    }
    // The entry must cover exactly the time in which nested documents can be loaded. If it were
    // left behind, a later load of the same file would be refused as including itself.
    s_documentsBeingRead.push_back(identity);
    readRoot(*objectData);
    s_documentsBeingRead.pop_back();
    // Created after the tree because gotoFrame applies the first frame to this layer's nodes.
    // content cannot be null here, since objectData was found inside it.
    _actionTimeline = QelActionTimeline::createActionTimeline(*content);
    if (_actionTimeline) {
        _actionTimeline->setTag(QelActionTimeline::kTag);
        _actionTimeline->gotoFrame(this);
        // The master only shows frame 0; plays bind their own clones.
        _actionTimeline->releaseNodes();
    }
    return true;
}

// Unlike the nodes below it, the root is not registered and readJsonNodeCompleted is not called
// for it.
void QelLayerJson2x::readRoot(const Json& objectData) {
    // Whatever kind the editor gives its root, the root is this layer.
    Options::applyLayer(objectData, this, getJsonFileName().c_str());
    Options::applyGeneral(objectData, kJsonNodeLayer, this);
    readChildren(objectData, this, 0);
}

Node* QelLayerJson2x::createKindNode(const Json& json, JsonNodeType kind, const char* name) {
    if (mayBeEditorOnly(kind)) {
        // Null makes readJsonNode drop the node with all its children. A layout-only node is
        // replaced by a plain one, so its children still appear and it is still registered under
        // its original kind. If both flags are set, the node is dropped.
        if (Json_getBool(&json, "EditorOnly", false)) return nullptr;
        if (Json_getBool(&json, "LayoutOnly", false)) return plainNode();
    }
    switch (kind) {
        case kJsonNodeSkeleton: {
            const std::string skeletonFile = fileOf(json, "JsonFile");
            // The atlas has no key of its own; its name is derived from the skeleton's, so
            // "hero.json" needs "hero.atlas" beside it.
            const std::string atlas = QelUtils::replace(skeletonFile.c_str(), ".json", ".atlas");
            Node* node =
                createJsonNodeByType(name, kind, skeletonFile.c_str(), atlas.c_str(), false);
            if (auto* skeleton = dynamic_cast<QelSkeletonAnimation*>(node)) {
                Options::applySkeleton(json, skeleton);
            }
            return node;
        }
        case kJsonNodeParticle: {
            Node* node =
                createJsonNodeByType(name, kind, fileOf(json, "FileData").c_str(), nullptr, false);
            if (auto* particle = dynamic_cast<engine::ParticleSystem*>(node)) {
                particle->setBlendFunc(
                    QelDocumentValues::blendFunc(Json_getItem(&json, "BlendFunc")));
            }
            return node;
        }
        case kJsonNodeTileMap:
            return createJsonNodeByType(name, kind, fileOf(json, "FileData").c_str(), nullptr,
                                        false);
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView: {
            const char* key = kind == kJsonNodeScrollView ? "ScrollDirectionType" : "DirectionType";
            // Anything but exactly "Vertical" is horizontal, including a missing key. Scroll views
            // keep the direction under a different key from list and page views.
            const bool horizontal = std::string(Json_getString(&json, key, "")) != "Vertical";
            Node* node = createJsonNodeByType(name, kind, nullptr, nullptr, horizontal);
            if (auto* layer = dynamic_cast<QelLayer*>(node)) {
                Options::applyLayer(json, layer, name);
                if (layer->hasProtectedNode()) QelDocumentScrolls::lockBackground(layer);
            }
            return node;
        }
        default:
            break;
    }
    Node* node = createJsonNodeByType(name, kind, nullptr, nullptr, false);
    if (node == nullptr) return nullptr;
    // The casts are not exclusive: a button is also a sprite, so it gets the sprite options first
    // and the button options on top.
    if (auto* sprite = dynamic_cast<QelSprite*>(node)) Options::applySprite(json, sprite, name);
    if (auto* view = dynamic_cast<QelSpriteImageView*>(node)) Options::applyImageView(json, view);
    if (auto* button = dynamic_cast<QelButton*>(node)) Options::applyButton(json, button, name);
    // The kind is tested because a nested document is a QelLayer too and would otherwise be given
    // panel options.
    if (kind == kJsonNodeLayer) {
        if (auto* layer = dynamic_cast<QelLayer*>(node)) Options::applyLayer(json, layer, name);
    }
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        if (kind == kJsonNodeText) Options::applyText(json, label, name);
        if (kind == kJsonNodeBitmapText) Options::applyBitmapText(json, label, name);
    }
    if (kind == kJsonNodeDocument) {
        const std::string file = fileOf(json, "FileData");
        auto* nested = dynamic_cast<QelLayerJson2x*>(node);
        // The result is not needed: a nested document that is refused or unreadable stays in the
        // tree as an empty layer.
        if (nested != nullptr && !file.empty()) nested->initFromJsonFile(file.c_str());
    }
    return node;
}

Node* QelLayerJson2x::readJsonNode(const Json& json, int depth) {
    if (!json.IsObject()) return nullptr;
    const JsonNodeType kind = kindOfCtype(Json_getString(&json, "ctype", nullptr));
    if (kind == kJsonNodeUnknown) return nullptr;
    const char* name = Json_getString(&json, "Name", "");
    Node* node = createKindNode(json, kind, name);
    if (node == nullptr) return nullptr;
    node->setName(name);
    // For a nested document this runs after its own file was read, so the general options of the
    // including document are applied over those of the inner root.
    Options::applyGeneral(json, kind, node);
    registerReadNode(name, node, kind);
    readChildren(json, node, depth);
    // Items are set up once all children are attached, and before readJsonNodeCompleted, so an
    // override sees a finished scroll view. The node itself has no parent yet at that point.
    if (isScrollKind(kind)) {
        if (auto* layer = dynamic_cast<QelLayer*>(node)) {
            QelDocumentScrolls::setUpItems(layer, Json_getBool(&json, "ClipAble", false));
        }
        const char* direction = Json_getString(&json, "DirectionType", "");
        if (kind == kJsonNodeListView && std::string(direction) == "Vertical") {
            QelDocumentScrolls::alignItemsToTop(node);
        }
    }
    readJsonNodeCompleted(name, node);
    return node;
}

void QelLayerJson2x::readChildren(const Json& json, Node* node, int depth) {
    const Json* children = Json_getItem(&json, "Children");
    // Tested before the depth, so a node without children at the limit logs nothing. The limit
    // counts within one document, as a nested one starts again at 0.
    if (children == nullptr || !children->IsArray() || children->Empty()) return;
    if (depth >= kMaxNodeDepth) {
        if (!_reportedDepth) {
            engine::logError(kLogTag, "%s: nodes nested deeper than %d levels are left out",
                             getJsonFileName().c_str(), kMaxNodeDepth);
            _reportedDepth = true;
        }
        return;
    }
    // Only nodes that were really made take a z-order: of three children whose second is
    // editor-only, the first gets 10 and the third 20.
    int added = 0;
    for (const Json& child : children->GetArray()) {
        if (Node* read = readJsonNode(child, depth + 1)) addReadChild(node, read, &added);
    }
}
