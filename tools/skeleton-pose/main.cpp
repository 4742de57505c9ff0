// skeleton-pose: loads a skeleton and its atlas (no page pictures needed), plays animations
// and prints the resulting pose as JSON on stdout.

#include <cstdio>
#include <iostream>

#include "PoseRequest.h"
#include "PoseWriter.h"
#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/TrackEntry.h"

namespace {

// Returns the exit code for the caller to pass on: 1 for files, animations or skins that fail,
// while wrong arguments give 2.
int fail(const std::string& message) {
    std::fprintf(stderr, "skeleton-pose: %s\n", message.c_str());
    return 1;
}

std::string unknownAnimation(const std::string& name) {
    return "unknown animation: " + name;
}

// Plays the request on the skeleton and collects the events of the sampled interval; an
// error text when an animation or skin is unknown.
std::string pose(const PoseRequest& request, const spine::SkeletonData& data,
                 spine::Skeleton& skeleton, std::vector<spine::Event>& events) {
    skeleton.setPosition(request.x, request.y);
    skeleton.setScale(request.scaleX, request.scaleY);
    // The skin is set before the slots are reset, because the setup attachments are looked up
    // through the current skin.
    if (request.skin && !skeleton.setSkin(*request.skin)) return "unknown skin: " + *request.skin;
    skeleton.setSlotsToSetupPose();
    spine::AnimationStateData mixes(data);
    spine::AnimationState state(mixes);
    if (request.fromAnimation) {
        // The mix time has to be known before the main animation is set, since that is when the
        // transition is created. A false result does not tell which of the two names is unknown,
        // so the message gives both.
        if (!mixes.setMix(*request.fromAnimation, request.animation, request.mix)) {
            return unknownAnimation(*request.fromAnimation + " or " + request.animation);
        }
        state.setAnimation(0, *request.fromAnimation, false);
        state.update(request.fromTime);
        // Applied once before it is replaced: Spine mixes out of an entry only if that entry has
        // been applied.
        state.apply(skeleton);
    }
    spine::TrackEntry* main = state.setAnimation(0, request.animation, request.loop);
    if (!main) return unknownAnimation(request.animation);
    main->setHoldPrevious(request.holdPrevious);
    for (const PoseRequest::Track& track : request.tracks) {
        spine::TrackEntry* entry = state.setAnimation(track.index, track.animation, request.loop);
        if (!entry) return unknownAnimation(track.animation);
        entry->setAlpha(request.alpha);
        entry->setTimeScale(request.trackSpeed);
        if (request.additive) entry->setMixBlend(spine::MixBlend::Add);
    }
    if (request.queued &&
        !state.addAnimation(0, *request.queued, request.loop, request.queuedDelay)) {
        return unknownAnimation(*request.queued);
    }
    // Set after the --from part, so FROMTIME passes at normal speed and --speed affects only TIME.
    state.setTimeScale(request.speed);
    // Attached after the --from part has played, so events fired during FROMTIME are not
    // collected. Events are copied, because the vector outlives the animation state.
    state.setListener(
        [&events](int, spine::EventType type, spine::TrackEntry*, const spine::Event* event, int) {
            if (type == spine::EventType::Event && event) events.push_back(*event);
        });
    for (int step = 0; step < request.steps; ++step) {
        // A TIME of 1 in 4 steps gives four updates of 0.25. A TIME of 0 still applies the pose
        // once.
        state.update(request.time / static_cast<float>(request.steps));
        state.apply(skeleton);
        // The fade starts after the first apply, so it shows in the pose only with two or more
        // steps.
        if (step == 0 && request.fadeTrack)
            state.setEmptyAnimation(*request.fadeTrack, request.fadeMix);
    }
    // Applying animations changes local values; the matrices and vertices that are printed need
    // the world transforms computed from them.
    skeleton.updateWorldTransform();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<PoseRequest> request = PoseRequest::parse(argc, argv, error);
    if (!request) {
        std::fprintf(stderr, "skeleton-pose: %s\n%s", error.c_str(), PoseRequest::usage());
        return 2;
    }
    auto atlas = spine::Atlas::createFromFile(request->atlasFile, nullptr, &error);
    if (!atlas) return fail(error);
    spine::SkeletonJson reader(*atlas);
    auto data = reader.readSkeletonDataFile(request->skeletonFile);
    if (!data) return fail(reader.getError());
    spine::Skeleton skeleton(*data);
    std::vector<spine::Event> events;
    // An empty text means success. The pose is written only then, so a failed run prints no
    // partial JSON.
    error = pose(*request, *data, skeleton, events);
    if (!error.empty()) return fail(error);
    writePose(std::cout, skeleton, events);
    return 0;
}
