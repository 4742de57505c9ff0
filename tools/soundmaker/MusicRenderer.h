#pragma once

#include <map>
#include <string>

#include "tools/soundmaker/MusicScore.h"
#include "tools/soundmaker/WorkFolder.h"

namespace content {

// Plays a score with sox: each distinct note is synthesised once, tracks are joined from
// their notes, mixed and given a little room. The reverb tail that rings past the end is
// folded back onto the start, so the loop's end flows into its beginning without a click.
class MusicRenderer {
public:
    explicit MusicRenderer(WorkFolder& work) : work_(work) {}

    // Answers the raw loop (before mastering).
    std::string render(const MusicScore& score);

private:
    std::string noteFile(const MusicScore::Track& track, const MusicScore::Note& note,
                         long samples);
    std::string trackFile(const MusicScore::Track& track, long eighthSamples);

    WorkFolder& work_;
    std::map<std::string, std::string> notes_;
};

}  // namespace content
