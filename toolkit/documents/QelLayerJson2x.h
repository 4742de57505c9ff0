#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"

// A generation-2 scene document: the node tree of "Content"/"Content"/"ObjectData" and the
// timeline of "Animation" with the ranges of "AnimationList". Every play runs a clone of the
// document's master timeline, so several animations can run at once.
class QelLayerJson2x : public QelLayerJson {
public:
    // Documents nest at most this deep, nodes at most kMaxNodeDepth levels.
    static constexpr size_t kMaxNestedDocuments = 16;
    static constexpr int kMaxNodeDepth = 256;
    // Nested documents one outermost document may pull in, however they are spelled.
    static constexpr int kMaxDocumentsPerBuild = 256;

    // An empty document layer, to be filled by initFromJsonFile.
    static QelLayerJson2x* create();
    static QelLayerJson2x* create(const char* file);
    static JsonNodeType kindOfCtype(const char* ctype);

    using QelLayerJson::init;
    bool init(const Json& root, const char* file);
    // A missing, broken or self-including file leaves the layer empty, with a log line.
    bool initFromJsonFile(const char* file);
    bool initFromJson(const Json& root, const char* file) override;

    QelActionTimeline* playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                        TimelineCallback callback) override;
    QelActionTimeline* playAnimation(const char* name, bool stopFirst, bool loop,
                                     engine::Node* target, TimelineCallback callback) override;
    QelActionTimeline* playAnimationOnly(const char* name, bool stopFirst, bool loop,
                                         engine::Node* target, TimelineCallback callback) override;
    QelActionTimeline* playAnimationFramesOnly(const char* name, bool stopFirst, bool loop,
                                               engine::Node* target,
                                               TimelineCallback callback) override;
    QelActionTimeline* playAnimationFramesOnly(const char* name, bool stopFirst, bool loop,
                                               engine::Node* target, TimelineCallback callback,
                                               bool framesOnly);
    QelActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopFirst,
                                             bool loop, TimelineCallback callback) override;
    void stopAllAnimation() override;
    float getAnimationDuration(const char* name) override;
    QelActionTimeline* getActionTimeline() override { return _actionTimeline.get(); }

protected:
    friend class QelLayerJson;
    QelLayerJson2x() = default;

private:
    // `identity` tells this document apart from the ones it is nested in.
    bool read(const Json& root, const char* file, const std::string& identity);
    void readRoot(const Json& objectData);
    // The node of one document object with its subtree; null when it yields nothing.
    engine::Node* readJsonNode(const Json& json, int depth);
    engine::Node* createKindNode(const Json& json, JsonNodeType kind, const char* name);
    void readChildren(const Json& json, engine::Node* node, int depth);
    // Clone of the master with the document tag, bound to `target` or to the layer; with
    // `only`, trimmed to that animation first.
    QelActionTimeline* startClone(engine::Node* target, bool stopFirst, const char* only,
                                  bool framesOnly);

    engine::RefPtr<QelActionTimeline> _actionTimeline;
    bool _reportedDepth = false;

    // The documents being read right now, outermost first: a document that includes itself
    // is refused instead of recursing forever.
    static std::vector<std::string> s_documentsBeingRead;
    static int s_documentsInBuild;
};
