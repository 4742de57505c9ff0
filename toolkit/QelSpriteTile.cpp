/*
 * Loads a picture with a texture rectangle that may exceed it and sets the texture to repeat, so a
 * 64-pixel picture fills a 256-pixel width four times.
 */
#include "toolkit/QelSpriteTile.h"

#include <GLES2/gl2.h>

#include "engine/base/Create.h"
#include "engine/renderer/Texture2D.h"

QelSpriteTile* QelSpriteTile::create(const char* file, const engine::Rect& rect) {
    return engine::initAndAutorelease(new QelSpriteTile(), file, rect);
}

bool QelSpriteTile::init(const char* file, const engine::Rect& rect) {
    if (!initWithFile(file, rect, true) || getTexture() == nullptr) return false;
    // OpenGL ES 2.0 itself repeats only textures whose sides are powers of two.
    getTexture()->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    return true;
}
