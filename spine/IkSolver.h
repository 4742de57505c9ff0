#pragma once

namespace spine {

class Bone;

// The two reaching rules of IK constraints, on applied poses and world transforms.
namespace ik {

// Points `bone` at the target; may scale it along its length (compress / stretch).
void reachWithOne(Bone& bone, float targetX, float targetY, bool compress, bool stretch,
                  bool uniform, float alpha);
// Bends `parent` and `child` so the child's end reaches the target.
void reachWithTwo(Bone& parent, Bone& child, float targetX, float targetY, int bendDirection,
                  bool stretch, float softness, float alpha);

}  // namespace ik
}  // namespace spine
