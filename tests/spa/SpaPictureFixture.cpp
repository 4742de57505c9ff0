/*
 * Opens a GL harness with a 432 by 768 frame, points the engine at the generated assets and
 * prepares a scene with one plain colour behind everything. Tests add pictures, run the scene
 * themselves, then compare frames by pixels and by draw calls. Without GL the test is skipped
 * before the scene is made, so a derived SetUp must check IsSkipped before using it.
 */
#include "tests/spa/SpaPictureFixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/2d/LayerColor.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "toolkit/QelSprite.h"

void SpaPictureFixture::SetUp() {
    EngineHarness::Options options;
    options.gl = true;
    options.frameSize = {432.0f, 768.0f};
    harness.emplace(options);
    if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::getenv("VANTELLE_ASSETS"));
    scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({40, 90, 160, 255}));
}

QelSprite* SpaPictureFixture::addPicture(engine::Node* parent, const char* file,
                                         const engine::Vec2& at, int zOrder) {
    QelSprite* sprite = QelSprite::create(file, true);
    if (sprite == nullptr) {
        ADD_FAILURE() << file;
        // The failure is recorded, and an empty sprite takes the picture's place so callers can
        // use the result without a null check.
        sprite = QelSprite::create();
    }
    sprite->setPosition(at);
    parent->addChild(sprite, zOrder);
    return sprite;
}

int SpaPictureFixture::drawCalls() const {
    return harness->director()->getRenderer()->getDrawCalls();
}

int SpaPictureFixture::largestDifference(const engine::Data& a, const engine::Data& b) {
    // Two bytes differ by 255 at most, so 256 fails whatever limit a test sets, and two empty
    // frames do not pass as equal.
    if (a.size() != b.size() || a.empty()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}
