/*
 * Turns the command line into a PoseRequest. Four positional arguments come first and in fixed
 * order; the options after them are read in one pass, each branch moving the index over the values
 * it used. Number checks go through parseNumber, and the first argument that fails ends parsing
 * with a message in the caller's error string. OptionReader shares that string and the argument
 * list by reference, so both must outlive it.
 */
#include "PoseRequest.h"

#include <cmath>
#include <cstdlib>

namespace {

// The whole text must be one finite number: "1.5" passes, while "1.5x", an empty string, "nan" and
// a value too large for a float do not. The output is written even on failure, so it counts only
// when the result is true.
bool parseNumber(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool parseSeconds(const std::string& text, float& out) {
    return parseNumber(text, out) && out >= 0;
}

// Reads the option at args[i] and its values; false with `error` set when malformed.
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, std::string& error)
        : _args(args), _error(error) {}

    // True when count values follow position i. With 6 arguments and i = 4, one value fits (5 < 6)
    // but two do not.
    bool has(size_t i, size_t count) const { return i + count < _args.size(); }
    // Fills the targets in order from the arguments after position i. Targets before a bad value
    // stay changed, which does no harm because parse() then drops the whole request.
    bool numbers(size_t i, std::initializer_list<float*> out, const char* what) {
        size_t k = 1;
        for (float* value : out) {
            if (!has(i, k) || !parseNumber(_args[i + k], *value)) {
                _error = what;
                return false;
            }
            ++k;
        }
        return true;
    }

private:
    const std::vector<std::string>& _args;
    std::string& _error;
};

}  // namespace

const char* PoseRequest::usage() {
    return "usage: skeleton-pose SKELETON.json ATLAS.atlas ANIMATION TIME [--skin NAME]\n"
           "         [--from ANIMATION FROMTIME MIX] [--track N ANIMATION]... [--alpha A]\n"
           "         [--loop] [--hold] [--additive] [--add ANIMATION DELAY] [--steps N]\n"
           "         [--fade N MIX] [--speed S] [--track-speed S] [--position X Y]\n"
           "         [--scale SX SY]\n"
           "Prints the pose after playing ANIMATION on track 0 for TIME seconds (in N equal\n"
           "updates): bones, slots, draw order, the events fired and the world vertices of\n"
           "regions and meshes. --from plays FROM for FROMTIME seconds first and mixes\n"
           "ANIMATION in over MIX seconds; --track plays more animations on higher tracks\n"
           "with alpha A (adding to the tracks below with --additive); --hold keeps FROM's\n"
           "pose under ANIMATION while it mixes in; --add queues an animation after it;\n"
           "--fade empties track N over MIX seconds after the first update.\n";
}

// Options may come in any order. A repeated option overwrites its earlier value, except --track,
// which adds another entry.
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
    OptionReader reader(args, error);
    for (size_t i = 4; i < args.size(); ++i) {
        const std::string& option = args[i];
        bool ok = true;
        // Where has() is part of the condition, an option short of values matches no branch and
        // ends up as an unexpected argument. Options read through numbers() need no such test,
        // since it checks the count and sets its own message.
        if (option == "--skin" && reader.has(i, 1)) {
            request.skin = args[++i];
        } else if (option == "--from" && reader.has(i, 3)) {
            request.fromAnimation = args[i + 1];
            ok = parseSeconds(args[i + 2], request.fromTime) &&
                 parseSeconds(args[i + 3], request.mix);
            if (!ok) error = "--from needs ANIMATION FROMTIME MIX with times in seconds";
            // Skips the three values; the loop's own increment then moves on to the next option.
            i += 3;
        } else if (option == "--track" && reader.has(i, 2)) {
            float index = 0;
            // Track 0 belongs to the main animation, so extra tracks start at 1. The number is
            // read as a float and its fraction cut off: "2.7" means track 2.
            ok = parseNumber(args[i + 1], index) && index >= 1 && index < 64;
            if (!ok) error = "--track needs a track number from 1 to 63";
            request.tracks.push_back({static_cast<int>(index), args[i + 2]});
            i += 2;
        } else if (option == "--alpha") {
            ok = reader.numbers(i, {&request.alpha}, "--alpha needs a number");
            i += 1;
        } else if (option == "--loop") {
            request.loop = true;
        } else if (option == "--hold") {
            request.holdPrevious = true;
        } else if (option == "--additive") {
            request.additive = true;
        } else if (option == "--add" && reader.has(i, 2)) {
            request.queued = args[i + 1];
            // Unlike the times, the delay may be negative, so it is checked with parseNumber and
            // not parseSeconds.
            ok = parseNumber(args[i + 2], request.queuedDelay);
            if (!ok) error = "--add needs ANIMATION DELAY";
            i += 2;
        } else if (option == "--fade" && reader.has(i, 2)) {
            float track = 0;
            // Track 0 is allowed here, because the main animation can be faded out too.
            ok = parseNumber(args[i + 1], track) && track >= 0 && track < 64 &&
                 parseSeconds(args[i + 2], request.fadeMix);
            if (!ok) error = "--fade needs a track number and a mix time";
            request.fadeTrack = static_cast<int>(track);
            i += 2;
        } else if (option == "--speed") {
            ok = reader.numbers(i, {&request.speed}, "--speed needs a time scale");
            i += 1;
        } else if (option == "--track-speed") {
            ok = reader.numbers(i, {&request.trackSpeed}, "--track-speed needs a time scale");
            i += 1;
        } else if (option == "--steps") {
            float steps = 0;
            // The lower limit also protects the caller, which divides the play time by the step
            // count. A value outside the limits replaces the message of numbers() with one that
            // names them.
            ok = reader.numbers(i, {&steps}, "--steps needs a count") && steps >= 1 &&
                 steps <= 10000;
            if (!ok) error = "--steps needs a count from 1 to 10000";
            request.steps = static_cast<int>(steps);
            i += 1;
        } else if (option == "--position") {
            ok = reader.numbers(i, {&request.x, &request.y}, "--position needs X Y");
            i += 2;
        } else if (option == "--scale") {
            ok = reader.numbers(i, {&request.scaleX, &request.scaleY}, "--scale needs SX SY");
            i += 2;
        } else {
            error = "unexpected argument: " + option;
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    return request;
}
