/*
 * Draws a plain rectangle as two triangles over four vertices kept in the node. A size change
 * rewrites the corner positions at once, while the corner colours are worked out anew in each draw
 * from the displayed colour and opacity. The init forms all end in the one that takes a width and
 * height.
 */
#include "engine/2d/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/math/MathUtil.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

// The corners are numbered (0, 0), (width, 0), (0, height), (width, height). The triangles 0-1-2
// and 3-2-1 share the diagonal between corners 1 and 2 and wind the same way.
constexpr uint16_t kIndices[6] = {0, 1, 2, 3, 2, 1};

}  // namespace

LayerColor* LayerColor::create() {
    return initAndAutorelease(new LayerColor());
}

LayerColor* LayerColor::create(const Color4B& color) {
    return initAndAutorelease(new LayerColor(),
                              [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return initAndAutorelease(new LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

bool LayerColor::init() {
    // Fully transparent, so draw queues nothing until the opacity is raised.
    return initWithColor(Color4B::TRANSPARENT_BLACK);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    _programState =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP);
    setColor(Color3B(color));
    // Color3B has no alpha, so the colour's alpha is passed on separately as the node's opacity.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, _contentSize.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(_contentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    // Positions are in the node's own space and start at its origin; the transform given to draw
    // places them.
    _verts[0].vertices = {0.0f, 0.0f, 0.0f};
    _verts[1].vertices = {size.width, 0.0f, 0.0f};
    _verts[2].vertices = {0.0f, size.height, 0.0f};
    _verts[3].vertices = {size.width, size.height, 0.0f};
}

void LayerColor::setGLProgramState(GLProgramState* state) {
    // Null or the present state changes nothing, so the layer keeps counting as using its default
    // program.
    if (!state || state == _programState.get()) return;
    _programState = state;
    _defaultProgram = false;
}

void LayerColor::setCornerColor(size_t corner, const Color3B& color, float opacity) {
    // Premultiplied, like every texture the engine draws by default.
    float a = clampf(opacity, 0.0f, 1.0f);
    // Red 255 at opacity 0.5 becomes red 0.5 and alpha 0.5 before the conversion to bytes. The
    // corner must be 0 to 3, as the index is not checked.
    _verts[corner].colors =
        Color4B(Color4F(color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a));
}

void LayerColor::updateColor() {
    // Maps the byte range 0 to 255 onto 0 to 1, the range setCornerColor expects.
    float opacity = _displayedOpacity / 255.0f;
    for (size_t corner = 0; corner < _verts.size(); ++corner) {
        setCornerColor(corner, _displayedColor, opacity);
    }
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_programState || _displayedOpacity == 0) return;
    // Must come before the command is set up, so that this frame's vertices carry the current
    // colour.
    updateColor();
    // This holds pointers to the node's vertices and the static indices, not copies, so the
    // vertices must stay in place until the command has been rendered.
    TrianglesCommand::Triangles triangles{_verts.data(), kIndices, _verts.size(), 6};
    _command.init(_globalZOrder, nullptr, _programState.get(), _blendFunc, triangles, transform);
    _command.setTextureTimesColour(_defaultProgram);
    renderer->addCommand(&_command);
}

}  // namespace engine
