/*
 * Draws an outlined stroke by making each line or curve twice, first with this pen and then with
 * an inner pen on the same points. Each pen keeps its own stroke state, so the continuous-line
 * calls, the size and the draw step are passed on to keep the two in pace. Colour, opacity and
 * rotation are not passed on and are set on each pen separately.
 */
#include "toolkit/paint/QelPenDouble.h"

#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

QelPenDouble* QelPenDouble::create(const std::string& outerPicture, uint8_t outerOpacity,
                                   const std::string& innerPicture) {
    return engine::initAndAutorelease(new QelPenDouble(), &QelPenDouble::initWithPictures,
                                      outerPicture, outerOpacity, innerPicture);
}

bool QelPenDouble::initWithPictures(const std::string& outerPicture, uint8_t outerOpacity,
                                    const std::string& innerPicture) {
    if (!initWithFile(outerPicture)) return false;
    // The overrides use _innerPen without a check, so a pen that has none must fail here.
    QelPen* inner = QelPen::create(innerPicture);
    if (!inner) {
        engine::logError("QelPenDouble", "no inner brush picture '%s'", innerPicture.c_str());
        return false;
    }
    _innerPen = inner;
    addChild(inner, 1);
    setPenOpacity(outerOpacity);
    return true;
}

void QelPenDouble::beginDrawContinuousLine() {
    QelPen::beginDrawContinuousLine();
    _innerPen->beginDrawContinuousLine();
}

void QelPenDouble::endDrawContinuousLine() {
    QelPen::endDrawContinuousLine();
    _innerPen->endDrawContinuousLine();
}

void QelPenDouble::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    // When the pens have no renders of their own, both stamp into the same open target, so the
    // inner one must come second to lie on top.
    QelPen::drawLine(from, to);
    _innerPen->drawLine(from, to);
}

void QelPenDouble::drawBezier(const engine::Vec2& p0, const engine::Vec2& c1,
                              const engine::Vec2& c2, const engine::Vec2& p1) {
    QelPen::drawBezier(p0, c1, c2, p1);
    _innerPen->drawBezier(p0, c1, c2, p1);
}

void QelPenDouble::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                                       const engine::Vec2& p1) {
    QelPen::drawQuadraticBezier(p0, c, p1);
    _innerPen->drawQuadraticBezier(p0, c, p1);
}

void QelPenDouble::setPenSize(float scale) {
    // One scale for both keeps the outline in proportion: pictures 20 and 14 wide at scale 2 draw
    // 40 and 28 wide, leaving 6 on each side.
    QelPen::setPenSize(scale);
    _innerPen->setPenSize(scale);
}

float QelPenDouble::getPenSize() const {
    return QelPen::getPenSize();
}

void QelPenDouble::setDrawStep(int step) {
    QelPen::setDrawStep(step);
    _innerPen->setDrawStep(step);
}

QelPen* QelPenDouble::clone() const {
    QelPenDouble* copy =
        create(getPenImageFileName(), getPenOpacity(), _innerPen->getPenImageFileName());
    if (!copy) return nullptr;
    // The size and step setters called here are virtual and also change the copy's inner pen, so
    // the inner pen is replaced by its own clone afterwards. If that clone fails, the copy keeps
    // the inner pen it was created with.
    copySettingsTo(*copy);
    QelPen* innerCopy = _innerPen->clone();
    if (innerCopy) {
        // The old inner pen has to leave the child list before the assignment drops the pointer to
        // it.
        copy->removeChild(copy->_innerPen.get());
        copy->_innerPen = innerCopy;
        copy->addChild(innerCopy, 1);
    }
    return copy;
}

void QelPenDouble::setPenRender(engine::RenderTexture* outerRender,
                                engine::RenderTexture* innerRender) {
    // A pen given null stamps into whatever target is already open. A change made during a draw
    // takes effect at the next outermost beginDraw.
    setDrawContinuousLineRender(outerRender);
    _innerPen->setDrawContinuousLineRender(innerRender);
}
