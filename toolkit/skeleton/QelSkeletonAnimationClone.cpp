#include "toolkit/skeleton/QelSkeletonAnimation.h"

// A sibling over the same skeleton: the shared entry, else the same files, else the same
// data someone else owns.
QelSkeletonAnimation* QelSkeletonAnimation::newSibling() {
    QelSkeletonAnimation* copy = nullptr;
    if (_sharedData) {
        copy = createWithData(_sharedData.get());
    } else if (isOwnsSkeletonData()) {
        // This node's own data dies with it, so the copy loads its own through the cache.
        return createWithFile(_skeletonFile.c_str(), _atlasFile.c_str(), 1);
    } else {
        copy = createWithData(&_animation->getSkeletonData());
    }
    if (copy == nullptr) return nullptr;
    copy->setSkeletonDataFile(_skeletonFile);
    copy->setAtlasFile(_atlasFile);
    return copy;
}

void QelSkeletonAnimation::copyLookTo(QelSkeletonAnimation* copy, bool copyCallbacks) {
    copyProperties(this, copy, copyCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
}

QelBase* QelSkeletonAnimation::clone(bool copyCallbacks, bool copyChildren) {
    QelSkeletonAnimation* copy = newSibling();
    if (copy == nullptr) return nullptr;
    copyLookTo(copy, copyCallbacks);
    cloneSubNodes(this, copy, copyCallbacks, copyChildren);
    return copy;
}

QelSkeletonAnimation* QelSkeletonAnimation::cloneWithSkeletonData(bool copyLook, bool) {
    // Data this node owns dies with it, so such a copy loads through the cache instead.
    QelSkeletonAnimation* copy = newSibling();
    if (copy == nullptr) return nullptr;
    if (copyLook) copyLookTo(copy, true);
    return copy;
}
