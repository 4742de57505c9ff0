#pragma once

#include <array>
#include <vector>

namespace spine {

class Bone;
class PathAttachment;
class Skeleton;
class Slot;
struct PathConstraintData;

// Moves and turns a chain of bones along the path its target slot shows.
class PathConstraint {
public:
    PathConstraint(const PathConstraintData& data, Skeleton& skeleton);

    const PathConstraintData& getData() const { return _data; }
    const std::vector<Bone*>& getBones() const { return _bones; }
    Slot& getTarget() const { return *_target; }
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    void setToSetupPose();
    void apply();

    float position = 0;
    float spacing = 0;
    float rotateMix = 1;
    float translateMix = 1;

private:
    // The distance from each bone to the next along the path.
    void computeSpaces(bool tangents, bool scale, bool percentSpacing);
    // (x, y, direction) on the path for each space.
    void computeWorldPositions(const PathAttachment& path, bool tangents, bool percentPosition,
                               bool percentSpacing);
    void walkEditorLengths(const PathAttachment& path, bool tangents, bool percentPosition,
                           bool percentSpacing);
    void walkConstantSpeed(const PathAttachment& path, bool tangents, bool percentPosition,
                           bool percentSpacing);

    const PathConstraintData& _data;
    std::vector<Bone*> _bones;
    Slot* _target;
    bool _active = true;
    // Scratch reused every frame.
    std::vector<float> _spaces;
    std::vector<float> _positions;
    std::vector<float> _world;
    std::vector<float> _curves;
    std::vector<float> _lengths;
    std::array<float, 10> _segments{};
};

}  // namespace spine
