/*
 * Holds the setup values of one path constraint: the bones it moves, the slot whose path they
 * follow, how position, spacing and rotation are read, and the starting numbers that
 * PathConstraintTimeline blends from or returns to.
 */
#pragma once

#include <string>
#include <vector>

namespace spine {

struct BoneData;
struct SlotData;

enum class PositionMode { Fixed, Percent };
enum class SpacingMode { Length, Fixed, Percent };
enum class RotateMode { Tangent, Chain, ChainScale };

// Places bones along the path attachment a slot shows.
struct PathConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<const BoneData*> bones;
    const SlotData* target = nullptr;
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0;
    float position = 0;
    float spacing = 0;
    float rotateMix = 1;
    float translateMix = 1;
};

}  // namespace spine
