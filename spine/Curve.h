#pragma once

#include <array>

namespace spine {

// The easing between two keys: maps the linear fraction of the time between them to the
// fraction of the value change. A Bézier is sampled into ten straight pieces when it is
// read and followed piece by piece, which is how the editor's data is meant to be played
// (an exact solution would drift from what artists saw).
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    static Curve linear() { return Curve(Kind::Linear); }
    static Curve stepped() { return Curve(Kind::Stepped); }
    // Control points of a cubic Bézier from (0, 0) to (1, 1).
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Kind getKind() const { return _kind; }
    // Stepped curves hold the first key's value for the whole span.
    float apply(float fraction) const;

private:
    static constexpr int kSegments = 10;

    explicit Curve(Kind kind) : _kind(kind) {}

    Kind _kind;
    // x, y of the inner sample points; (0, 0) and (1, 1) are implied.
    std::array<float, 2 * (kSegments - 1)> _points{};
};

}  // namespace spine
