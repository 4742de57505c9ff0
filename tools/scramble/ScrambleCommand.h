#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The scramble tool: scrambles or unscrambles resource files in place, with the key and the
// constants of the build, so the game's decrypting reader reads them back.
//   scramble (--scramble | --unscramble) [--key KEY] [--suffix .json]... [--skip-missing] PATH...
// A folder stands for every file below it (with one of the suffixes, when given). Files that
// are already in the wanted state are left alone, so running it twice changes nothing.
class ScrambleCommand {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;

    // The exit status.
    static int run(const std::vector<std::string>& arguments);

private:
    struct Options {
        bool scramble = true;
        std::string key;
        std::vector<std::string> suffixes;
        bool skipMissing = false;
        std::vector<std::filesystem::path> paths;
    };

    static std::optional<Options> parse(const std::vector<std::string>& arguments);
    static bool collect(const Options& options, std::vector<std::filesystem::path>& files);
    static bool hasWantedSuffix(const Options& options, const std::filesystem::path& file);
    static bool convert(const Options& options, const std::filesystem::path& file, bool& changed);
};
