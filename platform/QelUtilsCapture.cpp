/*
 * Draws a node into an off-screen canvas and keeps the result as the one "last picture", which can
 * then be shown as a texture or saved to a file. The last picture comes either from a capture,
 * held as an image plus a texture under kLastScreenShotKey, or from a file, held as its name plus
 * a texture under that name. Each new picture first goes through releaseLastScreenShot, so the two
 * kinds do not exist side by side. The static members carry this state between calls, and saving
 * looks at the image first and the file name second.
 */
#include "engine/2d/RenderTexture.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"

// Holds one reference, which releaseLastScreenShot gives back. Null when the last picture came
// from a file or there is none.
engine::Image* QelUtils::last_screenshot_image = nullptr;
// Set only after captureScreenFromFile has loaded its texture, and also the key of that texture in
// the cache.
std::string QelUtils::last_screenshot_fromfilename;
// This flag and the two members below describe a capture while its node is being drawn;
// captureScreen resets them before it returns.
bool QelUtils::s_isCaptureScreen = false;
bool QelUtils::s_isCaptureScreenFrameSize = false;
engine::Vec2 QelUtils::s_isCaptureScreenOffset;

namespace {

engine::TextureCache* textures() {
    return engine::TextureCache::getInstance();
}

// Keeps `image` (already retained by the caller) as the last picture and caches its texture.
engine::Texture2D* keepLastPicture(engine::Image* image) {
    // The old picture goes first, which frees the key for the new texture. This happens for a null
    // image too, so a failed capture leaves no last picture rather than the previous one.
    QelUtils::releaseLastScreenShot();
    if (!image) return nullptr;
    QelUtils::last_screenshot_image = image;
    return textures()->addImage(image, QelUtils::kLastScreenShotKey);
}

// What captureScreen changes on the node and has to put back afterwards.
struct SavedPlacement {
    engine::Vec2 position;
    engine::Vec2 anchor;
    float scaleX;
    float scaleY;
};

// A copy of `image` whose pixels `save` takes as premultiplied (converted to straight alpha)
// or as straight already (written as they are).
engine::Image* copyForSaving(const engine::Image& image, bool premultiplied) {
    // The caller owns the copy and must release it.
    auto* copy = new engine::Image();
    copy->initWithRawData(image.getData(), image.getWidth(), image.getHeight(), premultiplied);
    return copy;
}

}  // namespace

engine::Texture2D* QelUtils::captureScreen(engine::Node* node, bool frameSize) {
    // The zero rectangle has width 0, which the other overload takes as the whole visible area.
    return captureScreen(node, engine::Rect::ZERO, frameSize);
}

engine::Texture2D* QelUtils::captureScreen(engine::Node* node, engine::Rect rect, bool frameSize) {
    if (!node) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    if (rect.size.width == 0) rect = {director->getVisibleOrigin(), director->getVisibleSize()};

    SavedPlacement saved{node->getPosition(), node->getAnchorPoint(), node->getScaleX(),
                         node->getScaleY()};
    // Moving the node by the negative origin brings the corner of the rectangle to the corner of
    // the canvas. A rect at (100, 50) sized 300 by 200 puts the node at (-100, -50); with a view
    // scale of 2 the canvas is 600 by 400 and the node is at (-200, -100).
    engine::Vec2 position = -rect.origin;
    engine::Vec2 viewScale{1, 1};
    if (frameSize && director->getOpenGLView()) {
        viewScale = {director->getOpenGLView()->getScaleX(),
                     director->getOpenGLView()->getScaleY()};
    }
    rect.size = {rect.size.width * viewScale.x, rect.size.height * viewScale.y};
    position = {position.x * viewScale.x, position.y * viewScale.y};
    // With the anchor at zero, the position set next refers to the node's own corner and not to a
    // point inside it.
    node->setAnchorPoint({0, 0});
    node->setPosition(position);
    // The view scale multiplies the node's own scale, so a node already scaled keeps its
    // proportions in the picture.
    node->setScale(saved.scaleX * viewScale.x, saved.scaleY * viewScale.y);

    engine::RenderTexture* canvas =
        engine::RenderTexture::create(rect.size.width, rect.size.height, 1.0f, true);
    engine::Image* image = nullptr;
    if (canvas) {
        s_isCaptureScreen = true;
        s_isCaptureScreenFrameSize = frameSize;
        s_isCaptureScreenOffset = position;
        canvas->setImmediateMode(true);
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(node);
        canvas->end();
        image = canvas->newImage(true);
    }
    // Runs whether or not a canvas could be created, so the node gets its placement back in both
    // cases.
    node->setAnchorPoint(saved.anchor);
    node->setPosition(saved.position);
    node->setScale(saved.scaleX, saved.scaleY);
    s_isCaptureScreen = false;
    s_isCaptureScreenFrameSize = false;
    s_isCaptureScreenOffset = {};
    return keepLastPicture(image);
}

engine::Texture2D* QelUtils::captureScreenFromRender(engine::RenderTexture* renderTexture) {
    return keepLastPicture(renderTexture ? renderTexture->newImage(true) : nullptr);
}

engine::Texture2D* QelUtils::captureScreenFromFile(const std::string& path) {
    // Must come before the load: if the same path is captured twice, releasing afterwards would
    // remove the texture just added.
    releaseLastScreenShot();
    engine::Texture2D* texture = textures()->addImage(path);
    if (texture) last_screenshot_fromfilename = path;
    return texture;
}

engine::Texture2D* QelUtils::getLastScreenShotTexture() {
    if (engine::Texture2D* texture = textures()->getTextureForKey(kLastScreenShotKey)) {
        return texture;
    }
    if (last_screenshot_fromfilename.empty()) return nullptr;
    return textures()->getTextureForKey(last_screenshot_fromfilename);
}

engine::Image* QelUtils::getLastScreenShotImage() {
    // The pointer is only lent: the next capture or release gives up the reference held here, so a
    // caller that needs it longer must retain it.
    return last_screenshot_image;
}

// Can be called repeatedly or with nothing captured, since each part of the state is checked or
// cleared on its own.
void QelUtils::releaseLastScreenShot() {
    if (last_screenshot_image) {
        last_screenshot_image->release();
        last_screenshot_image = nullptr;
    }
    textures()->removeTextureForKey(kLastScreenShotKey);
    if (!last_screenshot_fromfilename.empty()) {
        textures()->removeTextureForKey(last_screenshot_fromfilename);
        last_screenshot_fromfilename.clear();
    }
}

// A captured image is encoded from a temporary copy, which leaves the kept image as it was. A
// picture from a file is copied as it stands, except that a ".png" wanted as RGB is decoded and
// written again; unblend matters only for captured images.
bool QelUtils::saveLastScreenShot(const std::string& path, bool toRGB, bool unblend) {
    if (last_screenshot_image) {
        engine::Image* copy = copyForSaving(*last_screenshot_image, unblend);
        bool saved = copy->saveToFile(path, toRGB);
        copy->release();
        return saved;
    }
    if (last_screenshot_fromfilename.empty()) return false;
    std::string source =
        engine::FileUtils::getInstance()->fullPathForFilename(last_screenshot_fromfilename);
    if (toRGB && endWith(last_screenshot_fromfilename, ".png")) {
        auto* image = new engine::Image();
        bool saved = image->initWithImageFile(source) && image->saveToFile(path, true);
        image->release();
        return saved;
    }
    return copyFile(source, path);
}

std::string QelUtils::saveLastScreenShot(bool jpg, bool unblend) {
    std::string folder = getTemporaryFolderPath();
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    // The name is fixed, so a later save of the same type goes to the same path. The caller gets
    // that path, or an empty string on failure.
    std::string path = folder + "screenshot" + (jpg ? ".jpg" : ".png");
    return saveLastScreenShot(path, jpg, unblend) ? path : std::string();
}
