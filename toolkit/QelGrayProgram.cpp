/*
 * Gives sprites the engine's cached standard program back, and only logs when asked for grey.
 */
#include "toolkit/QelGrayProgram.h"

#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "platform/QelUtils.h"

void QelGrayProgram::apply(engine::Node* node, bool gray) {
    // Casting null or another kind of node gives null, so both return below before anything is
    // logged or changed.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    auto* nineSlice = dynamic_cast<engine::Scale9Sprite*>(node);
    if (sprite == nullptr && nineSlice == nullptr) return;
    if (gray) {
        QelUtils::log("QelGrayProgram::apply", "no grey program yet: the sprite stays in colour");
        return;
    }
    engine::GLProgram* standard = engine::GLProgramCache::getInstance()->getGLProgram(
        engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    if (sprite != nullptr) sprite->setGLProgram(standard);
    if (nineSlice != nullptr) nineSlice->setGLProgram(standard);
}
