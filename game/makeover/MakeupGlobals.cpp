/*
 * Defines the makeup state shared between scenes and resets it, giving up the list's reference to
 * each layer that is not null.
 */
#include "game/makeover/MakeupGlobals.h"

#include "engine/2d/RenderTexture.h"

std::string g_flagEye;
std::string g_flagMascaraStyle;
std::vector<engine::RenderTexture*> g_makeUpVector;

void clearMakeupGlobals() {
    g_flagEye.clear();
    g_flagMascaraStyle.clear();
    for (engine::RenderTexture* layer : g_makeUpVector) {
        if (layer != nullptr) layer->release();
    }
    g_makeUpVector.clear();
}
