#pragma once

#include "tools/contentkit/RecipeTree.h"
#include "tools/soundmaker/MusicScore.h"

namespace content {

// Writes a gentle, cheerful loop from a few lines: the chords, which parts play, and a seed
// for the melody. The melody is composed for the first half and repeated in the second,
// ending on the key note, so the loop has a tune a child can follow.
//   music sound/background1.mp3 tempo=104 key=C seed=3
//     chords C Am F G
//     melody pluck octave=5 volume=-4
//     arpeggio sine octave=5 volume=-18
//     bass pluck octave=3 volume=-8
//     pad triangle octave=4 volume=-22
//     beat volume=-16
class MusicComposer {
public:
    static MusicScore compose(const RecipeNode& entry);
};

}  // namespace content
