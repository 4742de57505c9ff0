#pragma once

#include <string>

#include "tools/contentkit/RecipeTree.h"
#include "tools/soundmaker/WorkFolder.h"

namespace content {

// Speaks one line with espeak-ng in its speaker's voice. The lines live in the sources
// grouped by speaker, so the same texts can later be set as dialogue pictures:
//   speaker zuli voice=en-us+f4 pitch=72 speed=135
//     line sound/Zuli_001.mp3 "Hi! I'm Zuli."
class VoiceRenderer {
public:
    // Answers the raw speech (before mastering).
    static std::string render(const RecipeLine& speaker, const RecipeLine& line, WorkFolder& work);
};

}  // namespace content
