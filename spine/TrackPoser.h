#pragma once

#include <string>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

class Animation;
class AttachmentTimeline;
class RotateTimeline;
class Skeleton;
class TrackEntry;

// Poses a skeleton from the entries of an animation state's tracks. Each timeline of an
// entry gets a mode from what other entries key: the first entry (lowest track) keying a
// property blends it from the setup pose, later ones from what lies below; an entry being
// mixed out fades the properties only it keys back to the setup pose and holds those the
// entry replacing it keys too, so nothing dips during a crossfade.
class TrackPoser {
public:
    // Timeline modes for every entry; call when entries change, before posing.
    void computeModes(const std::vector<TrackEntry*>& tracks);
    // Applies one track's current entry (and the entry it is mixing from).
    void applyTrack(Skeleton& skeleton, TrackEntry& entry, int track,
                    const std::vector<TrackEntry*>& tracks);
    // After every track: slots whose attachment only entries mixing out keyed go back to the
    // setup attachment. Those entries still set theirs meanwhile, so deform keys see them.
    void restoreUnkeyedAttachments(Skeleton& skeleton);

private:
    void computeModes(TrackEntry& entry, const TrackEntry* mixingTo);
    bool addProperty(int id);
    float applyMixingFrom(Skeleton& skeleton, TrackEntry& to, MixBlend blend);
    // An instant replacement: what only the old animation keyed returns to the setup pose.
    void resetReplaced(Skeleton& skeleton, TrackEntry& entry, int track,
                       const std::vector<TrackEntry*>& tracks);
    static void applyRotate(const RotateTimeline& timeline, Skeleton& skeleton, float time,
                            float alpha, MixBlend blend, std::vector<float>& rotations,
                            size_t index, bool firstFrame);

    void applyAttachment(const AttachmentTimeline& timeline, Skeleton& skeleton, float time,
                         MixBlend blend, bool keep);
    void showAttachment(Skeleton& skeleton, int slotIndex, const std::string& name, bool keep);

    // Marks slots per pose without resetting them: above it by one = to be restored, by two
    // = keyed in this pose.
    int _unkeyedState = 0;
    // Property ids already keyed by an earlier entry, sorted.
    std::vector<int> _properties;
};

}  // namespace spine
