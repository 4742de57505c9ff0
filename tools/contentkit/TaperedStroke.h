#pragma once

#include <utility>
#include <vector>

#include "tools/contentkit/ShapePath.h"

namespace content {

// A brush stroke along a centre line whose width runs from `startWidth` to `endWidth`: hair
// strands, lashes, brows. The result is a closed outline, so it fills, shades and unites with
// other parts like any shape. The start gets a round end unless its width is 0.
ShapePath taperedStroke(const ShapePath& centreLine, double startWidth, double endWidth);

// A smooth centre line through the points: a quadratic curve for three points, a cubic for
// four, straight segments otherwise.
ShapePath curveThrough(const std::vector<std::pair<double, double>>& points);

}  // namespace content
