#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "toolkit/QelLayer.h"
#include "toolkit/documents/JsonNodeType.h"
#include "toolkit/documents/QelJson.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine

class QelActionTimeline;
class QelButton;
class QelSkeletonAnimation;
class QelSprite;
class QelSpriteImageView;

// A layer built from a scene-editor document. Scenes find its nodes by their editor names,
// replace or remove them, wire clicks and play the document's animations. `create` picks
// the reader for the file's generation; the play operations belong to the readers and do
// nothing here.
class QelLayerJson : public QelLayer {
public:
    using TimelineCallback = std::function<void(QelActionTimeline*)>;
    // Nodes added by the reader to one parent get these local z-orders: 10, 20, 30, ...
    static constexpr int kChildZOrderStep = 10;
    static constexpr int kBackgroundTag = 32020;

    // Generation 1 when the root has "widgetTree", else generation 2. A missing file or one
    // that is not a JSON object gives an empty layer and a log line, so a scene never
    // crashes on a damaged document; its lookups then answer null.
    static QelLayerJson* create(const char* file);
    // The same from bytes already in memory; `file` names the document for its folder and
    // for log lines.
    static QelLayerJson* createFromText(const std::string& text, const char* file);

    const std::string& getJsonFileName() const { return _jsonFileName; }

    // --- registry -------------------------------------------------------------------------
    int getSubNodeCount() const { return static_cast<int>(_entries.size()); }
    int getSubNodeIndexByKey(const std::string& name) const;
    const char* getSubKeyByNode(const engine::Node* node) const;
    const char* getSubKeyByIndex(int index) const;
    engine::Node* getSubNodeByIndex(int index) const;
    engine::Node* getSubNode(const std::string& name) const;
    QelBase* getSubBase(const std::string& name) const;
    QelSprite* getSubSprite(const std::string& name) const;
    QelSpriteImageView* getSubImageView(const std::string& name) const;
    QelLayer* getSubLayer(const std::string& name) const;
    QelButton* getSubButton(const std::string& name) const;
    engine::Label* getSubLabel(const std::string& name) const;
    QelSkeletonAnimation* getSubSkeleton(const std::string& name) const;
    engine::ParticleSystem* getSubParticle(const std::string& name) const;
    QelLayerJson* getSubLayerJson(const std::string& name) const;
    // A scroll, list or page view of the document (a layer until the scroll layers plug in).
    QelLayer* getSubScrollLayer(const std::string& name) const;
    // The document kind the reader made the node as; unknown for nodes added by code.
    JsonNodeType getSubNodeKind(const engine::Node* node) const;

    void addSubNode(const std::string& name, engine::Node* node);
    void setSubNode(const std::string& name, engine::Node* node);
    void removeSubNode(const std::string& name, bool cleanup);
    // -1 when the name is unknown; else the entry's index.
    int replaceSubNode(const std::string& name, engine::Node* node, bool copyProperties);
    // effectMode 0: press effects off, 1: the default ones, other: unchanged. Null when the
    // name is unknown or the node is not a toolkit node.
    QelBase* setSubNodeOnClick(const std::string& name, QelBase::TouchCallback callback,
                               int effectMode, int priority, bool swallow);

    // --- building and animations -------------------------------------------------------------
    // A node of `type` for the readers: file1 and file2 are the skeleton and atlas, the
    // particle file or the map; `horizontal` the scroll direction. Cascading colour and
    // opacity are on. Null for kinds that cannot be made.
    virtual engine::Node* createJsonNodeByType(const char* name, JsonNodeType type,
                                               const char* file1, const char* file2,
                                               bool horizontal);
    // After each named node is read; scenes may override to adjust nodes as they come.
    virtual void readJsonNodeCompleted(const char* name, engine::Node* node) {}
    virtual QelActionTimeline* playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                                TimelineCallback callback);
    virtual QelActionTimeline* playAnimation(const char* name, bool stopFirst, bool loop,
                                             engine::Node* target, TimelineCallback callback);
    virtual QelActionTimeline* playAnimationOnly(const char* name, bool stopFirst, bool loop,
                                                 engine::Node* target, TimelineCallback callback);
    virtual QelActionTimeline* playAnimationFramesOnly(const char* name, bool stopFirst, bool loop,
                                                       engine::Node* target,
                                                       TimelineCallback callback);
    virtual QelActionTimeline* playAnimationRelative(engine::Node* target, const char* name,
                                                     bool stopFirst, bool loop,
                                                     TimelineCallback callback);
    virtual void stopAllAnimation() {}
    virtual float getAnimationDuration(const char* name) { return 0.0f; }
    virtual QelActionTimeline* getActionTimeline() { return nullptr; }
    // The common first step of every reader: remembers the file, drops the children and
    // empties the registry.
    virtual bool initFromJson(const Json& root, const char* file);

protected:
    QelLayerJson() = default;
    // Adds `child` to `parent` with the next reader z-order of that parent (counted in
    // `added`), and saves a toolkit child's properties.
    static void addReadChild(engine::Node* parent, engine::Node* child, int* added);
    // addSubNode for the readers, remembering the node's kind.
    void registerReadNode(const std::string& name, engine::Node* node, JsonNodeType kind);

private:
    struct Entry {
        std::string name;
        // Held, so a node another part of the scene removed never leaves a dangling entry.
        engine::RefPtr<engine::Node> node;
        JsonNodeType kind = kJsonNodeUnknown;
    };

    std::string _jsonFileName;
    std::vector<Entry> _entries;
};
