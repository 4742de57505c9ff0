#pragma once

#include <vector>

namespace engine::timeline {

// The editor's custom easing: a cubic Bézier from (x0, y0) to (x3, y3) with the control points
// between, given as x0, y0, x1, y1, x2, y2, x3, y3. The curve's x is progress and its y the
// eased progress. Fewer than eight numbers give linear progress.
float customEasing(const std::vector<float>& points, float percent);

}  // namespace engine::timeline
