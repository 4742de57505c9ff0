#pragma once

namespace spine {

// The easing between two keys: maps the linear fraction of the time between them to the
// fraction of the value change.
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    static Curve linear() { return Curve(Kind::Linear, 0, 0, 1, 1); }
    static Curve stepped() { return Curve(Kind::Stepped, 0, 0, 1, 1); }
    // Control points of a cubic Bézier from (0, 0) to (1, 1); x values are clamped to 0..1
    // so the curve stays a function of time.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Kind getKind() const { return _kind; }
    float apply(float fraction) const;

private:
    Curve(Kind kind, float cx1, float cy1, float cx2, float cy2)
        : _kind(kind), _cx1(cx1), _cy1(cy1), _cx2(cx2), _cy2(cy2) {}
    float solveBezier(float x) const;

    Kind _kind;
    float _cx1;
    float _cy1;
    float _cx2;
    float _cy2;
};

}  // namespace spine
