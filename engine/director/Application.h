#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GLView;

// The device languages the engine can report. The numbers are stored by games: keep them.
enum class LanguageType {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH = 2,
    ITALIAN = 3,
    GERMAN = 4,
    SPANISH = 5,
    DUTCH = 6,
    RUSSIAN = 7,
    KOREAN = 8,
    JAPANESE = 9,
    HUNGARIAN = 10,
    PORTUGUESE = 11,
    ARABIC = 12,
};

// Bits the game asks for when the host creates the GL surface.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game's application object. Exactly one exists; the derived class's construction
// makes it the instance. The host creates it, then calls `run` (real-time hosts) or
// `launch` and drives the frames itself (the headless runner).
class Application {
public:
    using GLViewFactory = std::function<GLView*(const std::string& title)>;

    static Application* getInstance();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- called by the host ----------------------------------------------------------------
    // Sets up the game and runs its first scene; false stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // What the game wants of the GL surface; read before the host creates it.
    virtual GLContextAttrs getGLContextAttrs() const { return {}; }

    // Calls applicationDidFinishLaunching the first time (a log line when it fails); later
    // calls answer the first result.
    bool launch();
    // Launches, then runs frames at the director's interval in real time until the view
    // closes or the director ends. Answers the process exit code.
    int run();

    // --- views -----------------------------------------------------------------------------
    // Hosts register how to make a view, for games that ask for one themselves.
    static void setGLViewFactory(GLViewFactory factory);
    // A view from the host's factory (retain it to keep it), or null without a factory.
    static GLView* createGLView(const std::string& title);

    // --- language --------------------------------------------------------------------------
    // The device language: the override if one is set, then $<prefix>LANGUAGE (`AppIdentity`),
    // then the locale (LC_ALL, LC_MESSAGES, LANG); English when none names a known language.
    LanguageType getCurrentLanguage() const;
    // Two-letter ISO 639-1 code of the current language ("en", "zh", ...).
    std::string getCurrentLanguageCode() const;
    // Pins the language (tests, a settings screen); nullopt goes back to the device's.
    static void setLanguageOverride(std::optional<LanguageType> language);

    // "fr_FR.UTF-8", "zh-Hans", "de" ... to a language; nullopt when not one of ours.
    static std::optional<LanguageType> languageFromLocale(std::string_view locale);
    static const char* languageCode(LanguageType language);

protected:
    Application();

private:
    void waitForNextFrame(std::chrono::steady_clock::time_point& nextFrame) const;

    bool _launched = false;
    bool _launchSucceeded = false;
};

}  // namespace engine
