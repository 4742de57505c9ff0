/*
 * Each overridden draw call appends one entry to a public list and then passes its arguments on to
 * QelPen unchanged, so a test can check how a path was cut while the stamps still land in the
 * render.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/math/Vec2.h"
#include "toolkit/paint/QelPen.h"

// A pen that shows its stamp sprites and records the curve pieces it is asked to draw
// (still drawing them).
class ProbePen : public QelPen {
public:
    // Only the two ends are kept, not the control points: enough to check that pieces join up.
    struct Piece {
        char kind;  // 'L' line, 'Q' quadratic, 'C' cubic
        engine::Vec2 from;
        engine::Vec2 to;
    };

    static ProbePen* create(const std::string& pictureFile) {
        return engine::initAndAutorelease(new ProbePen(), &ProbePen::initWithFile, pictureFile);
    }

    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override {
        pieces.push_back({'L', from, to});
        QelPen::drawLine(from, to);
    }
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                    const engine::Vec2& p1) override {
        pieces.push_back({'C', p0, p1});
        QelPen::drawBezier(p0, c1, c2, p1);
    }
    void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                             const engine::Vec2& p1) override {
        pieces.push_back({'Q', p0, p1});
        QelPen::drawQuadraticBezier(p0, c, p1);
    }

    // One letter a piece in call order: an open path of five points reads "QCCQ", and no pieces
    // give an empty string.
    std::string kinds() const {
        std::string text;
        for (const Piece& piece : pieces) text += piece.kind;
        return text;
    }
    using QelPen::getStampSprite;

    // Nothing here empties the list, so two strokes leave their pieces one after the other.
    std::vector<Piece> pieces;

private:
    ProbePen() = default;
};
