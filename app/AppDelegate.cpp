/*
 * Starts the game and carries it through trips to the background. The constructor installs the
 * decrypting reader, the language source of the tables and the notification texts, so launch
 * already works with them. Launch sets up the view and the language, registers the scenes, opens
 * the splash scene and starts the session timer. Going to the background stores a time stamp, and
 * the return compares it with the clock to decide whether the session timer resumes.
 */
#include "app/AppDelegate.h"

#include <string>

#include "app/Common.h"
#include "app/ConfigLanguageSetting.h"
#include "app/GameScenes.h"
#include "app/NotificationTexts.h"
#include "app/ResourceDecryption.h"
#include "app/ScreenScale.h"
#include "app/Splash.h"
#include "config/GameSettings.h"
#include "engine/2d/text/SystemFont.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "platform/NativeBridge.h"
#include "platform/QelUtils.h"

// Visible design units per frame pixel, for each axis. Both stay 1 until setUpView has a view with
// a real frame size.
float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;

namespace {
constexpr const char* kMoreGameEvent = "sornMoreGameEvent";
// Must stay the index of "Chinese" in kLanguages, which turns it into the folder "zh-cn/".
constexpr int kChineseLanguage = 1;
constexpr const char* kHouseFontFamily = "Comfortaa";
}  // namespace

AppDelegate::AppDelegate() {
    // Before anything is read: every file from here on passes the decrypting reader.
    enableResourceDecryption(GameSettings::kResourceKey);
    ConfigLanguageSetting::installAsTableLanguage();
    installNotificationTexts();
}

// The cross-promotion listener belongs to the director's dispatcher and touches nothing of
// this object, so it goes with the director.
AppDelegate::~AppDelegate() = default;

engine::GLContextAttrs AppDelegate::getGLContextAttrs() const {
    return engine::GLContextAttrs{8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    setUpView();
    setUpLanguage();
    // Labels that ask for a system font get the rounded house font.
    engine::SystemFont::setDefaultFamily(kHouseFontFamily);
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);
    // Comes before the first scene runs, because Loading refuses a change to a number that has no
    // loader yet.
    registerGameScenes();
    director->runWithScene(Splash::createScene());
    QelUtils::randomize();
    _sessionTimer.sessionStart();
    Common::loadCommonEffect();
    listenToCrossPromotion();
    return true;
}

void AppDelegate::setUpView() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        if (engine::GLView* view = createGLView(kWindowTitle)) director->setOpenGLView(view);
    }
    engine::GLView* view = director->getOpenGLView();
    // Launch goes on without a view; only the design resolution and the two scale factors are left
    // untouched.
    if (!view) {
        engine::logWarning("AppDelegate", "no GL view; the game runs without drawing");
        return;
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NO_BORDER);
    engine::Size visible = director->getVisibleSize();
    engine::Size frame = view->getFrameSize();
    // Keeps a zero frame size out of the divisions. A visible width of 768 on a frame 1536 wide
    // gives 0.5.
    if (frame.width > 0 && frame.height > 0) {
        TO_SCALE_WIDTH = visible.width / frame.width;
        TO_SCALE_HEIGHT = visible.height / frame.height;
    }
}

void AppDelegate::setUpLanguage() {
    ConfigLanguageSetting* language = ConfigLanguageSetting::instance();
    // The game runs in Chinese whatever was stored or the device says.
    language->setCurLanguage(kChineseLanguage);
    std::string folder = ConfigLanguageSetting::calcLanguageFolder(language->getCurLanguage());
    if (!folder.empty()) engine::FileUtils::getInstance()->addSearchPath(folder, true);
}

void AppDelegate::listenToCrossPromotion() {
    // Three texts have a sound of their own; any other text is silent.
    auto onEvent = [](engine::EventCustom* event) {
        std::string text = NativeBridge::eventText(event);
        if (text == "show")
            Common::sound.play("Common:popup");
        else if (text == "close")
            Common::sound.play("Common:close");
        else if (text == "selected")
            Common::sound.play("Common:button");
    };
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(kMoreGameEvent,
                                                                                  onEvent);
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    QelUtils::pauseSound3x();
    _backgroundTime = QelUtils::millisecond();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    QelUtils::resumeSound();
    int64_t elapsed = QelUtils::millisecond() - _backgroundTime;
    // In whole milliseconds this means at least kNewSessionMillis: 89999 is only logged, 90000
    // resumes the session timer.
    if (elapsed > kNewSessionMillis - 1) {
        _sessionTimer.sessionResume();
    } else {
        QelUtils::log("applicationWillEnterForeground",
                      "session resume less than:" + std::to_string(kNewSessionMillis));
    }
}
