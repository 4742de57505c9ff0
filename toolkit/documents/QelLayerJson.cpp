/*
 * Builds a layer from a scene document and keeps a registry of its named nodes. The create
 * functions parse the text and choose a reader by the document's content, and initFromJson empties
 * the layer before a read. Each registry entry joins a name, a node and the kind it was read as;
 * the lookups by name share one linear search and give null when nothing fits. The registry and
 * the node tree are separate, so some methods change only the registry and others change both.
 */
#include "toolkit/documents/QelLayerJson.h"

#include "engine/2d/particles/ParticleSystem.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelSpriteImageView.h"
#include "toolkit/documents/QelDocumentNodes.h"
#include "toolkit/documents/QelLayerJson1x.h"
#include "toolkit/documents/QelLayerJson2x.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

constexpr const char* kLogTag = "QelLayerJson";

// A dynamic_cast of null is null, so the typed getters answer an unknown name and a node of
// another class in the same way.
template <typename T>
T* nodeAs(engine::Node* node) {
    return dynamic_cast<T*>(node);
}

}  // namespace

// --- creation -------------------------------------------------------------------------------

QelLayerJson* QelLayerJson::createFromText(const std::string& text, const char* file) {
    const std::string name = file != nullptr ? file : "";
    JsonDocument json = parseJson(text, name);
    if (!json) {
        // Scenes keep running on a damaged document: they find no nodes instead of crashing.
        QelLayerJson2x* empty = QelLayerJson2x::create();
        // The qualified name calls this class's version directly: it records the file name and
        // leaves the layer empty, and no reader has to cope with the null value.
        if (empty != nullptr) empty->QelLayerJson::initFromJson(Json(), name.c_str());
        return empty;
    }
    // The "widgetTree" member alone decides the reader; an object without it goes to
    // QelLayerJson2x.
    if (Json_getItem(json.get(), "widgetTree") != nullptr) {
        return engine::initAndAutorelease(new QelLayerJson1x(), *json, name.c_str());
    }
    return engine::initAndAutorelease(new QelLayerJson2x(), *json, name.c_str());
}

QelLayerJson* QelLayerJson::create(const char* file) {
    if (file == nullptr) {
        engine::logError(kLogTag, "create: no document name");
        return nullptr;
    }
    const std::string text = readJsonFileData(file);
    // There is no return here on purpose: empty text fails to parse, so createFromText still hands
    // back an empty layer. Only a null name gives null.
    if (text.empty()) engine::logError(kLogTag, "%s: document missing or empty", file);
    return createFromText(text, file);
}

bool QelLayerJson::initFromJson(const Json&, const char* file) {
    _jsonFileName = file != nullptr ? file : "";
    stopAllAnimation();
    removeAllChildrenWithCleanup(true);
    // A background read before belongs to the old document.
    if (hasProtectedNode()) getProtectedNode()->removeChildByTag(kBackgroundTag, true);
    // Entries hold their nodes, so without this the old names would still find nodes that have
    // left the tree.
    _entries.clear();
    return true;
}

engine::Node* QelLayerJson::createJsonNodeByType(const char* name, JsonNodeType type,
                                                 const char* file1, const char* file2,
                                                 bool horizontal) {
    return QelDocumentNodes::create(name, type, file1, file2, horizontal);
}

void QelLayerJson::addReadChild(engine::Node* parent, engine::Node* child, int* added) {
    *added += 1;
    // The counter is raised first, so the first child gets one kChildZOrderStep and the second
    // gets two. The caller keeps one counter across the children of a parent.
    parent->addChild(child, *added * kChildZOrderStep);
    // The values are saved as they stand now, so the child must be fully set up before it is
    // passed in.
    if (QelBase* base = QelBase::convertToQelBase(child)) base->saveCurrentProperties();
}

// --- registry -------------------------------------------------------------------------------

int QelLayerJson::getSubNodeIndexByKey(const std::string& name) const {
    // The first match wins. Names are not kept unique, so a later entry with the same name is
    // reached only by index or by node.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const char* QelLayerJson::getSubKeyByNode(const engine::Node* node) const {
    for (const Entry& entry : _entries) {
        // The text belongs to the entry, so the pointer must not be kept across changes to the
        // registry: adding or removing entries can move or destroy it.
        if (entry.node.get() == node) return entry.name.c_str();
    }
    return nullptr;
}

JsonNodeType QelLayerJson::getSubNodeKind(const engine::Node* node) const {
    for (const Entry& entry : _entries) {
        if (entry.node.get() == node) return entry.kind;
    }
    return kJsonNodeUnknown;
}

const char* QelLayerJson::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    return _entries[index].name.c_str();
}

engine::Node* QelLayerJson::getSubNodeByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    return _entries[index].node.get();
}

engine::Node* QelLayerJson::getSubNode(const std::string& name) const {
    // An unknown name gives index -1, which getSubNodeByIndex turns into null.
    return getSubNodeByIndex(getSubNodeIndexByKey(name));
}

QelBase* QelLayerJson::getSubBase(const std::string& name) const {
    engine::Node* node = getSubNode(name);
    return node != nullptr ? QelBase::convertToQelBase(node) : nullptr;
}

QelSprite* QelLayerJson::getSubSprite(const std::string& name) const {
    return nodeAs<QelSprite>(getSubNode(name));
}

QelSpriteImageView* QelLayerJson::getSubImageView(const std::string& name) const {
    return nodeAs<QelSpriteImageView>(getSubNode(name));
}

QelLayer* QelLayerJson::getSubLayer(const std::string& name) const {
    return nodeAs<QelLayer>(getSubNode(name));
}

QelButton* QelLayerJson::getSubButton(const std::string& name) const {
    return nodeAs<QelButton>(getSubNode(name));
}

engine::Label* QelLayerJson::getSubLabel(const std::string& name) const {
    return nodeAs<engine::Label>(getSubNode(name));
}

QelSkeletonAnimation* QelLayerJson::getSubSkeleton(const std::string& name) const {
    return nodeAs<QelSkeletonAnimation>(getSubNode(name));
}

engine::ParticleSystem* QelLayerJson::getSubParticle(const std::string& name) const {
    return nodeAs<engine::ParticleSystem>(getSubNode(name));
}

QelLayerJson* QelLayerJson::getSubLayerJson(const std::string& name) const {
    return nodeAs<QelLayerJson>(getSubNode(name));
}

QelLayer* QelLayerJson::getSubScrollLayer(const std::string& name) const {
    const int index = getSubNodeIndexByKey(name);
    // The recorded kind decides, not the class, because QelDocumentScrolls hands out ordinary
    // layers for scroll views.
    if (index < 0 || !isScrollKind(_entries[index].kind)) return nullptr;
    return nodeAs<QelLayer>(_entries[index].node.get());
}

// Only registers the node: it is not added to the tree, and its kind stays unknown. If the name is
// already taken, lookups keep finding the earlier entry; setSubNode is the way to change that one.
void QelLayerJson::addSubNode(const std::string& name, engine::Node* node) {
    _entries.push_back({name, node, kJsonNodeUnknown});
}

void QelLayerJson::registerReadNode(const std::string& name, engine::Node* node,
                                    JsonNodeType kind) {
    _entries.push_back({name, node, kind});
}

void QelLayerJson::setSubNode(const std::string& name, engine::Node* node) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0) {
        addSubNode(name, node);
        return;
    }
    // The entry keeps its old kind, and neither node's parent changes; replaceSubNode is the one
    // that also swaps them in the tree.
    _entries[index].node = node;
}

void QelLayerJson::removeSubNode(const std::string& name, bool cleanup) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0) return;
    // This reference keeps the node alive once its entry is erased, until it has been taken off
    // its parent.
    engine::RefPtr<engine::Node> node = _entries[index].node;
    _entries.erase(_entries.begin() + index);
    if (node) node->removeFromParentAndCleanup(cleanup);
}

// Puts another node in the place of a registered one, in the registry and in the tree, and returns
// its index, or -1 for an unknown name or a null node. The entry keeps its position and kind.
int QelLayerJson::replaceSubNode(const std::string& name, engine::Node* node, bool copyProperties) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0 || node == nullptr) return -1;
    engine::RefPtr<engine::Node> old = _entries[index].node;
    // Without this return, replacing a node by itself would add it back and then remove it as the
    // old one, leaving it outside the tree.
    if (old.get() == node) return index;
    node->setName(name);
    // Position, scale, rotation, opacity and colour carry over; size and anchor are not copied.
    if (copyProperties) {
        node->setPosition(old->getPosition());
        node->setScale(old->getScale());
        node->setRotation(old->getRotation());
        node->setOpacity(old->getOpacity());
        node->setColor(old->getColor());
    }
    // A node without a parent is replaced in the registry alone. Otherwise the new one takes over
    // the z-order and tag, so it draws at the same level and is found by the same tag.
    if (engine::Node* parent = old->getParent()) {
        node->removeFromParentAndCleanup(false);
        parent->addChild(node, old->getLocalZOrder(), old->getTag());
        old->removeFromParentAndCleanup(true);
    }
    _entries[index].node = node;
    return index;
}

QelBase* QelLayerJson::setSubNodeOnClick(const std::string& name, QelBase::TouchCallback callback,
                                         int effectMode, int priority, bool swallow) {
    // Null covers both an unknown name and a node that is no toolkit item; in either case the
    // callback is dropped.
    QelBase* base = getSubBase(name);
    if (base == nullptr) return nullptr;
    // Priority first: once the click registers a scene-graph listener it stays one.
    base->setTouchPriority(priority);
    base->setTouchSwallowsTouches(swallow);
    base->setOnClick(std::move(callback));
    // 0 turns the click effect off and 1 selects the default one; any other value leaves the
    // item's present effect alone.
    if (effectMode == 0) base->noClickMoveEffect();
    if (effectMode == 1) base->defaultClickMoveEffect();
    return base;
}

// --- animations: the readers play them --------------------------------------------------------

QelActionTimeline* QelLayerJson::playAllAnimation(bool, bool, engine::Node*, TimelineCallback) {
    // Null tells the caller that nothing was started. The callback is neither kept nor called,
    // here and in the four play functions below.
    return nullptr;
}

QelActionTimeline* QelLayerJson::playAnimation(const char*, bool, bool, engine::Node*,
                                               TimelineCallback) {
    return nullptr;
}

QelActionTimeline* QelLayerJson::playAnimationOnly(const char*, bool, bool, engine::Node*,
                                                   TimelineCallback) {
    return nullptr;
}

QelActionTimeline* QelLayerJson::playAnimationFramesOnly(const char*, bool, bool, engine::Node*,
                                                         TimelineCallback) {
    return nullptr;
}

QelActionTimeline* QelLayerJson::playAnimationRelative(engine::Node*, const char*, bool, bool,
                                                       TimelineCallback) {
    return nullptr;
}
