/*
 * Reduces a finger path to key points in a single pass. Each run starts at an anchor, takes its
 * reference direction from the next point, and ends once the direction from the anchor has turned
 * far enough over enough length; the run's sharpest corner is then kept and a new run starts at
 * the current point.
 */
#include "toolkit/paint/QelStrokeKeyPoints.h"

#include <optional>

#include "platform/QelUtils.h"

namespace {

constexpr float kTurnDegrees = 5.0f;
constexpr float kMinRunLength = 10.0f;
constexpr float kNoCorner = 999.0f;

float directionDegrees(const engine::Vec2& from, const engine::Vec2& to) {
    return QelUtils::twoPointDegreeNormal(from, to);
}

// The angle at m between the way back to m - 1 and the way on to m + 1.
float cornerAngle(const std::vector<engine::Vec2>& points, size_t m) {
    return QelUtils::subDegree(directionDegrees(points[m], points[m - 1]),
                               directionDegrees(points[m], points[m + 1]));
}

}  // namespace

void computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points,
                                std::vector<engine::Vec2>& keyPoints) {
    // The output is cleared before the input is read, so the two vectors must be different
    // objects.
    keyPoints.clear();
    if (points.size() <= 2) {
        keyPoints = points;
        return;
    }
    keyPoints.push_back(points[0]);
    engine::Vec2 anchor = points[0];
    float length = 0.0f;
    std::optional<float> reference;
    size_t runStart = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        // The last point is kept without any turn test, which also means points[m + 1] exists for
        // every m searched below.
        if (i + 1 == points.size()) {
            keyPoints.push_back(points[i]);
            break;
        }
        length += points[i - 1].distance(points[i]);
        const float direction = directionDegrees(anchor, points[i]);
        if (!reference) {
            reference = direction;
            runStart = i;
            continue;
        }
        // Both limits must be passed, so jitter over a short distance does not count as a turn.
        // For (0,0), (6,0), (12,0), (12,6), (12,12), the test first passes at (12,6), with a
        // length of 18 and a turn of about 27 degrees; the search then keeps (12,0).
        if (QelUtils::subDegree(direction, *reference) <= kTurnDegrees || length <= kMinRunLength) {
            continue;
        }
        // A smaller angle is a sharper corner: doubling back gives about 0, going straight on
        // about 180.
        float sharpest = kNoCorner;
        std::optional<size_t> corner;
        for (size_t m = runStart + 1; m < i; ++m) {
            const float angle = cornerAngle(points, m);
            if (angle < sharpest) {
                sharpest = angle;
                corner = m;
            }
        }
        // When the run has no point between its first and the current one, the current point is
        // kept instead.
        keyPoints.push_back(points[corner.value_or(i)]);
        anchor = points[i];
        length = 0.0f;
        reference.reset();
    }
}
