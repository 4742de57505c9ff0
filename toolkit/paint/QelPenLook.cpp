// QelPen: appearance (size, rotation, colour, opacity, blending) and colour sequences.
#include <algorithm>
#include <cstdlib>

#include "engine/renderer/Texture2D.h"
#include "platform/QelUtils.h"
#include "toolkit/paint/QelPen.h"

namespace {

// Keeps a channel inside 8 bits when a step outside its segment extrapolates.
uint8_t channelBetween(uint8_t from, uint8_t to, int step, int steps) {
    // The arithmetic is done in int, so falling channels work: from 200 to 100, step 1 of 4 gives
    // 175. Step -4 of 4 would give 300 and is held at 255.
    int value = from + (to - from) * step / steps;
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// A list position of any integer, wrapped into [0, count).
int64_t wrapIndex(int64_t index, int64_t count) {
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // entries, -1 becomes 4 and 7 becomes 2. The count must not be 0, so callers deal with an
    // empty list first.
    return ((index % count) + count) % count;
}

}  // namespace

// Reaches the main sprite and the copies made for queued stamps. The template is defined here and
// not in the header, so only this file can use it.
template <typename Apply>
void QelPen::forEachStampSprite(Apply apply) {
    for (auto& sprite : _stampSprites) apply(*sprite);
}

// --- size, step, rotation -------------------------------------------------------------------

void QelPen::setPenSize(float scale) {
    // Closing the random range makes applyStampVariation use the fixed scale again.
    _penScale = _minSize = _maxSize = scale;
    forEachStampSprite([scale](QelPenSprite& sprite) { sprite.setScale(scale); });
}

float QelPen::getPenSize() const {
    return _penScale;
}

void QelPen::setRandomPenSize(float minScale, float maxScale) {
    _minSize = minScale;
    _maxSize = maxScale;
    // Equal ends are a fixed size and go through the virtual setter. With unequal ends _penScale
    // is left alone, so getPenSize and getPenTextureSize still report the last fixed size.
    if (minScale == maxScale) setPenSize(minScale);
}

void QelPen::setDrawStep(int step) {
    // _drawLine moves forward by this amount, so a step of 0 would never reach the end of a
    // segment.
    if (step > 0) _drawStep = step;
}

void QelPen::setPenRotate(float degrees) {
    _penRotation = degrees;
    forEachStampSprite([degrees](QelPenSprite& sprite) { sprite.setRotation(degrees); });
}

void QelPen::setPenAutoRotate(bool autoRotate) {
    _autoRotate = autoRotate;
}

void QelPen::setRandomPenRotate(bool randomRotate, int maxDegrees) {
    _randomRotate = randomRotate;
    // A negative maximum means the same range; 0 leaves the stamp rotation alone.
    _maxRandomAngle = std::abs(maxDegrees);
}

float QelPen::getPenTextureSize() const {
    const engine::Size& size = _mainSprite->getContentSize();
    // A picture of 40 by 20 at scale 1.5 gives 60.
    return std::max(size.width * _penScale, size.height * _penScale);
}

// --- colour, opacity, blending --------------------------------------------------------------

void QelPen::setPenColor(const engine::Color3B& color) {
    _penColor = color;
    forEachStampSprite([&color](QelPenSprite& sprite) { sprite.setColor(color); });
}

void QelPen::setPenOpacity(uint8_t opacity) {
    // Opacity has no field of its own: the main sprite holds it for getPenOpacity and for copies
    // made later. Blending works the same way.
    forEachStampSprite([opacity](QelPenSprite& sprite) { sprite.setOpacity(opacity); });
}

uint8_t QelPen::getPenOpacity() const {
    return _mainSprite->getOpacity();
}

void QelPen::setPenBlendMode(const engine::BlendFunc& blend) {
    forEachStampSprite([&blend](QelPenSprite& sprite) { sprite.setBlendFunc(blend); });
}

engine::BlendFunc QelPen::getPenBlendMode() const {
    return _mainSprite->getBlendFunc();
}

void QelPen::setPenEraserMode(bool eraser) {
    // Erasing adds no colour and multiplies what is there by one minus the brush's alpha: alpha 1
    // leaves nothing, 0.5 leaves half. Turning it off sets blending for premultiplied alpha, not
    // the mode that was set before.
    setPenBlendMode(eraser ? engine::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}
                           : engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

void QelPen::setAntiAliasTexParameters() {
    // Every copy shares the main stamp's texture.
    if (engine::Texture2D* texture = _mainSprite->getTexture())
        texture->setAntiAliasTexParameters();
}

// --- colour sequences -----------------------------------------------------------------------

void QelPen::setPenColorArray(const std::vector<engine::Color3B>& colors) {
    // The gradient keeps its position; an index past the end of a shorter list is wrapped when it
    // is next used.
    _colors = colors;
}

void QelPen::setRandomPenColorEveryPoint(bool random) {
    _randomColorEveryPoint = random;
}

void QelPen::setSmoothPenColorEveryPoint(bool smooth, int stepsPerColor) {
    _smoothColorEveryPoint = smooth;
    // At least one step, or the gradient would divide by zero.
    _stepsPerColor = std::max(stepsPerColor, 1);
    // This must follow the line above, as the random step is drawn from the new _stepsPerColor.
    if (smooth) randomSmoothPenColor();
}

void QelPen::randomSmoothPenColor() {
    _colorIndex = static_cast<int>(QelUtils::randomInt(static_cast<long>(_colors.size())));
    _colorStep = static_cast<int>(QelUtils::randomInt(_stepsPerColor));
}

void QelPen::randomPenColor() {
    if (_smoothColorEveryPoint) {
        // In gradient mode the stamps ignore _penColor, so a random colour means a random place in
        // the gradient.
        randomSmoothPenColor();
    } else {
        setPenColor(getPenRandomColor());
    }
}

engine::Color3B QelPen::getPenRandomColor() const {
    if (!_colors.empty()) {
        return _colors[static_cast<size_t>(QelUtils::randomInt(static_cast<long>(_colors.size())))];
    }
    auto channel = [] { return static_cast<uint8_t>(QelUtils::randomInt(256)); };
    uint8_t r = channel();
    uint8_t g = channel();
    uint8_t b = channel();
    return {r, g, b};
}

// Blends the colour at index with the one after it; the last colour leads back to the first. From
// a channel of 0 to 200, step 1 of 4 gives 50. The list must not be empty.
engine::Color3B QelPen::smoothColorAt(int index, int step) const {
    auto count = static_cast<int64_t>(_colors.size());
    const engine::Color3B& from = _colors[static_cast<size_t>(wrapIndex(index, count))];
    const engine::Color3B& to = _colors[static_cast<size_t>(wrapIndex(index + 1LL, count))];
    return {channelBetween(from.r, to.r, step, _stepsPerColor),
            channelBetween(from.g, to.g, step, _stepsPerColor),
            channelBetween(from.b, to.b, step, _stepsPerColor)};
}

engine::Color3B QelPen::getNextSmoothPenColor() {
    if (_colors.empty()) return engine::Color3B::WHITE;
    // The position moves before it is read, so after setSmoothPenColor(0, 0) the next stamp takes
    // step 1.
    if (++_colorStep > _stepsPerColor) {
        _colorStep = 0;
        _colorIndex = static_cast<int>(wrapIndex(_colorIndex + 1LL, std::ssize(_colors)));
    }
    return smoothColorAt(_colorIndex, _colorStep);
}

void QelPen::setSmoothPenColor(int64_t index, int64_t step) {
    if (_colors.empty()) {
        // With no list there is nothing to index, so the gradient's position is left as it was.
        setPenColor(engine::Color3B::WHITE);
        return;
    }
    const auto count = static_cast<int64_t>(_colors.size());
    const int64_t steps = _stepsPerColor;
    if (std::llabs(step) > steps) {
        // Whole segments in the step move the index: with 5 colours, 10 steps per colour, index 1
        // and step 25, the result is index 3 and step 5. Both terms are cut below count before
        // adding, so the sum cannot overflow.
        index = wrapIndex(step / steps % count + index % count, count);
        step %= steps;
        if (step <= 0) step += steps;
    } else {
        // An index off the list is taken round it rather than read past its end.
        index = wrapIndex(index, count);
    }
    _colorIndex = static_cast<int>(index);
    // On either path the step now lies between -steps and steps, so it fits an int; channelBetween
    // clamps what a negative one extrapolates.
    _colorStep = static_cast<int>(step);
    setPenColor(smoothColorAt(_colorIndex, _colorStep));
}

void QelPen::backupPenColor() {
    // There is one slot, so a second backup replaces the first. The gradient's position is saved
    // too, letting a restored stroke repeat the same colours. Restoring without a backup gives
    // white and position 0.
    _backupColor = _penColor;
    _backupColorIndex = _colorIndex;
    _backupColorStep = _colorStep;
}

void QelPen::restorePenColor() {
    setPenColor(_backupColor);
    _colorIndex = _backupColorIndex;
    _colorStep = _backupColorStep;
}

// --- copies ---------------------------------------------------------------------------------

QelPen* QelPen::clone() const {
    QelPen* copy = QelPen::create(_pictureFile);
    // The colour list, the per-stamp colour modes and random or automatic rotation are not carried
    // over; the new pen has its defaults for them.
    if (copy) copySettingsTo(*copy);
    return copy;
}

void QelPen::copySettingsTo(QelPen& other) const {
    // Must come before the two range fields, because setPenSize overwrites both with the fixed
    // scale.
    other.setPenSize(_penScale);
    other._minSize = _minSize;
    other._maxSize = _maxSize;
    other.setPenColor(_penColor);
    other.setPenOpacity(getPenOpacity());
    other.setPenRotate(_penRotation);
    other.setPenBlendMode(getPenBlendMode());
    other.setDrawStep(_drawStep);
}
