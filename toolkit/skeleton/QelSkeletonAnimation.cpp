/*
 * Builds the skeleton node, ties it to its drawing child and takes both apart again. The factories
 * end in createOver, which runs initWithAnimation to adopt the child, take over its listener and
 * schedule this node's update. From then on each update advances the child first and lets bindings
 * and fades work on the result, while animation events pass through onAnimationStateEvent. The
 * destructor undoes these links in a fixed order, because slots, pictures and shared data point at
 * one another.
 */
#include "toolkit/skeleton/QelSkeletonAnimation.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "spine/Animation.h"
#include "spine/Slot.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace {
constexpr const char* kLogTag = "QelSkeletonAnimation";
}  // namespace

QelSkeletonAnimation* QelSkeletonAnimation::createOver(spine::SkeletonAnimation* animation) {
    if (animation == nullptr) return nullptr;
    return engine::initAndAutorelease(new QelSkeletonAnimation(),
                                      &QelSkeletonAnimation::initWithAnimation, animation);
}

QelSkeletonAnimation* QelSkeletonAnimation::createWithData(QelSkeletonData* data) {
    if (data == nullptr || data->getSkeletonData() == nullptr) {
        engine::logWarning(kLogTag, "createWithData: no skeleton data");
        return nullptr;
    }
    QelSkeletonAnimation* node =
        createOver(spine::SkeletonAnimation::createWithData(data->getSkeletonData()));
    // The reference keeps the cache entry alive as long as the skeleton that reads from it, and
    // newSibling looks at it first when it makes a copy.
    if (node != nullptr) node->_sharedData = data;
    return node;
}

QelSkeletonAnimation* QelSkeletonAnimation::createWithData(const spine::SkeletonData* data) {
    if (data == nullptr) {
        engine::logWarning(kLogTag, "createWithData: no skeleton data");
        return nullptr;
    }
    return createOver(spine::SkeletonAnimation::createWithData(data));
}

QelSkeletonAnimation* QelSkeletonAnimation::createWithFile(const char* skeletonFile,
                                                           const char* atlasFile, float) {
    QelSkeletonData* data =
        QelSkeletonDataCache::getInstance()->addSkeletonData(skeletonFile, atlasFile);
    QelSkeletonAnimation* node = data != nullptr ? createWithData(data) : nullptr;
    if (node == nullptr) return nullptr;
    // The node stores its own copies of the names, so the caller's strings need not outlive the
    // call.
    node->setSkeletonDataFile(skeletonFile);
    node->setAtlasFile(atlasFile);
    return node;
}

QelSkeletonAnimation* QelSkeletonAnimation::createWithFile(const char* path, float scale) {
    std::string base = path != nullptr ? path : "";
    // "hero" becomes "hero.json" and "hero.atlas". The temporary strings live until the call
    // returns, which is long enough because the names are copied into the node.
    return createWithFile((base + ".json").c_str(), (base + ".atlas").c_str(), scale);
}

QelSkeletonAnimation* QelSkeletonAnimation::createWithFile(const char* skeletonFile,
                                                           const spine::Atlas& atlas, float scale) {
    std::string file = skeletonFile != nullptr ? skeletonFile : "";
    QelSkeletonAnimation* node =
        createOver(spine::SkeletonAnimation::createWithFile(file, atlas, scale));
    if (node != nullptr) node->setSkeletonDataFile(file);
    return node;
}

bool QelSkeletonAnimation::initWithAnimation(spine::SkeletonAnimation* animation) {
    if (!Node::init()) return false;
    // Set before the update is scheduled, since update and the lookups use _animation without a
    // null check.
    _animation = animation;
    // The child fills this node's space, so skeleton space is node space; this node drives
    // its update so that bindings and fades always see the new pose.
    animation->unscheduleUpdate();
    // The lambda holds a bare pointer to this node, so the destructor has to clear the listener
    // before the node is gone.
    animation->setListener([this](int track, spine::EventType type, spine::TrackEntry* entry,
                                  const spine::Event* event, int loopCount) {
        onAnimationStateEvent(track, type, entry, event, loopCount);
    });
    addChild(animation, 0);
    // Opacity and colour set on this node reach the drawing child only through cascading.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    scheduleUpdate();
    return true;
}

QelSkeletonAnimation::~QelSkeletonAnimation() {
    // The slots must not point at pictures being freed, and the skeleton must go before
    // the shared data it was built over.
    for (auto& [slot, picture] : _slotPictures) {
        // Only a slot that still shows this node's picture is emptied; an attachment set there
        // since then stays.
        if (slot->getAttachment() == &picture->getAttachment()) slot->setAttachment(nullptr);
    }
    // The child is null here when init failed before adopting it. Otherwise the parent's reference
    // goes first and the node's own second.
    if (_animation) {
        _animation->setListener(nullptr);
        removeChild(_animation.get());
        _animation = nullptr;
    }
    _slotPictures.clear();
    _bindings.clear();
    _sharedData = nullptr;
}

void QelSkeletonAnimation::onEnter() {
    doOnEnter();
    Node::onEnter();
}

void QelSkeletonAnimation::onExit() {
    doOnExit();
    Node::onExit();
}

void QelSkeletonAnimation::update(float dt) {
    // The child no longer updates itself, so this is the one place that advances it; bindings
    // placed before this call would trail the pose by a frame.
    _animation->update(dt);
    updateBindings();
    updateFades(dt);
}

void QelSkeletonAnimation::onAnimationStateEvent(int track, spine::EventType type,
                                                 spine::TrackEntry* entry,
                                                 const spine::Event* event, int loopCount) {
    // The listener runs before the name is recorded: when "walk" starts after "idle", _lastStarted
    // still says "idle" during the callback. Only Start events write the map, so a name stays
    // after its animation ends.
    if (_listener) _listener(track, type, entry, event, loopCount);
    if (type == spine::EventType::Start && entry != nullptr && entry->getAnimation() != nullptr) {
        _lastStarted[track] = entry->getAnimation()->getName();
    }
}

spine::Slot* QelSkeletonAnimation::findSlot(const char* name) const {
    // Null covers both a null name and a failed lookup, so callers need only one check.
    return name != nullptr ? _animation->findSlot(name) : nullptr;
}

spine::Bone* QelSkeletonAnimation::findBone(const char* name) const {
    return name != nullptr ? _animation->findBone(name) : nullptr;
}
