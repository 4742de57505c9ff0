#pragma once

#include "toolkit/QelSprite.h"

// A sprite whose picture repeats to fill a rectangle larger than the picture.
class QelSpriteTile : public QelSprite {
public:
    // Null when the picture cannot be loaded.
    static QelSpriteTile* create(const char* file, const engine::Rect& rect);
    using QelSprite::init;
    bool init(const char* file, const engine::Rect& rect);

private:
    QelSpriteTile() = default;
};
