#pragma once

#include <vector>

#include "engine/math/Vec2.h"

// Thins a recorded finger path to the corners a smooth curve should pass through: the first
// and last points, and in every run where the direction turned by more than 5 degrees over
// more than 10 units, the sharpest corner of that run.
void computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points,
                                std::vector<engine::Vec2>& keyPoints);
