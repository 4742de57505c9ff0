#include "PoseRequest.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

bool parseSeconds(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

const char* PoseRequest::usage() {
    return "usage: skeleton-pose SKELETON.json ATLAS.atlas ANIMATION TIME [--skin NAME]\n"
           "                     [--from ANIMATION FROMTIME MIX]\n"
           "Prints every bone's world transform and every slot's attachment and colour after\n"
           "playing ANIMATION once for TIME seconds; with --from, FROM plays for FROMTIME\n"
           "seconds first and ANIMATION mixes in over MIX seconds.\n";
}

std::optional<PoseRequest> PoseRequest::parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4) {
        error = "expected SKELETON ATLAS ANIMATION TIME";
        return std::nullopt;
    }
    PoseRequest request;
    request.skeletonFile = args[0];
    request.atlasFile = args[1];
    request.animation = args[2];
    if (!parseSeconds(args[3], request.time)) {
        error = "TIME must be a number of seconds: " + args[3];
        return std::nullopt;
    }
    for (size_t i = 4; i < args.size(); ++i) {
        if (args[i] == "--skin" && i + 1 < args.size()) {
            request.skin = args[++i];
        } else if (args[i] == "--from" && i + 3 < args.size()) {
            request.fromAnimation = args[i + 1];
            if (!parseSeconds(args[i + 2], request.fromTime) ||
                !parseSeconds(args[i + 3], request.mix)) {
                error = "--from needs ANIMATION FROMTIME MIX with times in seconds";
                return std::nullopt;
            }
            i += 3;
        } else {
            error = "unexpected argument: " + args[i];
            return std::nullopt;
        }
    }
    return request;
}
