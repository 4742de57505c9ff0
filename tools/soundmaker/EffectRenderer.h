#pragma once

#include <string>

#include "tools/contentkit/RecipeTree.h"
#include "tools/soundmaker/WorkFolder.h"

namespace content {

// A sound effect made of sox layers, mixed, then shaped by an optional master chain:
//   sound sound/button.mp3
//     layer synth 0.12 sine 600:900 fade q 0.003 0.12 0.09
//     layer synth 0.1 sine 1200 fade q 0.002 0.1 0.08 gain -10 pad 0.03
//     master reverb 20
// Each layer's words go to sox after "-n <layer.wav>", so any sox synth and effect works.
class EffectRenderer {
public:
    // Answers the raw mix (before mastering).
    static std::string render(const RecipeNode& entry, WorkFolder& work);
};

}  // namespace content
