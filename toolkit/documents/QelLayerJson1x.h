#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "toolkit/documents/QelJsonAnimation.h"
#include "toolkit/documents/QelLayerJson.h"

// A generation-1 scene document: the node tree of "widgetTree", optional sprite sheets, and
// the key-frame animations of "animation"/"actionlist" as engine action sequences. There is
// no timeline object: the play operations answer null and use each animation's own loop.
class QelLayerJson1x : public QelLayerJson {
public:
    static QelLayerJson1x* create(const char* file);
    static JsonNodeType kindOfClassname(const char* classname);

    using QelLayerJson::init;
    bool init(const Json& root, const char* file);
    bool initFromJsonFile(const char* file);
    bool initFromJson(const Json& root, const char* file) override;

    QelActionTimeline* playAnimation(const char* name, bool stopFirst, bool loop,
                                     engine::Node* target, TimelineCallback callback) override;
    QelActionTimeline* playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                        TimelineCallback callback) override;
    void stopAllAnimation() override;
    float getAnimationDuration(const char* name) override;
    void stopAnimation(const char* name);
    bool isAnimationPlaying(const char* name) const;
    bool isAnimationLoop(const char* name) const;
    // Null for a name the document does not define.
    QelJsonAnimation* getAnimation(const std::string& name) const;
    const std::map<std::string, engine::RefPtr<QelJsonAnimation>>& getAnimations() const {
        return _animations;
    }
    bool isFrameBased() const { return _frameBased; }

protected:
    friend class QelLayerJson;
    QelLayerJson1x() = default;

private:
    void loadSpriteSheets(const Json& root);
    void readNode(const Json& json, engine::Node* node, JsonNodeType kind, int depth);
    engine::Node* readChild(const Json& json, int depth);
    engine::Node* createKindNode(const Json& options, JsonNodeType kind, const char* name);
    void applyKindOptions(const Json& options, JsonNodeType kind, engine::Node* node);
    void readJsonAnimation(const Json& animation);

    std::map<std::string, engine::RefPtr<QelJsonAnimation>> _animations;
    bool _frameBased = false;
};
