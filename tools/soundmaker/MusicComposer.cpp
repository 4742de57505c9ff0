/*
 * Composes a score from a header line and its part lines. The chords gathered so far are handed to
 * a builder for each part, which works bar by bar and starts the chord list again when it runs
 * out. Each builder fills eight eighths per bar, so the tracks come out equally long. One random
 * generator, seeded from the header, serves the melodies in recipe order, so a second melody
 * continues the first one's sequence.
 */
#include "tools/soundmaker/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "tools/contentkit/SeededRandom.h"

namespace content {

namespace {

struct Chord {
    int root;  // semitone 0..11 from C
    bool minor;
};

// Reads a letter and an optional # or b. The final wrap keeps the result in 0..11: Cb goes from -1
// to 11, and B# from 12 to 0. The iterator is dereferenced after the check, so line.fail must not
// return.
int semitoneOf(const std::string& name, const RecipeLine& line) {
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
    auto found = name.empty() ? letters.end() : letters.find(name[0]);
    if (found == letters.end()) {
        line.fail("not a note name: '" + name + "'");
    }
    int semitone = found->second;
    if (name.size() > 1 && name[1] == '#') {
        ++semitone;
    } else if (name.size() > 1 && name[1] == 'b') {
        --semitone;
    }
    return (semitone + 12) % 12;
}

// Splits off the root, then accepts nothing or "m" after it: F#m gives root 6, minor. For an empty
// name the min keeps substr in range, and semitoneOf then rejects it.
Chord parseChord(const std::string& name, const RecipeLine& line) {
    const size_t rootLength = (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) ? 2 : 1;
    const std::string rest = name.substr(std::min(rootLength, name.size()));
    if (rest != "" && rest != "m") {
        line.fail("chords are major (C) or minor (Am), not '" + name + "'");
    }
    return Chord{semitoneOf(name.substr(0, rootLength), line), rest == "m"};
}

// MIDI pitches in the order root, third, fifth, which the arpeggio and bass index into. Am in
// octave 4 gives 69, 72, 76.
std::vector<int> triad(const Chord& chord, int octave) {
    const int root = 12 * (octave + 1) + chord.root;
    return {root, root + (chord.minor ? 3 : 4), root + 7};
}

// Pitches of the major scale of the key from the given octave up, for the melody to walk on.
std::vector<int> scalePitches(int key, int octave, int count) {
    // Semitones of the seven scale steps; i / 7 lifts each further round by an octave. Key C in
    // octave 5 starts 72, 74, 76 and reaches 84 at index 7.
    static const std::array<int, 7> steps = {0, 2, 4, 5, 7, 9, 11};
    std::vector<int> pitches;
    for (int i = 0; i < count; ++i) {
        pitches.push_back(12 * (octave + 1) + key + 12 * (i / 7) + steps[i % 7]);
    }
    return pitches;
}

bool isChordTone(int pitch, const Chord& chord) {
    // The remainder of a negative number is negative in C++, so 12 is added before the second one.
    // Pitch 76 over Am gives 67, then 7: its fifth.
    const int interval = ((pitch - chord.root) % 12 + 12) % 12;
    return interval == 0 || interval == 7 || interval == (chord.minor ? 3 : 4);
}

// Searches outwards up to three scale steps, trying the lower side first, so ties go down. From
// index 4 of C major (G) over an F chord, both 3 (F) and 5 (A) fit, and 3 is returned. If nothing
// fits, the index stays as it was.
int nearestChordTone(const std::vector<int>& scale, int index, const Chord& chord) {
    for (int distance = 0; distance < 4; ++distance) {
        for (int candidate : {index - distance, index + distance}) {
            if (candidate >= 0 && candidate < static_cast<int>(scale.size()) &&
                isChordTone(scale[candidate], chord)) {
                return candidate;
            }
        }
    }
    return index;
}

// Rhythms of one bar in eighth notes; calm ones come first and are chosen more often.
const std::vector<std::vector<int>>& barRhythms() {
    // Each row must add up to 8, or the melody would drift away from the other tracks.
    static const std::vector<std::vector<int>> rhythms = {
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4},       {1, 1, 2, 4},
        {2, 1, 1, 4}, {4, 2, 2},    {1, 1, 2, 2, 2},
    };
    return rhythms;
}

MusicScore::Track melodyTrack(const std::vector<Chord>& chords, int key, int octave, int bars,
                              SeededRandom& random) {
    MusicScore::Track track;
    // Ten pitches give indexes 0..9, the range the walk is clamped to below. Index 7 is the key
    // note an octave up, used for the ending.
    const std::vector<int> scale = scalePitches(key, octave, 10);
    int index = 4;
    const int half = bars / 2;
    for (int bar = 0; bar < half; ++bar) {
        const Chord& chord = chords[bar % chords.size()];
        // Every draw advances the generator, so adding, removing or reordering draws changes the
        // tune that a seed gives.
        const auto& rhythm = barRhythms()[random.index(static_cast<int>(barRhythms().size()))];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            // Each bar opens on a chord tone near the last position, then walks at most two scale
            // steps at a time.
            if (i == 0) {
                index = nearestChordTone(scale, index, chord);
            } else {
                static const std::array<int, 7> moves = {-2, -1, -1, 0, 1, 1, 2};
                index = std::clamp(index + moves[random.index(7)], 0, 9);
            }
            // A short breath now and then keeps the tune from running on.
            const bool rest = i > 0 && random.index(9) == 0;
            // A rest keeps its length and just has no pitches, so the bar stays full. The first
            // note of a bar is never a rest.
            track.notes.push_back(
                {rhythm[i], rest ? std::vector<int>{} : std::vector<int>{scale[index]}});
        }
    }
    // Copied first, because inserting a vector's own range into itself is not allowed: growth
    // would invalidate the iterators.
    std::vector<MusicScore::Note> repeated = track.notes;
    track.notes.insert(track.notes.end(), repeated.begin(), repeated.end());
    // End the loop on the key note so it resolves before starting again.
    track.notes.back().pitches = {scale[7]};
    return track;
}

MusicScore::Track arpeggioTrack(const std::vector<Chord>& chords, int octave, int bars) {
    MusicScore::Track track;
    static const std::array<int, 8> order = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int> tones = triad(chords[bar % chords.size()], octave);
        for (int step : order) {
            track.notes.push_back({1, {tones[step]}});
        }
    }
    return track;
}

// Half a bar on the root, then half a bar on the fifth dropped an octave, below the root: C in
// octave 3 plays 48, then 43.
MusicScore::Track bassTrack(const std::vector<Chord>& chords, int octave, int bars) {
    MusicScore::Track track;
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int> tones = triad(chords[bar % chords.size()], octave);
        track.notes.push_back({4, {tones[0]}});
        track.notes.push_back({4, {tones[2] - 12}});
    }
    return track;
}

MusicScore::Track padTrack(const std::vector<Chord>& chords, int octave, int bars) {
    MusicScore::Track track;
    for (int bar = 0; bar < bars; ++bar) {
        track.notes.push_back({8, triad(chords[bar % chords.size()], octave)});
    }
    return track;
}

MusicScore::Track beatTrack(int bars) {
    // Pitch 1 is a soft kick, pitch 2 a shaker; the renderer knows the two.
    MusicScore::Track track;
    // Each bar comes out as 1 2 2 2 1 2 2 2: the kick on the first and third beats, the shaker
    // elsewhere.
    for (int bar = 0; bar < bars; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            track.notes.push_back({1, {beat % 2 == 0 ? 1 : 2}});
            track.notes.push_back({1, {2}});
        }
    }
    return track;
}

}  // namespace

MusicScore MusicComposer::compose(const RecipeNode& entry) {
    const RecipeLine& header = entry.line;
    MusicScore score;
    score.tempo = header.number("tempo");
    score.bars = static_cast<int>(header.number("bars", 16));
    // The melody composes bars / 2 bars and doubles them, so an odd count would leave it a bar
    // short.
    if (score.tempo < 40 || score.tempo > 200 || score.bars < 2 || score.bars > 64 ||
        score.bars % 2 != 0) {
        header.fail("tempo is 40..200 and bars an even number up to 64");
    }
    const int key = semitoneOf(header.text("key", "C"), header);
    SeededRandom random(static_cast<uint64_t>(header.number("seed", 1)));
    std::vector<Chord> chords;
    for (const RecipeNode& child : entry.children) {
        const RecipeLine& line = child.line;
        if (line.word() == "chords") {
            for (const std::string& name : line.positional()) {
                chords.push_back(parseChord(name, line));
            }
            continue;
        }
        // The builders take bar % chords.size(), which an empty list would turn into a division by
        // zero. Several chords lines simply add up.
        if (chords.empty()) {
            line.fail("give the chords before the parts");
        }
        const int octave = static_cast<int>(line.number("octave", 4));
        MusicScore::Track track;
        if (line.word() == "melody") {
            track = melodyTrack(chords, key, octave, score.bars, random);
        } else if (line.word() == "arpeggio") {
            track = arpeggioTrack(chords, octave, score.bars);
        } else if (line.word() == "bass") {
            track = bassTrack(chords, octave, score.bars);
        } else if (line.word() == "pad") {
            track = padTrack(chords, octave, score.bars);
        } else if (line.word() == "beat") {
            track = beatTrack(score.bars);
        } else {
            line.fail("unknown part '" + line.word() + "'");
        }
        track.name = line.word();
        // The beat has a fixed instrument; other parts name theirs as the first word after the
        // part.
        track.instrument = line.word() == "beat" ? "beat" : line.positionalAt(0);
        track.volumeDb = line.number("volume", 0);
        score.tracks.push_back(track);
    }
    if (score.tracks.empty()) {
        header.fail("music needs chords and at least one part");
    }
    return score;
}

}  // namespace content
