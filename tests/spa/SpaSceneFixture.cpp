/*
 * Runs the whole spa scene with real touches. SetUp replaces the base harness by one with a small
 * GL frame, so the asset folder, resource reader, settings file and audio backend are all set
 * again after it. A test enters the scene first, which fills the spa and face pointers the other
 * helpers use, then shows a page before touching its tools. Face points are given in document
 * space and turned into screen points just before each touch. TearDown ends the scene before the
 * sound state it uses is cleared.
 */
#include "tests/spa/SpaSceneFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "config/SoundTemplate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"

void SpaSceneFixture::SetUp() {
    FaceFixture::SetUp();
    if (IsSkipped()) return;
    // A small screen keeps software drawing quick; the design space is the same.
    harness.reset();
    EngineHarness::Options options;
    options.gl = true;
    options.frameSize = {432.0f, 768.0f};
    harness.emplace(options);
    // A new harness starts the engine afresh: the content folder and its reader again.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::getenv("VANTELLE_ASSETS"));
    enableResourceDecryption(GameSettings::kResourceKey);
    // The process id keeps test processes that run side by side out of each other's settings, and
    // removing the file first means a test starts with nothing saved.
    settings = std::filesystem::temp_directory_path() /
               ("vantelle-spa-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::remove(settings);
    engine::UserDefault::setFilePath(settings.string());
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
}

void SpaSceneFixture::TearDown() {
    // A skipped test never got as far as the sound and settings set up here, so there is nothing
    // of them to undo.
    if (!IsSkipped()) {
        // An empty scene takes over first, so the spa scene can end while the sound objects still
        // exist. The sound list, templates and user settings are global and would otherwise reach
        // the next test.
        harness->runScene(engine::Scene::create());
        Common::sound.clearAllExcept(std::vector<std::string>{});
        QelUtils::resetSoundState();
        engine::AudioEngine::end();
        ConfigDataTemplate<SoundTemplate>::reset();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove(settings);
    }
    FaceFixture::TearDown();
}

P003* SpaSceneFixture::enterSpaScene(bool firstRun) {
    // The flag is static and keeps its value between scenes, so it is written on every entry,
    // before the scene is created.
    P003::s_isFirstRun = firstRun;
    scene = engine::Scene::create();
    spa = dynamic_cast<P003*>(P003::createSceneNode(nullptr));
    if (spa == nullptr) {
        ADD_FAILURE() << "no spa scene";
        return nullptr;
    }
    scene->addChild(spa);
    harness->runScene(scene);
    harness->step(firstRun ? 2.5 : 0.5);
    spaFace = spa->getFaceModel();
    face = spaFace;
    if (spaFace == nullptr) ADD_FAILURE() << "the spa scene has no face model";
    return spa;
}

void SpaSceneFixture::showPage(int page) {
    spa->getScroll()->showPage(static_cast<float>(page), true, false);
    // toolCentre reads positions as they are at that moment, so the page change gets half a second
    // to settle first.
    harness->step(0.5);
}

engine::Vec2 SpaSceneFixture::onFace(const engine::Vec2& documentPoint) const {
    return spaFace->getFaceDocument()->convertToWorldSpace(documentPoint);
}

engine::Vec2 SpaSceneFixture::toolCentre(int page, const std::string& name) const {
    engine::Node* tool = spa->getScrollItemByKey(page, name);
    if (tool == nullptr) {
        ADD_FAILURE() << "page " << page << " has no " << name;
        return engine::Vec2::ZERO;
    }
    // The middle of the world box is the tool's visible centre whatever its anchor, scale or
    // rotation.
    const engine::Rect box = QelUtils::calculateAABBInWorld(tool);
    return {box.getMidX(), box.getMidY()};
}

void SpaSceneFixture::useTool(int page, const std::string& name,
                              const std::vector<engine::Vec2>& facePath, int movesPerLeg,
                              double hold) {
    // Taken before the touch, since the tool moves once it is picked up.
    const engine::Vec2 start = toolCentre(page, name);
    harness->touchDown(0, start);
    harness->step(0.25);
    // The path is where the tool's tip should go; the finger holds the tool off its tip.
    engine::Vec2 fingerToTip;
    if (engine::Node* tool = spa->getDraggedTool()) {
        engine::Node* tip = tool->getChildByName("draw");
        // A child named "draw" marks the tip; a tool without one is led by its own position.
        engine::Node* marker = tip != nullptr ? tip : tool;
        // With the finger at (100, 200) and the tip at (130, 260) the offset is (30, 60), so to
        // bring the tip to (400, 600) the finger goes to (370, 540).
        fingerToTip = marker->getParent()->convertToWorldSpace(marker->getPosition()) - start;
    }
    engine::Vec2 from = start;
    for (const engine::Vec2& documentPoint : facePath) {
        const engine::Vec2 to = onFace(documentPoint) - fingerToTip;
        for (int k = 1; k <= movesPerLeg; ++k) {
            harness->touchMove(0, from + (to - from) * (static_cast<float>(k) / movesPerLeg));
            harness->stepFrames(1);
            // Keeps the highest count over all the tools a test uses; the pickup, the hold and the
            // put-down are not counted.
            mostDrawCalls = std::max(mostDrawCalls, drawCalls());
        }
        from = to;
    }
    harness->step(hold);
    // The finger lifts where the last leg ended, or at the start when the path is empty.
    harness->touchUp(0, from);
    harness->step(0.5);
}

// One frame between down and up is much shorter than the quarter second useTool holds, so this is
// a tap in place and not a drag.
void SpaSceneFixture::touchTool(int page, const std::string& name) {
    const engine::Vec2 point = toolCentre(page, name);
    harness->touchDown(0, point);
    harness->stepFrames(1);
    harness->touchUp(0, point);
    harness->step(0.3);
}

// The path needs at least one point, as the finger goes down on the first. Unlike useTool the
// finger itself follows the path, with no tip offset. Three points at 20 moves a leg make 1 + 2 *
// 20 = 41 screen points.
void SpaSceneFixture::rub(const std::vector<engine::Vec2>& facePath, int movesPerLeg) {
    std::vector<engine::Vec2> world;
    for (size_t i = 0; i < facePath.size(); ++i) {
        if (i == 0) {
            world.push_back(onFace(facePath[0]));
            continue;
        }
        const engine::Vec2 from = onFace(facePath[i - 1]);
        const engine::Vec2 to = onFace(facePath[i]);
        for (int k = 1; k <= movesPerLeg; ++k) {
            world.push_back(from + (to - from) * (static_cast<float>(k) / movesPerLeg));
        }
    }
    harness->touchDown(0, world.front());
    for (size_t i = 1; i < world.size(); ++i) {
        harness->stepFrames(1);
        harness->touchMove(0, world[i]);
    }
    harness->touchUp(0, world.back());
    harness->step(0.3);
}

double SpaSceneFixture::painted(RenderType type) const {
    auto image = picture(spaFace->getRenderByType(type));
    if (!image) return 0.0;
    // Dividing by 255 for every pixel gives the mean: a 100 by 100 layer with half its pixels
    // opaque sums to 1275000 of 2550000, or 0.5. A layer without an image counts as unpainted.
    return static_cast<double>(alphaSum(*image)) /
           (255.0 * static_cast<double>(image->getWidth()) * image->getHeight());
}

void SpaSceneFixture::shot(const std::string& name) {
    harness->stepFrames(1);
    std::filesystem::create_directories("spa-tour");
    char prefix[8];
    // The running number, as in 01- and 02-, makes the pictures sort in the order they were taken
    // within a test.
    std::snprintf(prefix, sizeof prefix, "%02d-", ++shots);
    const std::string file = "spa-tour/" + std::string(prefix) + name + ".png";
    EXPECT_TRUE(harness->screenshot(file)) << file;
}

int SpaSceneFixture::drawCalls() const {
    return harness->director()->getRenderer()->getDrawCalls();
}

bool SpaSceneFixture::isPlaying(const std::string& key) const {
    return Common::sound.isPlaying(key);
}
