/*
 * Puts a face model built from the spa face document into a new scene for a test, then lets the
 * test call the model directly. One shared touch stands for the finger, the clock can move without
 * a frame, and node centres come back in document space. SetUp needs the harness from the base
 * fixture, so it stops when the base skips.
 */
#include "tests/spa/SpaFaceFixture.h"

#include "engine/scene/Scene.h"
#include "toolkit/documents/QelLayerJson.h"

void SpaFaceFixture::SetUp() {
    FaceFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(enterSpa(), nullptr);
}

SpaFaceModel* SpaFaceFixture::enterSpa() {
    scene = engine::Scene::create();
    harness->runScene(scene);
    QelLayerJson* json = QelLayerJson::create(kSpaFace);
    if (json == nullptr) {
        ADD_FAILURE() << "no spa face document";
        return nullptr;
    }
    spa = SpaFaceModel::create(json);
    // The base fixture's face pointer must name the same model, so anything that works through it
    // sees this one.
    face = spa;
    if (spa != nullptr) scene->addChild(spa);
    harness->stepFrames(1);
    return spa;
}

engine::Touch* SpaFaceFixture::at(const engine::Vec2& point) {
    // One touch object serves every call, so a later call also moves the touch an earlier call
    // returned.
    finger->setTouchInfo(0, point, point);
    return finger.get();
}

void SpaFaceFixture::advanceMillis(int64_t millis) {
    harness->clock().advanceMillis(millis);
}

engine::Vec2 SpaFaceFixture::centreOf(const char* name) const {
    engine::Node* node = spa->getFaceDocument()->getSubNode(name);
    if (node == nullptr) return engine::Vec2::ZERO;
    // A node's position is in its parent's space; going through world space gives the right
    // document point however deeply the node is nested.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    return spa->getFaceDocument()->convertToNodeSpace(world);
}
