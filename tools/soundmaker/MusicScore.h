#pragma once

#include <string>
#include <vector>

namespace content {

// A loop's notes, track by track, on a grid of eighth notes. A note holds one or more MIDI
// pitches sounding together (a pad's chord); an empty pitch list is a rest.
struct MusicScore {
    struct Note {
        int eighths = 1;
        std::vector<int> pitches;
    };
    struct Track {
        std::string name;
        std::string instrument;  // a sox synth type (pluck, sine, triangle, ...) or "beat"
        double volumeDb = 0;
        std::vector<Note> notes;
    };

    double tempo = 100;  // beats per minute
    int bars = 16;
    std::vector<Track> tracks;

    int totalEighths() const { return bars * 8; }
};

}  // namespace content
