#pragma once

#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

// The makeup carried from the makeup scene to the model: eye and eyelash style numbers (or
// empty) and the painted layers, index 0 first. The list holds a reference to each layer.
extern std::string g_flagEye;
extern std::string g_flagMascaraStyle;
extern std::vector<engine::RenderTexture*> g_makeUpVector;

// Releases every painted layer and empties the eye choices.
void clearMakeupGlobals();
