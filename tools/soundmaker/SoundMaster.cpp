/*
 * Turns a raw recording into a finished file through a chain of outside programs, each step
 * reading what the one before wrote into the WorkFolder. The peak is set before the level is
 * measured, since normalising changes the level. The output's extension is looked at last, so an
 * unknown one is refused only after the filtering has run.
 */
#include "tools/soundmaker/SoundMaster.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tools/contentkit/NumberFormat.h"
#include "tools/soundmaker/ProcessRunner.h"

namespace content {

namespace {

std::string extensionOf(const std::string& path) {
    return std::filesystem::path(path).extension().string();
}

}  // namespace

double SoundMaster::rmsLevelDb(const std::string& file, WorkFolder& work) {
    const std::string stats =
        ProcessRunner::runCapturingErrors({"sox", "-R", file, "-n", "stats"}, work.file("stats"));
    const size_t at = stats.find("RMS lev dB");
    if (at == std::string::npos) {
        throw std::runtime_error("sox stats gave no RMS level for " + file);
    }
    // The label is 10 characters long, so parsing starts right behind it; strtod skips the blanks
    // and stops after the first number.
    return std::strtod(stats.c_str() + at + 10, nullptr);
}

void SoundMaster::finish(const std::string& raw, const std::string& output, const Options& options,
                         WorkFolder& work) {
    const std::string peaked = work.file("peaked.wav");
    // The encoder cuts above about 15 kHz anyway; cutting first keeps its ringing small.
    ProcessRunner::run({"sox", "-R", raw, "-r", "44100", "-c", "1", "-b", "16", peaked, "lowpass",
                        "14000", "norm", formatNumber(options.peakDb)});
    const double excess = rmsLevelDb(peaked, work) - options.loudnessDb;
    std::string mastered = peaked;
    // With a target of -15, a measured -11.2 gives an excess of 3.8 and a gain of -3.8, while
    // -14.8 gives 0.2 and is left as it is.
    if (excess > 0.5) {
        mastered = work.file("mastered.wav");
        ProcessRunner::run({"sox", "-R", peaked, mastered, "gain", formatNumber(-excess)});
    }
    std::filesystem::create_directories(std::filesystem::path(output).parent_path());
    const std::string extension = extensionOf(output);
    if (extension == ".mp3") {
        // CBR, no tags: lame then writes only the frames and its info header, same every run.
        ProcessRunner::run({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b",
                            std::to_string(options.bitrate), mastered, output});
    } else if (extension == ".ogg" || extension == ".wav") {
        ProcessRunner::run({"sox", "-R", mastered, output});
    } else {
        throw std::runtime_error("cannot encode " + output + ": use .mp3, .ogg or .wav");
    }
}

}  // namespace content
