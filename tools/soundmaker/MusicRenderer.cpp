/*
 * Renders a score by running sox on ever larger pieces: notes into files, notes into tracks,
 * tracks into one mix with reverb, and that mix into a loop. Lengths are passed as whole sample
 * counts throughout, so the pieces line up without rounding drift. Finished notes are remembered
 * in notes_ for the renderer's lifetime, so their files in the work folder must stay in place that
 * long.
 */
#include "tools/soundmaker/MusicRenderer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/contentkit/NumberFormat.h"
#include "tools/soundmaker/ProcessRunner.h"

namespace content {

namespace {

// Both the rate given to sox and the basis for turning samples into seconds; the two must agree.
const long kRate = 44100;

// Equal temperament with pitch 69 at 440 Hz, rounded to hundredths: pitch 60 gives 261.63.
std::string frequencyOf(int midi) {
    return formatNumber(std::round(440.0 * std::pow(2.0, (midi - 69) / 12.0) * 100) / 100);
}

// The trailing s makes sox read a count of samples instead of seconds.
std::string samplesText(long samples) {
    return std::to_string(samples) + "s";
}

// The sox words that sound one note filling `samples`, shaped so it never clicks.
std::vector<std::string> voiceOf(const MusicScore::Track& track, const MusicScore::Note& note,
                                 long samples) {
    const double seconds = static_cast<double>(samples) / kRate;
    if (track.instrument == "beat") {
        // A short hit, then silence up to the end of its slot.
        const long hit = std::min(samples, note.pitches.front() == 1 ? kRate / 5 : kRate / 16);
        // Fades over the last 80% of the hit: a full kick of 8820 samples gets 0.16 seconds. As
        // the hit is capped at the slot's length, the padding below cannot go negative.
        const std::string fadeOut = formatNumber(0.8 * static_cast<double>(hit) / kRate);
        std::vector<std::string> words =
            note.pitches.front() == 1
                ? std::vector<std::string>{"synth", samplesText(hit), "sine", "95:45"}
                : std::vector<std::string>{"synth", samplesText(hit), "pinknoise", "highpass",
                                           "5000",  "gain",           "-10"};
        words.insert(words.end(), {"fade", "q", "0.002", samplesText(hit), fadeOut, "pad", "0",
                                   samplesText(samples - hit)});
        return words;
    }
    // Adds a type and frequency pair per pitch; "remix -" below brings the result down to one
    // channel.
    std::vector<std::string> words = {"synth", samplesText(samples)};
    for (int pitch : note.pitches) {
        words.push_back(track.instrument);
        words.push_back(frequencyOf(pitch));
    }
    // Pads swell in and out; the other parts start at once and ring down.
    const bool pad = track.name == "pad";
    // A pad's fades take 70% of the note together, so they never overlap. A pad note of 2 seconds
    // rises for 0.6 and falls for 0.8.
    const double attack = pad ? seconds * 0.3 : 0.006;
    const double release = pad ? seconds * 0.4 : seconds * 0.6;
    words.insert(words.end(), {"remix", "-", "fade", "q", formatNumber(attack),
                               samplesText(samples), formatNumber(release)});
    return words;
}

}  // namespace

std::string MusicRenderer::noteFile(const MusicScore::Track& track, const MusicScore::Note& note,
                                    long samples) {
    // The rate goes before -n: synth counts sample lengths at the input's rate.
    std::vector<std::string> command = {"sox", "-R", "-r", std::to_string(kRate), "-c", "1", "-n"};
    std::vector<std::string> words;
    // A rest still needs a file of exact length, or later notes would move forward; a sine at 0 Hz
    // stays at zero.
    if (note.pitches.empty()) {
        words = {"synth", samplesText(samples), "sine", "0"};
    } else {
        words = voiceOf(track, note, samples);
        words.insert(words.end(), {"gain", formatNumber(track.volumeDb)});
    }
    // The words hold length, pitches and volume, so equal keys mean the same sound within a part
    // name. The output path stays out, as it would make each key differ.
    std::string key = track.name;
    for (const std::string& word : words) {
        key += " " + word;
    }
    auto found = notes_.find(key);
    if (found != notes_.end()) {
        return found->second;
    }
    const std::string file = work_.file("note.wav");
    command.push_back(file);
    command.insert(command.end(), words.begin(), words.end());
    ProcessRunner::run(command);
    // Stored after the run, so a command that throws leaves no entry for an unfinished file.
    notes_[key] = file;
    return file;
}

// Given several inputs, sox plays them one after another, so command order is note order. A
// remembered note's file may appear many times.
std::string MusicRenderer::trackFile(const MusicScore::Track& track, long eighthSamples) {
    std::vector<std::string> command = {"sox", "-R"};
    for (const MusicScore::Note& note : track.notes) {
        command.push_back(noteFile(track, note, note.eighths * eighthSamples));
    }
    const std::string file = work_.file(track.name + ".wav");
    command.push_back(file);
    ProcessRunner::run(command);
    return file;
}

std::string MusicRenderer::render(const MusicScore& score) {
    // Whole samples per eighth keep every track exactly the loop's length.
    const long eighth = std::lround(30.0 / score.tempo * kRate);
    // At tempo 104 an eighth is 12721 samples, and 16 bars make 1628288.
    const long loopSamples = eighth * score.totalEighths();
    std::vector<std::string> mix = {"sox", "-R", "-m"};
    for (const MusicScore::Track& track : score.tracks) {
        mix.push_back(trackFile(track, eighth));
    }
    const std::string wet = work_.file("wet.wav");
    // The three seconds of silence come before the reverb, giving its tail room to ring past the
    // loop's end.
    mix.insert(mix.end(), {wet, "gain", "-4", "pad", "0", "3", "reverb", "35", "50", "70"});
    // Removes -m, at index 2 after "sox" and "-R", since mixing needs two inputs.
    if (score.tracks.size() == 1) {
        mix.erase(mix.begin() + 2);
    }
    ProcessRunner::run(mix);
    const std::string head = work_.file("head.wav");
    const std::string tail = work_.file("tail.wav");
    // Head and tail are cut at the same sample, so nothing is lost or doubled between them.
    ProcessRunner::run({"sox", "-R", wet, head, "trim", "0", samplesText(loopSamples)});
    ProcessRunner::run({"sox", "-R", wet, tail, "trim", samplesText(loopSamples)});
    const std::string loop = work_.file("loop.wav");
    // Explicit volumes stop sox from halving both inputs as it would by default in a mix.
    ProcessRunner::run({"sox", "-R", "-m", "-v", "1", head, "-v", "1", tail, loop});
    return loop;
}

}  // namespace content
