// The stored settings as the page's console sees them: a grown-up helping with support can
// read or change one, and the smoke test checks that they outlive a reload.
#include <emscripten.h>

#include <string>

#include "engine/platform/UserDefault.h"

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
