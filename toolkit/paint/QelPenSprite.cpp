/*
 * Builds stamp sprites from a picture file or an existing texture through the inherited init
 * methods, and draws one by visiting it as if it were the root of a scene.
 */
#include "toolkit/paint/QelPenSprite.h"

#include "engine/base/Create.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

QelPenSprite* QelPenSprite::create(const std::string& file) {
    return engine::initAndAutorelease(
        new QelPenSprite(), [&](QelPenSprite* sprite) { return sprite->initWithFile(file); });
}

QelPenSprite* QelPenSprite::createWithTexture(engine::Texture2D* texture) {
    return engine::initAndAutorelease(
        new QelPenSprite(), [&](QelPenSprite* sprite) { return sprite->initWithTexture(texture); });
}

void QelPenSprite::stampInto(engine::Renderer* renderer) {
    // Without a renderer there is nothing to queue into, so the call does nothing.
    if (!renderer) return;
    // No parent: the stamp's own transform places it in the target's space.
    visit(renderer, engine::Mat4::identity(), engine::kVisitTransformDirty);
}
