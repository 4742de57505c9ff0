// What the page's console may ask of the game: stored settings (support can read or change
// one; the smoke test checks that they outlive a reload), the running scene's tree and the
// font files labels get.
#include <emscripten.h>

#include <string>

#include "engine/2d/text/SystemFont.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "hosts/common/SceneTreeDumper.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* vantelleStoredSetting(const char* key) {
    static std::string value;
    value = engine::UserDefault::getInstance()->getStringForKey(key);
    return value.c_str();
}

// Stored at once, as the game stores its own settings; 0 when the file could not be written.
extern "C" EMSCRIPTEN_KEEPALIVE int vantelleStoreSetting(const char* key, const char* value) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(key, value);
    return settings->flush() ? 1 : 0;
}

// The scene graph as JSON; "null" before the first scene runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantelleSceneTree() {
    static std::string json;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    json = scene ? host::SceneTreeDumper::toJson(scene) : "null";
    return json.c_str();
}

// The file a label of `family` is drawn with ("" for the default family).
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantelleFontFile(const char* family) {
    static std::string file;
    file = engine::SystemFont::findFontFile(family);
    return file.c_str();
}

// The file that draws the character `code` where a label's own font lacks it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantelleFontFileFor(int code) {
    static std::string file;
    file = engine::SystemFont::findFontFileFor(static_cast<char32_t>(code));
    return file.c_str();
}
