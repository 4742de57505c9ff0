/*
 * Blends the animations of all tracks into one skeleton pose. Modes are computed first from which
 * entries key which property, and each track is then applied from the lowest up: the entry being
 * mixed out goes first, the current one on top of it. Per-slot marks record which attachments were
 * keyed, and a last step after the tracks puts the others back. The modes are stored by timeline
 * index, so they must be recomputed when an entry or its animation changes.
 */
#include "spine/TrackPoser.h"

#include <algorithm>
#include <cmath>

#include "spine/Animation.h"
#include "spine/AttachmentTimeline.h"
#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/RotateTimeline.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"
#include "spine/TrackEntry.h"

namespace spine {
namespace {

// First and Subsequent tell whether an earlier entry already keys the property. The Hold variants
// keep an outgoing entry at full strength instead of fading it.
enum Mode : unsigned char { Subsequent, First, HoldSubsequent, HoldFirst };

// Offsets from _unkeyedState. With it at 4, a slot marked 5 is to be restored and one marked 6 is
// keyed; the next pose starts at 6, so both marks count as old without being cleared.
constexpr int kRestore = 1;
constexpr int kKeyed = 2;

float signum(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

bool isSwitch(const Timeline& timeline) {
    return timeline.getType() == TimelineType::Attachment ||
           timeline.getType() == TimelineType::DrawOrder;
}

}  // namespace

// True for the first caller to claim the id. Inserting at the lower bound keeps the vector sorted,
// which the binary search relies on.
bool TrackPoser::addProperty(int id) {
    auto it = std::lower_bound(_properties.begin(), _properties.end(), id);
    if (it != _properties.end() && *it == id) return false;
    _properties.insert(it, id);
    return true;
}

void TrackPoser::computeModes(const std::vector<TrackEntry*>& tracks) {
    _properties.clear();
    for (TrackEntry* entry : tracks) {
        if (!entry) continue;
        // The outgoing entry claims its properties first. If A fades to B and both rotate one
        // bone, A gets HoldFirst and B Subsequent: A is posed in full from setup and B blends over
        // it, so at mix 0.25 the bone shows three quarters A and one quarter B.
        if (TrackEntry* from = entry->_mixingFrom) {
            if (from->_mixBlend != MixBlend::Add) computeModes(*from, entry);
        }
        computeModes(*entry, nullptr);
    }
}

void TrackPoser::computeModes(TrackEntry& entry, const TrackEntry* mixingTo) {
    const auto& timelines = entry._animation->getTimelines();
    entry._timelineModes.resize(timelines.size());
    for (size_t i = 0; i < timelines.size(); ++i) {
        const Timeline& timeline = *timelines[i];
        int id = timeline.getPropertyId();
        // Must run for each timeline, whatever mode is chosen below, or later entries would
        // wrongly take the property as unclaimed.
        bool first = addProperty(id);
        unsigned char mode = first ? First : Subsequent;
        if (mixingTo && mixingTo->_holdPrevious) {
            mode = first ? HoldFirst : HoldSubsequent;
        } else if (first && mixingTo && !isSwitch(timeline) &&
                   timeline.getType() != TimelineType::Event &&
                   mixingTo->_animation->hasProperty(id)) {
            // Fading this one out while the next fades in would let the pose sag towards setup
            // midway. Switching timelines and events have no value to blend, so they stay First.
            mode = HoldFirst;
        }
        entry._timelineModes[i] = mode;
    }
}

void TrackPoser::applyTrack(Skeleton& skeleton, TrackEntry& entry, int track,
                            const std::vector<TrackEntry*>& tracks) {
    // Track 0 has nothing below it, so its entry's own blend setting is ignored.
    MixBlend blend = track == 0 ? MixBlend::First : entry._mixBlend;
    float mix = entry._alpha;
    if (entry._mixingFrom) {
        // The outgoing entry has to be posed before this one, which blends over its result. The
        // returned fraction scales this entry's alpha.
        mix *= applyMixingFrom(skeleton, entry, blend);
    } else if (entry._replaced) {
        resetReplaced(skeleton, entry, track, tracks);
    }
    float time = entry.getAnimationTime();
    const Animation& animation = *entry._animation;
    const auto& timelines = animation.getTimelines();
    // At full alpha on track 0 the keyed value replaces whatever is there, so the modes and turn
    // memory have no effect. Additive entries do not use them either. The exact comparison works
    // because the mix is clamped to 1 once the crossfade is over.
    if ((track == 0 && mix == 1) || blend == MixBlend::Add) {
        for (size_t i = 0; i < timelines.size(); ++i) {
            if (animation.getTimelineType(i) == TimelineType::Attachment) {
                applyAttachment(static_cast<const AttachmentTimeline&>(*timelines[i]), skeleton,
                                time, blend, true);
            } else {
                timelines[i]->apply(skeleton, time, mix, blend, MixDirection::In);
            }
        }
        return;
    }
    // An empty vector marks the first blended pose. Each timeline gets two floats, whatever its
    // type, so that i * 2 finds its pair.
    bool firstFrame = entry._timelinesRotation.empty();
    if (firstFrame) entry._timelinesRotation.assign(timelines.size() * 2, 0.0f);
    for (size_t i = 0; i < timelines.size(); ++i) {
        const Timeline& timeline = *timelines[i];
        // The first entry to key a property starts from the setup value, which keeps the last
        // pose's result from leaking into this one.
        MixBlend timelineBlend = entry._timelineModes[i] == Subsequent ? blend : MixBlend::Setup;
        TimelineType type = animation.getTimelineType(i);
        if (type == TimelineType::Rotate) {
            applyRotate(static_cast<const RotateTimeline&>(timeline), skeleton, time, mix,
                        timelineBlend, entry._timelinesRotation, i * 2, firstFrame);
        } else if (type == TimelineType::Attachment) {
            applyAttachment(static_cast<const AttachmentTimeline&>(timeline), skeleton, time,
                            timelineBlend, true);
        } else {
            timeline.apply(skeleton, time, mix, timelineBlend, MixDirection::In);
        }
    }
}

float TrackPoser::applyMixingFrom(Skeleton& skeleton, TrackEntry& to, MixBlend blend) {
    TrackEntry& from = *to._mixingFrom;
    float mix = 1;
    if (to._mixDuration == 0) {
        // With no mix time the fraction is 1 and the fading alpha 0. Blending from setup at alpha
        // 0 gives the setup value, where First would leave the current one.
        if (blend == MixBlend::First) blend = MixBlend::Setup;
    } else {
        mix = std::min(1.0f, to._mixTime / to._mixDuration);
        if (blend != MixBlend::First) blend = from._mixBlend;
    }
    // With the default thresholds of 0 both are false even at the start of the mix.
    bool attachments = mix < from._attachmentThreshold;
    bool drawOrder = mix < from._drawOrderThreshold;
    float time = from.getAnimationTime();
    const auto& timelines = from._animation->getTimelines();
    // With alpha 1, interrupt alpha 0.8 and mix 0.25, held timelines use 0.8 and fading ones 0.6.
    float alphaHold = from._alpha * to._interruptAlpha;
    float alphaMix = alphaHold * (1 - mix);
    if (blend == MixBlend::Add) {
        for (const auto& timeline : timelines) {
            timeline->apply(skeleton, time, alphaMix, blend, MixDirection::Out);
        }
        return mix;
    }
    bool firstFrame = from._timelinesRotation.empty();
    if (firstFrame) from._timelinesRotation.assign(timelines.size() * 2, 0.0f);
    for (size_t i = 0; i < timelines.size(); ++i) {
        const Timeline& timeline = *timelines[i];
        MixBlend timelineBlend = MixBlend::Setup;
        float alpha = alphaMix;
        switch (from._timelineModes[i]) {
            case Subsequent:
                if (!drawOrder && timeline.getType() == TimelineType::DrawOrder) continue;
                timelineBlend = blend;
                break;
            // Fades back to setup: at alpha 1 and mix 0.25, a value keyed 40 above setup shows 30
            // above it.
            case First:
                break;
            // Held timelines ignore the mix fraction; the incoming entry covers them as its own
            // alpha grows.
            case HoldSubsequent:
                timelineBlend = blend;
                alpha = alphaHold;
                break;
            default:
                alpha = alphaHold;
                break;
        }
        if (timeline.getType() == TimelineType::Rotate) {
            applyRotate(static_cast<const RotateTimeline&>(timeline), skeleton, time, alpha,
                        timelineBlend, from._timelinesRotation, i * 2, firstFrame);
            continue;
        }
        if (timeline.getType() == TimelineType::Attachment) {
            applyAttachment(static_cast<const AttachmentTimeline&>(timeline), skeleton, time,
                            timelineBlend, attachments);
            continue;
        }
        MixDirection direction = MixDirection::Out;
        if (timelineBlend == MixBlend::Setup && drawOrder &&
            timeline.getType() == TimelineType::DrawOrder) {
            direction = MixDirection::In;
        }
        timeline.apply(skeleton, time, alpha, timelineBlend, direction);
    }
    return mix;
}

void TrackPoser::applyAttachment(const AttachmentTimeline& timeline, Skeleton& skeleton, float time,
                                 MixBlend blend, bool keep) {
    int slotIndex = timeline.getSlotIndex();
    Slot& slot = *skeleton.getSlots()[slotIndex];
    if (!slot.getBone().isActive()) return;
    if (const std::string* name = timeline.nameAt(time)) {
        showAttachment(skeleton, slotIndex, *name, keep);
    } else if (blend == MixBlend::Setup || blend == MixBlend::First) {
        // Setup and First fall back to the setup attachment when there is no key yet; other blends
        // leave what lower layers showed.
        showAttachment(skeleton, slotIndex, slot.getData().attachmentName, keep);
    }
    // Reached with an old mark when nothing kept the attachment in this pose. A slot already
    // marked as keyed has a higher value and is left alone.
    if (slot.attachmentState <= _unkeyedState) slot.attachmentState = _unkeyedState + kRestore;
}

void TrackPoser::showAttachment(Skeleton& skeleton, int slotIndex, const std::string& name,
                                bool keep) {
    Slot& slot = *skeleton.getSlots()[slotIndex];
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex, name));
    if (keep) slot.attachmentState = _unkeyedState + kKeyed;
}

void TrackPoser::restoreUnkeyedAttachments(Skeleton& skeleton) {
    int restore = _unkeyedState + kRestore;
    for (const auto& slot : skeleton.getSlots()) {
        if (slot->attachmentState != restore) continue;
        const std::string& name = slot->getData().attachmentName;
        slot->setAttachment(name.empty() ? nullptr
                                         : skeleton.getAttachment(slot->getData().index, name));
    }
    // Steps past both marks of this pose, so it must run once per pose, after the last track.
    _unkeyedState += 2;
}

void TrackPoser::resetReplaced(Skeleton& skeleton, TrackEntry& entry, int track,
                               const std::vector<TrackEntry*>& tracks) {
    const Animation& replaced = *entry._replaced;
    // Cleared so the reset happens on one pose only.
    entry._replaced = nullptr;
    for (const auto& timeline : replaced.getTimelines()) {
        int id = timeline->getPropertyId();
        if (entry._animation->hasProperty(id)) continue;
        bool keyedBelow = false;
        for (int lower = 0; lower < track && !keyedBelow; ++lower) {
            const TrackEntry* below = tracks[lower];
            keyedBelow = below && below->_animation->hasProperty(id);
        }
        if (keyedBelow) continue;
        // Alpha 0 from the setup pose writes the setup value, whatever the key at time 0 holds.
        // Properties keyed by the new animation or a lower track were skipped above, since those
        // set them themselves.
        timeline->apply(skeleton, 0, 0, MixBlend::Setup, MixDirection::Out);
    }
}

void TrackPoser::applyRotate(const RotateTimeline& timeline, Skeleton& skeleton, float time,
                             float alpha, MixBlend blend, std::vector<float>& rotations,
                             size_t index, bool firstFrame) {
    if (firstFrame) rotations[index] = 0;
    // A full pose needs no turning direction, so the stored turn is left as it was.
    if (alpha == 1) {
        timeline.apply(skeleton, time, 1, blend, MixDirection::In);
        return;
    }
    Bone& bone = *skeleton.getBones()[timeline.getBoneIndex()];
    if (!bone.isActive()) return;
    float setup = bone.getData().setup.rotation;
    float& rotation = bone.pose.rotation;
    float r1 = 0;
    float r2 = 0;
    // Before the first key, Setup snaps to the setup angle, First fades towards it from the
    // current one, and other blends leave the bone alone.
    if (time < timeline.getFrameTime(0)) {
        if (blend == MixBlend::Setup) rotation = setup;
        if (blend != MixBlend::First) return;
        r1 = rotation;
        r2 = setup;
    } else {
        r1 = blend == MixBlend::Setup ? setup : rotation;
        size_t frame = timeline.keyBefore(time);
        float keyed = timeline.keyedAt(time, frame);
        r2 = timeline.isPastLastKey(frame) ? setup + keyed : Timeline::wrapDegrees(keyed + setup);
    }
    // Turn the way the first pose of the crossfade turned, also when the shortest way flips
    // to the other side during the mix.
    float total = 0;
    float diff = Timeline::wrapDegrees(r2 - r1);
    if (diff == 0) {
        total = rotations[index];
    } else {
        float lastTotal = firstFrame ? 0.0f : rotations[index];
        float lastDiff = firstFrame ? diff : rotations[index + 1];
        bool current = diff > 0;
        bool direction = lastTotal >= 0;
        // A sign change from a small difference means the angles crossed at 0, so the turn may
        // change side. From a large one they passed 180, and the old direction is kept.
        if (signum(lastDiff) != signum(diff) && std::fabs(lastDiff) <= 90) {
            if (std::fabs(lastTotal) > 180) lastTotal += 360 * signum(lastTotal);
            direction = current;
        }
        total = diff + 360 * std::trunc(lastTotal / 360);
        // Last total 170, new difference -175: the direction stays positive, so the total becomes
        // 185. At alpha 0.5 the bone moves from 85 to 92.5 instead of jumping to -87.5.
        if (direction != current) total += 360 * signum(lastTotal);
        rotations[index] = total;
    }
    rotations[index + 1] = diff;
    r1 += total * alpha;
    rotation = Timeline::wrapDegrees(r1);
}

}  // namespace spine
