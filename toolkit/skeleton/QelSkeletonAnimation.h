#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "spine/TrackEntry.h"
#include "spine/engine/RuntimePicture.h"
#include "spine/engine/SkeletonAnimation.h"
#include "toolkit/QelBase.h"
#include "toolkit/skeleton/QelSkeletonData.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine
namespace spine {
class Animation;
class Attachment;
class Atlas;
class Bone;
class Slot;
struct EventData;
}  // namespace spine

// The toolkit's skeleton character: one skeleton drawn by a skeleton-animation child that
// fills the node's own space, joined with the interaction mixin. Characters are made over
// the shared cache, play animations by name (also backwards), show replacement pictures in
// slots, fade single slots and carry nodes that follow bones. Main thread only.
class QelSkeletonAnimation : public engine::Node, public QelBase {
public:
    // Over a cache entry, retained for the node's lifetime.
    static QelSkeletonAnimation* createWithData(QelSkeletonData* data);
    // Over skeleton data someone else owns and keeps alive.
    static QelSkeletonAnimation* createWithData(const spine::SkeletonData* data);
    // Through the cache, which loads at scale 1; `scale` is not applied so every character
    // of one skeleton looks the same.
    static QelSkeletonAnimation* createWithFile(const char* skeletonFile, const char* atlasFile,
                                                float scale = 1);
    // `path` + ".json" and `path` + ".atlas".
    static QelSkeletonAnimation* createWithFile(const char* path, float scale = 1);
    // Reads the skeleton over `atlas` (which must outlive the node); the node owns the data.
    static QelSkeletonAnimation* createWithFile(const char* skeletonFile, const spine::Atlas& atlas,
                                                float scale);
    ~QelSkeletonAnimation() override;

    // The drawing child, for skins and attachments. Its listener belongs to this node: listen
    // through setListener below.
    spine::SkeletonAnimation& getSkeletonAnimation() { return *_animation; }
    spine::Skeleton& getSkeleton() { return _animation->getSkeleton(); }
    bool isOwnsSkeletonData() const { return _animation->ownsSkeletonData(); }
    QelSkeletonData* getQelSkeletonData() const { return _sharedData.get(); }
    const std::string& getSkeletonDataFile() const { return _skeletonFile; }
    void setSkeletonDataFile(const std::string& file) { _skeletonFile = file; }
    const std::string& getAtlasFile() const { return _atlasFile; }
    void setAtlasFile(const std::string& file) { _atlasFile = file; }

    // --- animation ------------------------------------------------------------------------
    // Null when the name is unknown. Undoes a reverse play's negative time scale.
    spine::TrackEntry* playAnimation(const char* name, bool loop, int track = 0);
    spine::TrackEntry* addAnimation(const char* name, bool loop, int track = 0, float delay = 0);
    // Plays track 0 backwards from the animation's end.
    spine::TrackEntry* playAnimationReverse(const char* name, bool loop);
    void stopAnimation(int track);
    void stopAllAnimation();
    void pauseAllAnimation();
    void resumeAllAnimation(float scale = 1);
    void pauseAnimation(spine::TrackEntry* entry);
    void resumeAnimation(spine::TrackEntry* entry, float scale = 1);
    void seekAnimation(spine::TrackEntry* entry, float time);
    float getTimeScale() const { return _animation->getTimeScale(); }
    void setTimeScale(float scale) { _animation->setTimeScale(scale); }
    bool isSkeletonAniCompleted(int track = 0) const;
    bool isAnimationLoop(int track = 0) const;
    const spine::Animation* getAnimation(const char* name) const;
    const spine::EventData* getEvent(const char* name) const;
    // Time of the first matching event key; `stringValue` null matches any; `timeline` -1
    // searches every event timeline. -1 when nothing matches.
    float getAnimationEventTime(const spine::Animation* animation, const char* eventName,
                                const char* stringValue = nullptr, int timeline = -1) const;
    // The current entry's animation; "" when none.
    std::string getPlayingAnimationName(int track = 0) const;
    // The last animation that started on the track, also after it ended; "" when none did.
    std::string getAnimationName(int track = 0) const;
    // `track` is not used: mixes belong to the pair of animations.
    void setAnimationMix(const char* from, const char* to, float duration, int track = 0);
    void setAnimationMix(const char** names, int count, float duration, int track = 0);
    // Every notification of every track, before the node records started animations.
    void setListener(spine::AnimationStateListener listener) { _listener = std::move(listener); }

    // --- slot pictures and opacity -----------------------------------------------------------
    // Shows `picture` (a registered texture name or a picture file) in the slot, filling
    // the box of the slot's setup attachment. `format` is an atlas format word.
    void setSlotTexture(const char* slot, const char* picture, const char* format = "RGBA8888",
                        bool flipY = false);
    // A render texture's picture is stored bottom row first: pass flipY true.
    void setSlotTexture(const char* slot, engine::Texture2D* texture, bool flipY);
    void clearSlotTexture(const char* slot);
    bool hasSlotTexture(const char* slot) const;
    size_t getSlotTextureCount() const { return _slotPictures.size(); }
    void setSlotOpacity(const char* slot, uint8_t opacity);
    // 255 when the slot does not exist.
    uint8_t getSlotOpacity(const char* slot) const;
    void slotFadeTo(const char* slot, float duration, uint8_t opacity);
    void slotFadeIn(const char* slot, float duration) { slotFadeTo(slot, duration, 255); }
    void slotFadeOut(const char* slot, float duration) { slotFadeTo(slot, duration, 0); }
    void stopSlotFadeTo(const char* slot);
    void clearSlotFadeTo();
    size_t getSlotFadeCount() const { return _fades.size(); }

    // --- nodes that follow the skeleton ---------------------------------------------------
    // The node is placed on the bone every frame (turned and scaled with it when asked),
    // and retained until the binding is removed. False when the bone does not exist.
    bool bindNodeToBone(engine::Node* node, const std::string& bone,
                        const engine::Vec2& offset = {}, bool followRotation = false,
                        float rotationOffset = 0, bool followScale = false, float scaleFactor = 1);
    // Follows a region attachment of the slot: the named one, else the shown one, else the
    // setup one. False when there is no such region.
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slot,
                                  const char* attachment, bool followRotation = false,
                                  bool followScale = false, const engine::Vec2& offset = {},
                                  float rotationOffset = 0, float scaleFactor = 1);
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slot,
                                  bool followRotation = false, bool followScale = false,
                                  const engine::Vec2& offset = {}, float rotationOffset = 0,
                                  float scaleFactor = 1);
    // Removes the node's first binding.
    void removeBindNode(engine::Node* node);
    size_t getBindingCount() const { return _bindings.size(); }

    // --- copies ---------------------------------------------------------------------------
    // Over the same shared data (or the same files), with the mixin's properties, opacity,
    // colour and toolkit children.
    QelBase* clone(bool copyCallbacks, bool copyChildren) override;
    // Over the same skeleton data; the mixin's properties, opacity and colour only when
    // `copyLook`; never children.
    virtual QelSkeletonAnimation* cloneWithSkeletonData(bool copyLook, bool copyChildren);

    // Rewrites the pixels of the attachment's atlas region (named, else shown, else setup;
    // region or mesh) in its page texture: with `image` of exactly the region's size, or
    // transparent when null. False when there is no such region, the picture does not fit,
    // the region is packed rotated or no GL texture exists. Every user of the page sees it.
    bool setSlotAttachmentTexture(const char* slot, const char* attachment,
                                  const engine::Image* image);
    // False when the picture file cannot be loaded.
    bool setSlotAttachmentTexture(const char* slot, const char* attachment,
                                  const std::string& pictureFile);

    // --- geometry -------------------------------------------------------------------------
    // Where the slot's bone origin lies in its region, as a fraction of the region's box.
    engine::Vec2 getSlotAnchorPoint(const char* slot);
    bool getSlotInfo(const char* slot, engine::Vec2* anchor, engine::Vec2* position,
                     engine::Size* size, float* rotation);
    // Node space; (0, 0) for unknown names.
    engine::Vec2 getSlotPosition(const char* slot);
    engine::Vec2 getSlotWorldPosition(const char* slot);
    engine::Vec2 getBonePosition(const char* bone);
    engine::Vec2 getBoneWorldPosition(const char* bone);
    // The drawn skeleton's box in the parent's space.
    engine::Rect getBoundingBox() const override;
    // The hit area: a box of that size around the node's anchor.
    void setTouchAbleSize(const engine::Size& size);

    // --- node and mixin -------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    int getQelInstanceType() const override { return kInstanceSkeletonAnimation; }
    // A skeleton has no sprite picture to swap.
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
    engine::Size getContentScaleSize() override;
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;

protected:
    QelSkeletonAnimation() = default;
    bool initWithAnimation(spine::SkeletonAnimation* animation);
    virtual void onAnimationStateEvent(int track, spine::EventType type, spine::TrackEntry* entry,
                                       const spine::Event* event, int loopCount);

private:
    struct SlotFade {
        spine::Slot* slot;
        float alphaPerSecond;
        float targetAlpha;
    };

    struct BoneBinding {
        engine::RefPtr<engine::Node> node;
        spine::Bone* bone;
        engine::Vec2 offset;
        bool followRotation;
        float rotationOffset;
        bool followScale;
        float scaleFactor;
        // A copy, so a slot picture replaced later cannot leave the binding dangling.
        std::optional<spine::RegionPlacement> attachment;
    };

    static QelSkeletonAnimation* createOver(spine::SkeletonAnimation* animation);
    void updateFades(float dt);
    void updateBindings();
    void placeBoundNode(const BoneBinding& binding);
    // The named attachment when the skin has it, else the shown one, else the setup one.
    const spine::Attachment* findSlotAttachment(spine::Slot& slot, const char* attachment) const;
    QelSkeletonAnimation* newSibling();
    void copyLookTo(QelSkeletonAnimation* copy, bool copyCallbacks);
    void disposeSlotPicture(spine::Slot* slot);
    std::optional<spine::RegionPlacement> placementModel(spine::Slot& slot) const;
    spine::Slot* findSlot(const char* name) const;
    spine::Bone* findBone(const char* name) const;

    engine::RefPtr<spine::SkeletonAnimation> _animation;
    engine::RefPtr<QelSkeletonData> _sharedData;
    std::map<spine::Slot*, std::unique_ptr<spine::RuntimePicture>> _slotPictures;
    std::vector<SlotFade> _fades;
    std::vector<BoneBinding> _bindings;
    std::map<int, std::string> _lastStarted;
    spine::AnimationStateListener _listener;
    std::string _skeletonFile;
    std::string _atlasFile;
};
