/*
 * Turns the command-line words into a HostOptions record in two passes: first each option with its
 * value, then the rules that tie options together. One ArgumentReader goes through all the helpers
 * and holds the read position and the first error. Helpers report trouble by calling fail and
 * returning, which also ends the reading loop. Fields are written as they are read, so after a
 * failure parse drops the half-filled record and returns nothing.
 */
#include "hosts/common/HostOptions.h"

#include <cstdlib>

#include "engine/platform/ImagePixels.h"
#include "hosts/common/HostScript.h"
#include "hosts/common/NumberText.h"

namespace host {

namespace {

// Bounds each side for windowed and headless runs alike; checkTogether adds a further limit for
// headless ones.
constexpr int kMaxFrameSide = 8192;

// Walks the arguments, handing out option values and recording the first error.
class ArgumentReader {
public:
    // Keeps references instead of copies, so the argument list must outlive the reader.
    ArgumentReader(const std::vector<std::string>& args, std::string* error)
        : _args(args), _error(error) {}

    // A failure counts as done, so no option is read after the first error.
    bool done() const { return _next >= _args.size() || _failed; }
    bool failed() const { return _failed; }
    // Does not check the range: call it only while done() is false. The reference points into the
    // argument list and stays valid as reading goes on.
    const std::string& take() { return _args[_next++]; }

    // The value after `option`, or null (and an error) when it is missing.
    const std::string* value(const std::string& option) {
        if (_next >= _args.size()) {
            fail(option + " needs a value");
            return nullptr;
        }
        // The next word is the value whatever it looks like: in "--screenshot --mute" the file
        // name becomes "--mute".
        return &_args[_next++];
    }

    void fail(const std::string& message) {
        // The first message wins, so a later check on a value that was never read cannot replace
        // the real cause.
        if (_failed) return;
        _failed = true;
        if (_error != nullptr) *_error = message;
    }

private:
    const std::vector<std::string>& _args;
    std::string* _error;
    size_t _next = 0;
    bool _failed = false;
};

// Cuts at the first 'x', so "540x960" gives 540 and 960. Both halves are checked before either is
// stored, so a refused size leaves the options as they were.
bool readFrameSize(const std::string& text, HostOptions& options) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    auto width = NumberText::toPositiveInt(std::string_view(text).substr(0, cross));
    // When the 'x' is the last character, cross + 1 equals the length, which substr allows: the
    // second half is then an empty view.
    auto height = NumberText::toPositiveInt(std::string_view(text).substr(cross + 1));
    if (!width || !height || *width > kMaxFrameSide || *height > kMaxFrameSide) return false;
    options.frameWidth = *width;
    options.frameHeight = *height;
    return true;
}

// On a missing or malformed value the reader is marked failed and `seconds` keeps what it held
// before.
void readSeconds(ArgumentReader& reader, const std::string& option, double& seconds) {
    const std::string* text = reader.value(option);
    if (text == nullptr) return;
    auto value = NumberText::toNonNegative(*text);
    if (!value) return reader.fail(option + " wants seconds, not \"" + *text + "\"");
    seconds = *value;
}

void readText(ArgumentReader& reader, const std::string& option, std::string& text) {
    const std::string* value = reader.value(option);
    if (value == nullptr) return;
    // An empty name has to be refused, because an empty string in these fields stands for an
    // option that was not given.
    if (value->empty()) return reader.fail(option + " wants a file name");
    text = *value;
}

// Takes two words, the interval and then the folder: "--shots-every 0.5 out" stores 0.5 and "out".
void readShotsEvery(ArgumentReader& reader, const std::string& option, HostOptions& options) {
    readSeconds(reader, option, options.shotsEverySeconds);
    if (reader.failed()) return;
    // readSeconds lets 0 through, but 0 is also the field's value when no shots are wanted.
    if (options.shotsEverySeconds <= 0.0) return reader.fail(option + " wants a positive interval");
    readText(reader, option, options.shotsFolder);
}

void readOption(ArgumentReader& reader, HostOptions& options) {
    const std::string& option = reader.take();
    if (option == "--headless") {
        options.headless = true;
    } else if (option == "--mute") {
        options.mute = true;
    } else if (option == "--demo") {
        options.demo = true;
    } else if (option == "--debug-log") {
        options.debugLog = true;
    } else if (option == "--help" || option == "-h") {
        options.help = true;
    } else if (option == "--size") {
        const std::string* text = reader.value(option);
        if (text != nullptr && !readFrameSize(*text, options)) {
            reader.fail("--size wants WIDTHxHEIGHT in pixels, not \"" + *text + "\"");
        }
    } else if (option == "--seconds") {
        readSeconds(reader, option, options.seconds);
        // The default is a valid length too, so the value alone cannot tell whether the option was
        // given; checkTogether needs to know.
        options.secondsGiven = true;
        // The limit itself is allowed: 3600 passes and 3600.5 does not.
        if (options.seconds > HostScript::kMaxSeconds) {
            reader.fail("--seconds runs at most " +
                        std::to_string(static_cast<int>(HostScript::kMaxSeconds)) +
                        " simulated seconds");
        }
    } else if (option == "--screenshot") {
        readText(reader, option, options.screenshotFile);
    } else if (option == "--shots-every") {
        readShotsEvery(reader, option, options);
    } else if (option == "--dump-tree") {
        readText(reader, option, options.dumpTreeFile);
    } else if (option == "--script") {
        readText(reader, option, options.scriptFile);
    } else if (option == "--profile") {
        readText(reader, option, options.profileFile);
    } else if (option == "--monkey") {
        readSeconds(reader, option, options.monkeySeconds);
        if (!reader.failed() &&
            (options.monkeySeconds <= 0.0 || options.monkeySeconds > HostScript::kMaxSeconds)) {
            reader.fail("--monkey wants 1 to " +
                        std::to_string(static_cast<int>(HostScript::kMaxSeconds)) + " seconds");
        }
    } else if (option == "--seed") {
        const std::string* text = reader.value(option);
        char* end = nullptr;
        const unsigned long seed = text != nullptr ? std::strtoul(text->c_str(), &end, 10) : 0;
        // strtoul leaves `end` at the first character it did not use, so "12a" stops at the 'a'
        // and is refused. Empty text needs its own test, since there `end` already sits on the
        // terminator. The null test comes first because `end` is never set when the value is
        // missing.
        if (text != nullptr && (text->empty() || *end != '\0')) {
            reader.fail("--seed wants a whole number, not \"" + *text + "\"");
        }
        options.monkeySeed = static_cast<unsigned>(seed);
    } else {
        // Plain words end up here as well, as the host takes no arguments other than options.
        reader.fail("unknown option \"" + option + "\"");
    }
}

// Options that only a headless run reads; given to a window they would be dropped unseen.
const char* headlessOnlyOptionGiven(const HostOptions& options) {
    // Apart from the first, each test compares a field with its default. Only the first match is
    // returned, so a message names one option even when several were given.
    if (options.secondsGiven) return "--seconds";
    if (!options.screenshotFile.empty()) return "--screenshot";
    if (!options.shotsFolder.empty()) return "--shots-every";
    if (!options.dumpTreeFile.empty()) return "--dump-tree";
    if (!options.scriptFile.empty()) return "--script";
    if (!options.profileFile.empty()) return "--profile";
    if (options.monkeySeconds > 0.0) return "--monkey";
    return nullptr;
}

void checkTogether(ArgumentReader& reader, const HostOptions& options) {
    // A request for help passes without these checks, so "--help --seconds 5" is accepted. Errors
    // found while reading still count.
    if (options.help) return;
    // This has to wait until every option is read, so that "--seconds 5 --headless" works in
    // either order.
    if (const char* option = headlessOnlyOptionGiven(options); option && !options.headless) {
        return reader.fail(std::string(option) + " works only with --headless");
    }
    // A headless frame is read back as one picture, which has a size limit of its own.
    if (options.headless && !engine::isAcceptedImageSize(options.frameWidth, options.frameHeight)) {
        reader.fail("--size " + std::to_string(options.frameWidth) + "x" +
                    std::to_string(options.frameHeight) +
                    " is too large for a headless frame: at most " +
                    std::to_string(engine::kMaxImageSide) + " a side and " +
                    std::to_string(engine::kMaxImagePixels) + " pixels in all");
    }
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args,
                                              std::string* error) {
    HostOptions options;
    ArgumentReader reader(args, error);
    while (!reader.done()) readOption(reader, options);
    // Skipped after a failure, when the options are only partly filled in.
    if (!reader.failed()) checkTogether(reader, options);
    if (reader.failed()) return std::nullopt;
    return options;
}

std::string HostOptions::usage(const std::string& program) {
    // The defaults named in this text, 540x960 and 3 seconds, are typed out by hand, so a change
    // to the field values in HostOptions needs the same change here.
    return "usage: " + program +
           " [options]\n"
           "  --size WxH             window or frame size in pixels (default 540x960)\n"
           "  --mute                 no sound\n"
           "  --demo                 show the engine's demo scene instead of the game\n"
           "  --debug-log            print debug log lines as well\n"
           "  --headless             run without a window, on simulated time:\n"
           "    --seconds S          run S seconds (default 3; a script may run longer)\n"
           "    --screenshot FILE    write a PNG of the last frame\n"
           "    --shots-every S DIR  write a PNG every S seconds into DIR\n"
           "    --dump-tree FILE     write the scene graph as JSON at the end\n"
           "    --profile FILE       write per-scene frame figures (CPU, draw calls,\n"
           "                         allocations, texture memory) as JSON\n"
           "    --monkey S --seed N  play randomly for S seconds: taps, drags, pinches, keys\n"
           "    --script FILE        play input steps, one a line, in design units:\n"
           "                         wait S | tap X Y | tap-node NAME |\n"
           "                         drag X0 Y0 X1 Y1 S | key back | key menu | shot FILE\n"
           "  --help                 this text\n";
}

}  // namespace host
