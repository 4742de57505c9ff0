#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "toolkit/paint/QelPen.h"

namespace engine {
class RenderTexture;
}

// An outlined line: this pen draws the outer stroke and an inner pen (a child at z-order 1)
// the stroke on top of it. In a canvas stroke each pen stamps into its own render, so the
// inner stroke covers all of the outer one, also where the path crosses itself.
class QelPenDouble : public QelPen {
public:
    // Null (with a log line) when either picture cannot be loaded.
    static QelPenDouble* create(const std::string& outerPicture, uint8_t outerOpacity,
                                const std::string& innerPicture);

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                    const engine::Vec2& p1) override;
    void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                             const engine::Vec2& p1) override;
    // Both pens; the size is read from the outer pen.
    void setPenSize(float scale) override;
    float getPenSize() const override;
    void setDrawStep(int step) override;
    bool isDoublePen() const override { return true; }
    // A double pen again, so a copied canvas keeps its outline.
    QelPen* clone() const override;

    // Each pen's continuous-line render (none clears them).
    void setPenRender(engine::RenderTexture* outerRender, engine::RenderTexture* innerRender);
    QelPen* getInnerPen() const { return _innerPen.get(); }

protected:
    QelPenDouble() = default;
    bool initWithPictures(const std::string& outerPicture, uint8_t outerOpacity,
                          const std::string& innerPicture);

private:
    engine::RefPtr<QelPen> _innerPen;
};
