/*
 * Converts resource files in place between plain and scrambled form. The arguments become an
 * Options value, its paths are expanded into a complete file list, and only then is each file
 * converted, so temporary files made during conversion do not enter the list. The trailer of a
 * file tells which form it is in, which lets files already in the wanted form pass untouched. An
 * unreadable file or a missing path turns the exit status into a failure but does not stop the
 * remaining files.
 */
#include "tools/scramble/ScrambleCommand.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "config/GameSettings.h"
#include "platform/ResourceScrambler.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsageText =
    "usage: scramble (--scramble | --unscramble) [--key KEY] [--suffix SUFFIX]... "
    "[--skip-missing] PATH...\n";

// Null means the file could not be read. An empty file gives an empty vector instead, so callers
// must test the optional and not the size.
std::optional<std::vector<std::uint8_t>> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Through a temporary file and a rename, so an interrupted run leaves the old file whole.
bool replaceFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits beside the target, which keeps the rename within one folder.
    const fs::path temporary = file.string() + ".scramble-tmp";
    {
        // The enclosing block closes the stream before the rename. The flush is tested because a
        // write error may show up only when buffered bytes are handed on.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) fs::remove(temporary, error);
    return !error;
}

}  // namespace

int ScrambleCommand::run(const std::vector<std::string>& arguments) {
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    std::vector<fs::path> files;
    bool ok = collect(*options, files);
    int changedCount = 0;
    for (const fs::path& file : files) {
        bool changed = false;
        // convert() stands on the left of && so that it still runs after an earlier failure;
        // swapped, the first failure would skip all later files.
        ok = convert(*options, file, changed) && ok;
        changedCount += changed ? 1 : 0;
    }
    // Runs on every build: silent unless it changed something.
    if (changedCount > 0) {
        std::printf("scramble: %d of %zu files %s\n", changedCount, files.size(),
                    options->scramble ? "scrambled" : "unscrambled");
    }
    return ok ? kSuccess : kFailure;
}

std::optional<ScrambleCommand::Options> ScrambleCommand::parse(
    const std::vector<std::string>& arguments) {
    Options options;
    // The build's key is the default, and --key replaces it. An explicitly empty key is refused at
    // the end of parsing.
    options.key = GameSettings::kResourceKey;
    bool modeGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A value option in last place fails its own branch and falls through to the leading dash
        // test, which rejects it. When a value does follow, it is taken as it stands, even if it
        // starts with a dash.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--scramble" || argument == "--unscramble") {
            if (modeGiven) return std::nullopt;
            options.scramble = argument == "--scramble";
            modeGiven = true;
        } else if (argument == "--key" && hasValue) {
            options.key = arguments[++i];
        } else if (argument == "--suffix" && hasValue) {
            options.suffixes.push_back(arguments[++i]);
        } else if (argument == "--skip-missing") {
            options.skipMissing = true;
        } else if (argument.starts_with("-")) {
            return std::nullopt;
        } else {
            options.paths.emplace_back(argument);
        }
    }
    if (!modeGiven || options.key.empty() || options.paths.empty()) return std::nullopt;
    return options;
}

bool ScrambleCommand::collect(const Options& options, std::vector<fs::path>& files) {
    bool ok = true;
    for (const fs::path& path : options.paths) {
        std::error_code error;
        if (fs::is_regular_file(path, error)) {
            // A file named directly is taken whatever its suffix; the suffixes filter only what is
            // found below folders.
            files.push_back(path);
        } else if (fs::is_directory(path, error)) {
            for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
                if (entry.is_regular_file() && hasWantedSuffix(options, entry.path())) {
                    files.push_back(entry.path());
                }
            }
        } else if (!options.skipMissing) {
            std::fprintf(stderr, "scramble: no such file or folder: %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

bool ScrambleCommand::hasWantedSuffix(const Options& options, const fs::path& file) {
    if (options.suffixes.empty()) return true;
    const std::string name = file.filename().string();
    for (const std::string& suffix : options.suffixes) {
        if (name.ends_with(suffix)) return true;
    }
    return false;
}

bool ScrambleCommand::convert(const Options& options, const fs::path& file, bool& changed) {
    std::optional<std::vector<std::uint8_t>> bytes = readFile(file);
    if (!bytes) {
        std::fprintf(stderr, "scramble: cannot read %s\n", file.c_str());
        return false;
    }
    const bool scrambled = ResourceScrambler::hasTrailer(bytes->data(), bytes->size());
    // A file listed twice is converted once: the second pass finds it in the wanted form and
    // counts it as a success without a change.
    if (scrambled == options.scramble) return true;
    const ResourceScrambler scrambler(options.key);
    if (options.scramble) {
        scrambler.scramble(*bytes);
    } else {
        // unscramble() works inside the buffer and returns the length to keep, so the resize cuts
        // off what lies beyond it.
        bytes->resize(scrambler.unscramble(bytes->data(), bytes->size()));
    }
    if (!replaceFile(file, *bytes)) {
        std::fprintf(stderr, "scramble: cannot write %s\n", file.c_str());
        return false;
    }
    changed = true;
    return true;
}
