#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of skeleton-pose.
struct PoseRequest {
    struct Track {
        int index = 0;
        std::string animation;
    };

    std::string skeletonFile;
    std::string atlasFile;
    std::string animation;
    float time = 0;
    std::optional<std::string> skin;
    // --from ANIMATION FROMTIME MIX
    std::optional<std::string> fromAnimation;
    float fromTime = 0;
    float mix = 0;
    // --track N ANIMATION, repeatable; --alpha applies to these entries.
    std::vector<Track> tracks;
    float alpha = 1;
    bool loop = false;
    // --hold: the main animation holds what the one it replaces keys (--from).
    bool holdPrevious = false;
    // --additive: the --track entries add to the tracks below.
    bool additive = false;
    // --add ANIMATION DELAY queues after the main animation on track 0.
    std::optional<std::string> queued;
    float queuedDelay = 0;
    // --fade N MIX: after the first update, track N fades out to what lies below over MIX s.
    std::optional<int> fadeTrack;
    float fadeMix = 0;
    // --speed S: the state's time scale; --track-speed S: the --track entries' time scale.
    float speed = 1;
    float trackSpeed = 1;
    // TIME is played in this many equal updates.
    int steps = 1;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;

    // Null (with the reason in `error`) when the arguments do not form a request.
    static std::optional<PoseRequest> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
