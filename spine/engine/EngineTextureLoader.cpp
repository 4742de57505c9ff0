/*
 * Connects atlas pages to engine textures and takes care of their reference counts. load() looks
 * in the registry, then in the texture cache, and sets filters and wrapping only on unregistered
 * textures. unload() gives back the reference that load() took.
 */
#include "spine/engine/EngineTextureLoader.h"

#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "spine/AtlasPage.h"
#include "spine/engine/EngineLogBridge.h"
#include "spine/engine/TextureRegistry.h"

namespace spine {
namespace {

GLenum toGL(AtlasFilter filter) {
    switch (filter) {
        case AtlasFilter::Nearest:
            return GL_NEAREST;
        case AtlasFilter::Linear:
            return GL_LINEAR;
        // Plain MipMap means the smoothest kind, linear both within and between levels.
        case AtlasFilter::MipMap:
        case AtlasFilter::MipMapLinearLinear:
            return GL_LINEAR_MIPMAP_LINEAR;
        case AtlasFilter::MipMapNearestNearest:
            return GL_NEAREST_MIPMAP_NEAREST;
        case AtlasFilter::MipMapLinearNearest:
            return GL_LINEAR_MIPMAP_NEAREST;
        case AtlasFilter::MipMapNearestLinear:
            return GL_NEAREST_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

bool usesMipmaps(AtlasFilter filter) {
    return filter != AtlasFilter::Nearest && filter != AtlasFilter::Linear;
}

void applyPageParameters(const AtlasPage& page, engine::Texture2D& texture) {
    engine::Texture2D::TexParams params;
    // Mipmaps exist only for power-of-two pictures; others fall back to linear.
    bool mipmaps = usesMipmaps(page.minFilter) && texture.generateMipmap();
    // A mipmap filter on a texture without mipmaps would leave it incomplete in GL, so
    // MipMapNearestNearest becomes GL_LINEAR there.
    params.minFilter = mipmaps || !usesMipmaps(page.minFilter) ? toGL(page.minFilter) : GL_LINEAR;
    // GL allows only nearest and linear for magnification, so mipmap filters count as linear.
    params.magFilter = page.magFilter == AtlasFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    params.wrapS = page.wrapU == AtlasWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    params.wrapT = page.wrapV == AtlasWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    texture.setTexParameters(params);
}

}  // namespace

EngineTextureLoader& EngineTextureLoader::shared() {
    // Runs on each call, before the loader is handed out; only the first call has an effect.
    EngineLogBridge::install();
    static EngineTextureLoader loader;
    return loader;
}

bool EngineTextureLoader::load(AtlasPage& page, const std::string& path) {
    engine::Texture2D* texture = TextureRegistry::getInstance().get(page.name);
    if (!texture) texture = engine::TextureCache::getInstance()->addImage(path);
    if (!texture) return false;
    // Balanced by the release in unload(), so the page's pointer stays valid in between.
    texture->retain();
    page.texture = texture;
    // A size given by the atlas is kept; if either side is missing, both come from the texture.
    if (page.width <= 0 || page.height <= 0) {
        page.width = texture->getPixelsWide();
        page.height = texture->getPixelsHigh();
    }
    // A registered texture (a render target) keeps the parameters its owner chose.
    if (texture != TextureRegistry::getInstance().get(page.name))
        applyPageParameters(page, *texture);
    return true;
}

void EngineTextureLoader::unload(AtlasPage& page) {
    if (!page.texture) return;
    static_cast<engine::Texture2D*>(page.texture)->release();
    // Cleared so that a second unload doesn't release the reference twice.
    page.texture = nullptr;
}

}  // namespace spine
