/*
 * Starts each test without stored settings: the settings path, resource root and audio backend are
 * set before the harness starts a scene, and TearDown lets the harness go before the settings file
 * is deleted.
 */
#include "tests/framework/FrameworkScene.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "framework/SornToolbar.h"

void FrameworkScene::SetUp() {
    // The process id keeps test processes running side by side from sharing one settings file.
    settingsFile = std::filesystem::temp_directory_path() /
                   ("vantelle-framework-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::remove(settingsFile);
    engine::UserDefault::setFilePath(settingsFile.string());
    if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    }
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    SornToolbar::setBackKeyEnabled(true);
    harness = std::make_unique<EngineHarness>();
    scene = engine::Scene::create();
    harness->runScene(scene);
}

void FrameworkScene::TearDown() {
    scene = nullptr;
    harness.reset();
    engine::UserDefault::destroyInstance();
    std::filesystem::remove(settingsFile);
}
