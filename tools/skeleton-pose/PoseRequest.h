#pragma once

#include <optional>
#include <string>

// The command line of skeleton-pose.
struct PoseRequest {
    std::string skeletonFile;
    std::string atlasFile;
    std::string animation;
    float time = 0;
    std::optional<std::string> skin;
    // --from ANIMATION FROMTIME MIX
    std::optional<std::string> fromAnimation;
    float fromTime = 0;
    float mix = 0;

    // Null (with the reason in `error`) when the arguments do not form a request.
    static std::optional<PoseRequest> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
