/*
 * Turns a texture region into one coloured quad and hands it to the renderer. The creators and
 * initialisers funnel into the three-argument initWithTexture, which sets the defaults and then
 * the texture and rectangle. After that, a change of frame, rectangle or flip rewrites the corner
 * positions and texture coordinates at once, while the vertex colours are refreshed only when the
 * quad is drawn or read. The geometry methods share _rect, _rectRotated, _offset and the content
 * size, so these have to be stored before the update methods run.
 */
#include "engine/2d/sprites/Sprite.h"

#include <utility>

#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "Sprite";

// Untextured sprites draw with this so tinted rectangles need no picture.
Texture2D* whiteTexture() {
    // Built once, on the first call, and then kept for the life of the program, so the pointers
    // handed out stay valid.
    static RefPtr<Texture2D> texture = [] {
        auto* white = new Texture2D();
        const uint8_t pixels[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255};
        white->initWithData(pixels, sizeof(pixels), 2, 2, true);
        // The new texture starts with its creator's reference. The RefPtr adds its own, and the
        // release drops the first, leaving the static as the only owner.
        RefPtr<Texture2D> held(white);
        white->release();
        return held;
    }();
    return texture.get();
}

}  // namespace

Sprite* Sprite::create() {
    return initAndAutorelease(new Sprite());
}

Sprite* Sprite::create(const std::string& filename) {
    // A lambda is needed because initWithFile is overloaded and a bare member pointer would be
    // ambiguous. initWithSpriteFrame has a single form, so its creator can pass the pointer
    // directly.
    return initAndAutorelease(new Sprite(),
                              [&](Sprite* sprite) { return sprite->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return initAndAutorelease(new Sprite(),
                              [&](Sprite* sprite) { return sprite->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return initAndAutorelease(new Sprite(),
                              [&](Sprite* sprite) { return sprite->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return initAndAutorelease(new Sprite(), [&](Sprite* sprite) {
        return sprite->initWithTexture(texture, rect, rotated);
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return initAndAutorelease(new Sprite(), &Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return initAndAutorelease(new Sprite(), &Sprite::initWithSpriteFrameName, frameName);
}

bool Sprite::init() {
    // The null texture selects the white one. With an empty rectangle, draw() skips the sprite
    // until a rectangle or a texture is set.
    return initWithTexture(nullptr, Rect::ZERO, false);
}

Texture2D* Sprite::loadTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) logError(kTag, "no picture '%s' for a sprite", filename.c_str());
    return texture;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = loadTexture(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = loadTexture(filename);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Null is an error here because the size comes from the texture. The three-argument form
    // accepts null and makes an empty sprite.
    if (!texture) {
        logError(kTag, "initWithTexture: no texture");
        return false;
    }
    Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Assigned directly rather than through setGLProgramState, which would clear _defaultProgram.
    _programState = GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    _defaultProgram = true;
    _flippedX = _flippedY = false;
    _offset = Vec2::ZERO;
    // Cleared first so that nothing from an earlier initialisation counts as a chosen rectangle
    // when setTexture runs.
    _rectSet = false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    // setTextureRect has just set this to true. For an empty sprite it goes back to false, so that
    // the first real texture given to setTexture is shown whole.
    _rectSet = texture != nullptr;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        logError(kTag, "initWithSpriteFrame: no frame or no texture");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture has zeroed the trim offset and used the trimmed size as content size. This
    // second pass puts in the frame's offset and original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        logError(kTag, "no sprite frame named '%s'", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// A null texture means the white one, and the rectangle is then left as it is. A change of texture
// also resets the blend function and the opacity mode, so custom values must be set after it;
// setting the texture already shown returns early and keeps them.
void Sprite::setTexture(Texture2D* texture) {
    Texture2D* shown = texture ? texture : whiteTexture();
    if (_texture.get() == shown) return;
    _texture = shown;
    updateBlendFunc();
    if (!_rectSet && texture) {
        Size size = texture->getContentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    } else {
        // The rectangle stays, but its coordinates are fractions of the texture's size and must be
        // worked out again for the new one.
        updateQuadTexCoords();
    }
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture2D* texture = loadTexture(filename)) setTexture(texture);
}

// Premultiplied blending adds the source RGB unscaled, so a fading sprite must have its vertex RGB
// scaled by the opacity as well. That is why the blend function and _opacityModifyRGB are switched
// together.
void Sprite::updateBlendFunc() {
    bool premultiplied = _texture && _texture->hasPremultipliedAlpha();
    _blendFunc =
        premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _opacityModifyRGB = premultiplied;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    _rectSet = true;
    // The content size has to be in place before updateQuadVertices, which centres the rectangle
    // in it.
    setContentSize(untrimmedSize);
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    Texture2D* texture = frame->getTexture();
    if (!texture) {
        logError(kTag, "setSpriteFrame: the frame has no texture");
        return;
    }
    // The offset is stored before setTextureRect builds the vertices from it. Marking the
    // rectangle as set stops setTexture from first switching to the whole texture.
    _offset = frame->getOffset();
    _rectSet = true;
    setTexture(texture);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        logError(kTag, "no sprite frame named '%s'", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The offset is passed unflipped and the flips are not recorded, so the frame describes the
    // picture rather than its mirroring. Before initialisation there is no texture and the result
    // is null.
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _offset,
                                          _contentSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares values rather than frame objects, so two separate frames with the same texture,
    // rectangle, rotation and offset both count as displayed. Asking a frame for its texture may
    // load it.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _offset;
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setGLProgram(GLProgram* program) {
    setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

GLProgram* Sprite::getGLProgram() const {
    return _programState ? _programState->getGLProgram() : nullptr;
}

void Sprite::setGLProgramState(GLProgramState* state) {
    // Setting the current state again is ignored, so it does not clear _defaultProgram.
    if (!state || state == _programState.get()) return;
    _programState = state;
    _defaultProgram = false;
}

void Sprite::updateQuadVertices() {
    // The trimmed rectangle is centred in the content, moved by the trim offset (mirrored
    // with the flips so a flipped sprite mirrors around its content centre).
    float offsetX = _flippedX ? -_offset.x : _offset.x;
    float offsetY = _flippedY ? -_offset.y : _offset.y;
    // With content 100x80, a 60x40 rectangle and offset (5, -10), x runs from 5 + 20 = 25 to 85
    // and y from -10 + 20 = 10 to 50. Flipped in x, the offset becomes -5 and x runs from 15 to
    // 75, the mirror image around 50.
    float x1 = offsetX + (_contentSize.width - _rect.size.width) * 0.5f;
    float y1 = offsetY + (_contentSize.height - _rect.size.height) * 0.5f;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;
    _quad.bl.vertices = {x1, y1, 0.0f};
    _quad.br.vertices = {x2, y1, 0.0f};
    _quad.tl.vertices = {x1, y2, 0.0f};
    _quad.tr.vertices = {x2, y2, 0.0f};
}

void Sprite::updateQuadTexCoords() {
    if (!_texture) return;
    float scale = _texture->getContentScale();
    float width = static_cast<float>(_texture->getPixelsWide());
    float height = static_cast<float>(_texture->getPixelsHigh());
    // _rect holds the upright size, so a rotated frame covers the swapped size in the sheet: a
    // 30x40 frame takes up 40x30 there.
    float stored_w = (_rectRotated ? _rect.size.height : _rect.size.width) * scale;
    float stored_h = (_rectRotated ? _rect.size.width : _rect.size.height) * scale;
    float left = _rect.origin.x * scale / width;
    float right = left + stored_w / width;
    float top = _rect.origin.y * scale / height;
    float bottom = top + stored_h / height;

    Tex2F tl{left, top}, bl{left, bottom}, tr{right, top}, br{right, bottom};
    if (_rectRotated) {
        // Sheets store rotated frames turned 90 degrees clockwise.
        tl = {right, top};
        bl = {left, top};
        tr = {right, bottom};
        br = {left, bottom};
    }
    // The flips come after the rotation and swap whole corners, so they mirror the upright picture
    // whether or not the sheet stores it turned.
    if (_flippedX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (_flippedY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    _quad.tl.texCoords = tl;
    _quad.bl.texCoords = bl;
    _quad.tr.texCoords = tr;
    _quad.br.texCoords = br;
}

void Sprite::updateQuadColor() {
    Color4B color = vertexColor(_displayedColor, _displayedOpacity, _opacityModifyRGB);
    _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = color;
}

const V3F_C4B_T2F_Quad& Sprite::getQuad() {
    // The displayed colour and opacity can change without touching the quad, so they are written
    // in just before it is read.
    updateQuadColor();
    return _quad;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_texture || !_programState || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) {
        return;
    }
    updateQuadColor();
    // The command gets a pointer to _quad and the renderer a pointer to the command. Both are
    // members, so the addresses outlast this call.
    _quadCommand.init(_globalZOrder, _texture.get(), _programState.get(), _blendFunc, &_quad, 1,
                      transform);
    // False once setGLProgramState has put in another state, since a custom program may compute
    // something other than texture times colour.
    _quadCommand.setTextureTimesColour(_defaultProgram);
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine
