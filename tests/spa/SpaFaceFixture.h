#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/event/Touch.h"
#include "game/makeover/SpaFaceModel.h"
#include "tests/makeover/FaceFixture.h"

// The spa face on the generated spa face document, at the scene's origin at scale 1 (document
// points are world points), with a finger to hand to its operations.
class SpaFaceFixture : public FaceFixture {
protected:
    // Every test starts in a new scene with a new spa face.
    void SetUp() override;
    SpaFaceModel* enterSpa();
    // The finger at a document point.
    engine::Touch* at(const engine::Vec2& point);
    // Moves the clock on without drawing a frame, the way a burst of touch events arrives.
    void advanceMillis(int64_t millis);
    // The centre of a node in document space.
    engine::Vec2 centreOf(const char* name) const;

    SpaFaceModel* spa = nullptr;
    engine::RefPtr<engine::Touch> finger = engine::makeRef<engine::Touch>();
};
