/*
 * Launches the game once, drives its frames in real time, and works out which language the device
 * uses. `run` goes through `launch`, then repeats event polling, one director main loop and a
 * sleep until the next deadline. The current application, the view factory and the language
 * override are file-level statics without a lock. Language detection goes from the override
 * through environment variables to English, and one table serves both code-to-language and
 * language-to-code lookups.
 */
#include "engine/director/Application.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/base/AppIdentity.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace engine {

namespace {

constexpr const char* kTag = "Application";

Application* s_instance = nullptr;
Application::GLViewFactory s_viewFactory;
std::optional<LanguageType> s_languageOverride;

struct LanguageEntry {
    const char* code;
    LanguageType language;
};

// Codes must stay lower case, since `languagePart` lowers the locale's letters before they are
// compared.
constexpr std::array<LanguageEntry, 13> kLanguages{{
    {"en", LanguageType::ENGLISH},
    {"zh", LanguageType::CHINESE},
    {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},
    {"de", LanguageType::GERMAN},
    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},
    {"ru", LanguageType::RUSSIAN},
    {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},
    {"hu", LanguageType::HUNGARIAN},
    {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},
}};

// The language part of a locale name: the letters before '_', '-', '.' or '@'.
std::string languagePart(std::string_view locale) {
    std::string part;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127.
        part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "fr_FR.UTF-8" gives "fr"; "C" gives "c", which matches no entry.
    return part;
}

std::optional<LanguageType> languageFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return Application::languageFromLocale(value);
}

}  // namespace

Application* Application::getInstance() {
    return s_instance;
}

Application::Application() {
    if (s_instance != nullptr) {
        logError(kTag, "a second application object replaces the first");
    }
    s_instance = this;
}

Application::~Application() {
    // A later application may have taken the slot, and destroying the earlier one must not clear
    // it.
    if (s_instance == this) s_instance = nullptr;
}

bool Application::launch() {
    if (_launched) {
        logWarning(kTag, "launch called twice; the game launches once");
        return _launchSucceeded;
    }
    // Set before the call, so a nested `launch` from inside the game's setup does not run that
    // setup again.
    _launched = true;
    _launchSucceeded = applicationDidFinishLaunching();
    if (!_launchSucceeded) logError(kTag, "the game failed to launch");
    return _launchSucceeded;
}

int Application::run() {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    auto nextFrame = std::chrono::steady_clock::now();
    while (true) {
        // Fetched anew for each frame, so a view replaced or removed during the last one is
        // noticed.
        GLView* view = director->getOpenGLView();
        if (view == nullptr) {
            logError(kTag, "no view to run in");
            return 1;
        }
        if (view->windowShouldClose() || director->isEnding()) break;
        view->pollEvents();
        director->mainLoop();
        waitForNextFrame(nextFrame);
    }
    // Lets the director release the scenes while the view still exists.
    director->end();
    director->mainLoop();
    return 0;
}

// Pacing is real time, whatever clock the game's time comes from.
void Application::waitForNextFrame(std::chrono::steady_clock::time_point& nextFrame) const {
    const std::chrono::duration<double> interval(Director::getInstance()->getAnimationInterval());
    const auto now = std::chrono::steady_clock::now();
    // The deadline moves one interval on from the previous deadline, not from now, so small
    // oversleeps do not add up. With a 20 ms interval, a frame that took 15 ms sleeps about 5.
    nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    // After a long stall start the rhythm again instead of rushing to catch up.
    if (nextFrame < now) nextFrame = now;
    std::this_thread::sleep_until(nextFrame);
}

void Application::setGLViewFactory(GLViewFactory factory) {
    s_viewFactory = std::move(factory);
}

GLView* Application::createGLView(const std::string& title) {
    if (!s_viewFactory) {
        logError(kTag, "the host registered no way to create a view \"%s\"", title.c_str());
        return nullptr;
    }
    return s_viewFactory(title);
}

LanguageType Application::getCurrentLanguage() const {
    if (s_languageOverride) return *s_languageOverride;
    const std::string own = AppIdentity::environment("LANGUAGE");
    if (!own.empty()) {
        if (auto language = languageFromLocale(own)) return *language;
    }
    // A variable that names no known language is passed over: LC_ALL=C with LANG=de_DE gives
    // GERMAN.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto language = languageFromEnvironment(variable)) return *language;
    }
    return LanguageType::ENGLISH;
}

std::string Application::getCurrentLanguageCode() const {
    return languageCode(getCurrentLanguage());
}

void Application::setLanguageOverride(std::optional<LanguageType> language) {
    s_languageOverride = language;
}

std::optional<LanguageType> Application::languageFromLocale(std::string_view locale) {
    const std::string part = languagePart(locale);
    for (const LanguageEntry& entry : kLanguages) {
        if (part == entry.code) return entry.language;
    }
    return std::nullopt;
}

const char* Application::languageCode(LanguageType language) {
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.language == language) return entry.code;
    }
    // Reached for a value without a table entry, such as an out-of-range number cast to the enum.
    return "en";
}

}  // namespace engine
