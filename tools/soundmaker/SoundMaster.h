#pragma once

#include <string>

#include "tools/soundmaker/WorkFolder.h"

namespace content {

// The last steps every sound shares: mono 44.1 kHz, peak at -3 dBFS, loudness brought
// roughly to one level, then encoded by the output's extension (mp3 with lame, ogg or wav
// with sox). All sox runs are repeatable (-R: fixed dither and noise seeds).
class SoundMaster {
public:
    struct Options {
        // A little under -3 dBFS: the mp3 decoder's ringing must not lift it above.
        double peakDb = -3.4;
        // Files louder than this (RMS, dBFS) are turned down to it, so a loud effect does
        // not stand out next to a voice; quieter files keep their level.
        double loudnessDb = -15.0;
        int bitrate = 96;
    };

    static void finish(const std::string& raw, const std::string& output, const Options& options,
                       WorkFolder& work);
    static double rmsLevelDb(const std::string& file, WorkFolder& work);
};

}  // namespace content
