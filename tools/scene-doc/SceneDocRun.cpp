/*
 * Loads one document without drawing it, plays it for a given time and prints the resulting tree
 * as JSON. run() parses the arguments, installs a manual clock and a view, lets build() do the
 * work, and then takes everything down again. Time moves only when build() advances the clock, so
 * the result does not depend on the machine's speed. The return value is 0 on success, 1 when the
 * document can't be loaded and 2 for bad arguments.
 */
#include "tools/scene-doc/SceneDocRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "config/GameSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "platform/SornDecryptFileUtils.h"
#include "toolkit/documents/QelJson.h"
#include "toolkit/documents/QelLayerJson.h"
#include "tools/scene-doc/DocumentTree.h"
#include "tools/scene-doc/DocumentView.h"

namespace {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1363.0f;
// Sets both the number of frames and the clock step in build(), so the two stay in agreement.
constexpr int kFramesPerSecond = 60;
// Game documents live under "<content>/game/json/" and name pictures from <content>.
constexpr const char* kDocumentFolder = "/game/json/";

bool parseSeconds(const std::string& text, double* seconds) {
    char* end = nullptr;
    *seconds = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "1.5s" stops at the "s" and is refused, as are empty
    // text, "nan" and "inf". The output is written even when the result is false.
    return end != text.c_str() && *end == '\0' && std::isfinite(*seconds) && *seconds >= 0.0 &&
           *seconds <= 3600.0;
}

}  // namespace

bool SceneDocRun::parse(const std::vector<std::string>& arguments, Request* request) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // An option that comes last has no value, so it falls through to the branch for unexpected
        // arguments.
        const bool hasValue = i + 1 < arguments.size();
        if (word == "--play" && hasValue) {
            request->animation = arguments[++i];
        } else if (word == "--time" && hasValue) {
            if (!parseSeconds(arguments[++i], &request->seconds)) {
                // The index has already moved on, so arguments[i] is the refused value, not
                // "--time".
                std::cerr << "scene-doc: --time takes seconds from 0 to 3600, not '" << arguments[i]
                          << "'\n";
                return false;
            }
        } else if (word == "--search" && hasValue) {
            request->searchPaths.push_back(arguments[++i]);
        } else if (word.rfind("--", 0) == 0 || !request->document.empty()) {
            std::cerr << "scene-doc: unexpected argument '" << word << "'\n";
            return false;
        } else {
            request->document = word;
        }
    }
    if (request->document.empty()) {
        std::cerr << "usage: scene-doc DOC.json [--play ANIMATION --time SECONDS] "
                     "[--search FOLDER]...\n";
        return false;
    }
    return true;
}

int SceneDocRun::build(const Request& request, engine::ManualClock& clock) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The build scrambles the game's documents; read them as the game does.
    SornDecryptFileUtils::getInstance()->setDecryptEnabled(true, GameSettings::kResourceKey);
    for (const std::string& path : request.searchPaths) files->addSearchPath(path);
    const std::string absolute = std::filesystem::absolute(request.document).string();
    // The last match is used: "/work/res/game/json/menu/top.json" adds the search path
    // "/work/res". A document outside such a folder adds none here.
    const size_t content = absolute.rfind(kDocumentFolder);
    if (content != std::string::npos) files->addSearchPath(absolute.substr(0, content));
    files->addSearchPath(std::filesystem::current_path().string());

    // The layer of an unreadable document is empty; the tool says so instead.
    if (!readJsonFromFile(request.document)) {
        std::cerr << "scene-doc: " << request.document << " is missing or not a JSON object\n";
        return 1;
    }
    QelLayerJson* layer = QelLayerJson::create(request.document.c_str());
    if (layer == nullptr) return 1;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    // One pass runs before the animation starts. The clock is first advanced in the loop below, so
    // this pass uses up none of the requested time.
    director->mainLoop();
    if (!request.animation.empty()) {
        layer->playAnimation(request.animation.c_str(), true, false, nullptr, nullptr);
    }
    // Rounds to the nearest frame: 0.5 seconds gives 30 frames, while 0.005 gives 0.3 and so none.
    const long frames = std::lround(request.seconds * kFramesPerSecond);
    for (long i = 0; i < frames; ++i) {
        // The clock has to move before the pass that should see the new time. Integer division
        // gives 16,666,666 ns per step, so 60 steps fall 40 ns short of a second.
        clock.advanceNanos(1'000'000'000 / kFramesPerSecond);
        director->mainLoop();
    }
    std::cout << DocumentTree::toJson(layer);
    return 0;
}

int SceneDocRun::run(const std::vector<std::string>& arguments) {
    Request request;
    // Bad arguments return before anything is installed, so there is nothing to take down.
    if (!parse(arguments, &request)) return 2;
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    DocumentView* view = DocumentView::create(kDesignWidth, kDesignHeight);
    // The view is autoreleased; this reference keeps it alive until the release below, after the
    // director is gone.
    view->retain();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setOpenGLView(view);
    const int result = build(request, clock);
    engine::Director::destroyInstance();
    view->release();
    engine::AutoreleasePool::getInstance().clear();
    // The clock is a local object, so it must be uninstalled before returning. Doing it last keeps
    // it in place while the director, view and pooled objects are destroyed.
    engine::Clock::install(nullptr);
    return result;
}
