/*
 * Keeps the current language as a code and a name, and maps codes to names and resource folders
 * through one table. The first call of instance takes the code from the stored settings or else
 * from the device; setCurLanguage later replaces and stores it. The configuration tables get the
 * name through a callback, so they follow such a change.
 */
#include "app/ConfigLanguageSetting.h"

#include <array>

#include "config/ConfigLanguage.h"
#include "engine/director/Application.h"
#include "engine/platform/UserDefault.h"

namespace {

struct Language {
    const char* name;
    const char* folder;
};

// Indexed by the engine's language code.
constexpr std::array<Language, 13> kLanguages{{
    {"English", ""},
    {"Chinese", "zh-cn/"},
    {"French", "fr-fr/"},
    {"Italian", "it-it/"},
    {"German", "de-de/"},
    {"Spanish", "es-es/"},
    {"Default", "nl-nl/"},
    {"Russian", "ru-ru/"},
    {"Korean", "ko-kr/"},
    {"Japanese", "ja-jp/"},
    {"Hungarian", "hu-hu/"},
    {"Portuguese", "pt-pt/"},
    {"Arabic", "ar-sa/"},
}};

const Language* languageFor(int code) {
    // Codes can come from storage or the device, so they are checked before indexing. Code 13 is
    // already outside and gives the name "Default" and no folder.
    if (code < 0 || code >= static_cast<int>(kLanguages.size())) return nullptr;
    return &kLanguages[static_cast<size_t>(code)];
}

ConfigLanguageSetting* g_instance = nullptr;

int deviceLanguage() {
    engine::Application* app = engine::Application::getInstance();
    // Without an application object the answer is 0, which is English in the table.
    return app ? static_cast<int>(app->getCurrentLanguage()) : 0;
}

}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!g_instance) {
        g_instance = new ConfigLanguageSetting();
        g_instance->queryUsedLanguage();
    }
    return g_instance;
}

void ConfigLanguageSetting::installAsTableLanguage() {
    // Asks instance on each call instead of holding a pointer, so it keeps working after release.
    ConfigLanguage::setSource([] { return instance()->getCurLanguageName(); });
}

void ConfigLanguageSetting::release() {
    // Pointers handed out by instance die here. The next instance call builds a new object and
    // reads the stored code again.
    delete g_instance;
    g_instance = nullptr;
}

int ConfigLanguageSetting::queryUsedLanguage() {
    int code = engine::UserDefault::getInstance()->getIntegerForKey(kStoredKey, -1);
    // -1 marks a missing entry, so a stored -1 also falls back to the device.
    if (code == -1) code = deviceLanguage();
    _language = code;
    _languageName = calcLanguageName(code);
    return code;
}

void ConfigLanguageSetting::setCurLanguage(int code) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kStoredKey, code);
    settings->flush();
    _language = code;
    _languageName = calcLanguageName(code);
}

std::string ConfigLanguageSetting::calcLanguageName(int code) {
    const Language* language = languageFor(code);
    return language ? language->name : "Default";
}

std::string ConfigLanguageSetting::calcLanguageFolder(int code) {
    const Language* language = languageFor(code);
    return language ? language->folder : "";
}
