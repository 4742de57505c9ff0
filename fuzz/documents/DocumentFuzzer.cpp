// Builds arbitrary bytes as a scene document, plays what it defines and takes it down.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/documents/FuzzEngine.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    installFuzzEngineOnce();
    std::string text(reinterpret_cast<const char*>(data), size);
#ifdef FUZZ_GENERATION_1
    // In this build the input is only the value of the widget tree, so `{}` becomes
    // `{"widgetTree": {}}` before it is read.
    text = "{\"widgetTree\": " + text + "}";
#endif
    QelLayerJson* layer = QelLayerJson::createFromText(text, "game/json/fuzz.json");
    if (layer == nullptr) return 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    scene->addChild(layer);
    layer->playAllAnimation(true, true, nullptr, nullptr);
    if (QelActionTimeline* timeline = layer->getActionTimeline()) {
        for (const auto& [name, info] : timeline->getAnimationInfos()) {
            layer->playAnimation(name.c_str(), false, false, nullptr, nullptr);
        }
    }
    // Three frames are about 50 ms of simulated time.
    for (int frame = 0; frame < 3; ++frame) runFuzzFrame();
    // The running scene outlives this call, so the layer has to leave it here; otherwise every
    // later input would run with the earlier layers still attached.
    layer->removeFromParentAndCleanup(true);
    runFuzzFrame();
    return 0;
}
