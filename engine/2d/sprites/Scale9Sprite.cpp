/*
 * Draws a frame stretched to the node's content size while its borders keep their size, by cutting
 * it into a three by three grid. The setters only store the frame and the insets; draw() has
 * buildQuads() work out the grid afresh each time, so no change needs a separate rebuild.
 * effectiveInsets() turns the stored insets into a usable centre rectangle, and texCoordAt() maps
 * points of the frame to the texture, including frames stored rotated.
 */
#include "engine/2d/sprites/Scale9Sprite.h"

#include <algorithm>

#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "Scale9Sprite";

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return initAndAutorelease(new Scale9Sprite());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    // A rectangle without area selects the default split into thirds in effectiveInsets().
    return create(file, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return initAndAutorelease(new Scale9Sprite(), &Scale9Sprite::initWithFile, file, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return initAndAutorelease(new Scale9Sprite(), &Scale9Sprite::initWithSpriteFrame, frame,
                              capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logError(kTag, "no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _programState = GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    return true;
}

void Scale9Sprite::setGLProgramState(GLProgramState* state) {
    // Null is ignored, so the program chosen in init() stays in use.
    if (state) _programState = state;
}

void Scale9Sprite::setGLProgram(GLProgram* program) {
    setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logError(kTag, "cannot make a nine-slice sprite of '%s'", file.c_str());
        return false;
    }
    Size size = texture->getContentSize();
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height));
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        logError(kTag, "initWithSpriteFrame: no frame or no texture");
        return false;
    }
    if (!init()) return false;
    _capInsets = capInsets;
    // Must come before the content size is set, since this call fills _rect. The sprite thus
    // starts at the frame's own size.
    setSpriteFrame(frame);
    setContentSize(_rect.size);
    return true;
}

// Leaves the content size and cap insets alone, so a new picture is stretched to the size already
// set. A null frame keeps the old picture.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return;
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rotated = frame->isRotated();
    bool premultiplied = _texture->hasPremultipliedAlpha();
    // Has to match the texture's alpha mode, which buildQuads() also uses for the vertex colour.
    _blendFunc =
        premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
}

// Moves the left edge of the centre and holds its right edge. On a 90 wide frame with no insets
// set, the centre runs from 30 to 60; a value of 10 gives origin 10 and width 50. Starting from
// the effective insets fixes the default thirds as real values.
void Scale9Sprite::setInsetLeft(float value) {
    Rect insets = effectiveInsets();
    float right = insets.getMaxX();
    setCapInsets(Rect(value, insets.origin.y, right - value, insets.size.height));
}

void Scale9Sprite::setInsetTop(float value) {
    Rect insets = effectiveInsets();
    float bottom = insets.getMaxY();
    setCapInsets(Rect(insets.origin.x, value, insets.size.width, bottom - value));
}

void Scale9Sprite::setInsetRight(float value) {
    Rect insets = effectiveInsets();
    // The value is a distance from the frame's right edge: with width 90, left inset 30 and value
    // 20, the centre is 40 wide and ends at 70.
    setCapInsets(Rect(insets.origin.x, insets.origin.y, _rect.size.width - value - insets.origin.x,
                      insets.size.height));
}

void Scale9Sprite::setInsetBottom(float value) {
    Rect insets = effectiveInsets();
    setCapInsets(Rect(insets.origin.x, insets.origin.y, insets.size.width,
                      _rect.size.height - value - insets.origin.y));
}

Rect Scale9Sprite::effectiveInsets() const {
    float w = _rect.size.width, h = _rect.size.height;
    // One side without length is enough to discard both directions and use thirds, so a setter
    // that makes the centre's width or height zero or less also resets the other axis.
    if (_capInsets.size.width <= 0.0f || _capInsets.size.height <= 0.0f) {
        return Rect(w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f);
    }
    // Keep the centre inside the frame.
    Rect frame(0, 0, w, h);
    return frame.intersection(_capInsets);
}

Tex2F Scale9Sprite::texCoordAt(float fx, float fy) const {
    // fx, fy: 0..1 across the frame from its top-left corner.
    float texW = static_cast<float>(_texture->getPixelsWide());
    float texH = static_cast<float>(_texture->getPixelsHigh());
    float scale = _texture->getContentScale();
    // The rectangle is scaled by the texture's content scale to match its pixel dimensions before
    // dividing.
    float x = _rect.origin.x * scale;
    float y = _rect.origin.y * scale;
    float w = _rect.size.width * scale;
    float h = _rect.size.height * scale;
    if (_rotated) {
        // Stored turned clockwise: frame x runs down the sheet, frame y runs leftwards.
        return {(x + h * (1.0f - fy)) / texW, (y + w * fx) / texH};
    }
    return {(x + w * fx) / texW, (y + h * fy) / texH};
}

// Divides by the frame's width and height and reads the texture, so it relies on the checks made
// in draw().
void Scale9Sprite::buildQuads() {
    Rect insets = effectiveInsets();
    float w = _rect.size.width, h = _rect.size.height;
    float left = insets.getMinX(), right = w - insets.getMaxX();
    float top = insets.getMinY(), bottom = h - insets.getMaxY();
    float width = _contentSize.width, height = _contentSize.height;
    // Caps shrink together when the size cannot hold them.
    float shrinkX = (left + right > width && left + right > 0) ? width / (left + right) : 1.0f;
    // For caps of 30 and 30 in a size of 30, the factor is 0.5: they become 15 each and the centre
    // has no room left.
    float shrinkY = (top + bottom > height && top + bottom > 0) ? height / (top + bottom) : 1.0f;
    // Positions use the shrunken caps but the fractions below use the full ones, so a cap that
    // lacks room is squeezed, not cropped. Entry i of each position array pairs with entry i of
    // its fraction array; node y rises from the bottom, so fys runs from 1 down to 0.
    const float xs[4] = {0.0f, left * shrinkX, width - right * shrinkX, width};
    const float ys[4] = {0.0f, bottom * shrinkY, height - top * shrinkY, height};
    const float fxs[4] = {0.0f, left / w, (w - right) / w, 1.0f};
    const float fys[4] = {1.0f, (h - bottom) / h, top / h, 0.0f};  // frame y from the top
    Color4B color =
        vertexColor(_displayedColor, _displayedOpacity, _texture->hasPremultipliedAlpha());
    _quadCount = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Empty cells are left out and the rest packed from the start of _quads, so _quadCount
            // can be below nine, as when an inset is 0 or the caps fill the size.
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            V3F_C4B_T2F_Quad& quad = _quads[_quadCount++];
            quad.bl = {{xs[col], ys[row], 0}, color, texCoordAt(fxs[col], fys[row])};
            quad.br = {{xs[col + 1], ys[row], 0}, color, texCoordAt(fxs[col + 1], fys[row])};
            quad.tl = {{xs[col], ys[row + 1], 0}, color, texCoordAt(fxs[col], fys[row + 1])};
            quad.tr = {
                {xs[col + 1], ys[row + 1], 0}, color, texCoordAt(fxs[col + 1], fys[row + 1])};
        }
    }
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_texture || !_programState || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    buildQuads();
    // A content size with no width or height leaves no cells, so no command is sent.
    if (_quadCount == 0) return;
    _command.init(_globalZOrder, _texture.get(), _programState.get(), _blendFunc, _quads.data(),
                  _quadCount, transform);
    renderer->addCommand(&_command);
}

}  // namespace engine
