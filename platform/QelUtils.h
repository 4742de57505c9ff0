#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class FiniteTimeAction;
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Texture2D;
class TransitionScene;
}  // namespace engine

// One node of a Bezier path: where it is and its two handles.
struct QelBezierNode {
    engine::Vec2 position;
    engine::Vec2 handleIn;
    engine::Vec2 handleOut;
};

// Which screen edge a design-to-screen conversion is measured from.
enum class QelAlignment { kNone = 0, kFromScreenEdge = 1, kAwayFromScreenEdge = 2 };

// The toolkit's static utility operations: texts and file names, geometry, time, random
// numbers, delayed execution and click debouncing; the sound-effect registry, background
// music, mute switches and volume fades. Main thread only.
class QelUtils {
public:
    using FadeDone = std::function<void()>;

    // --- texts ---------------------------------------------------------------------------
    // Appends the pieces between occurrences of `delimiter`; runs of delimiters and a
    // trailing one give no empty pieces, a leading one gives an empty first piece.
    static void split(const std::string& text, const std::string& delimiter,
                      std::vector<std::string>& out);
    static void split(const char* text, const char* delimiter, std::vector<std::string>& out);
    // Replaces the first occurrence; answers whether there was one.
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    static std::string replace(const char* text, const std::string& from, const std::string& to);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    static void stringAddInt(std::string& text, int value, int width);
    static std::string stringAddInt(const std::string& prefix, int value, int width);
    static bool startWith(const std::string& text, const std::string& prefix);
    static bool endWith(const std::string& text, const std::string& suffix);
    static bool equals(const std::string& text, const std::string& other);
    // "{x,y}"; without a comma x and y stay as they are.
    static void parsePositionCString(const char* text, float& x, float& y);
    static engine::Vec2 parsePositionString(const std::string& text);
    // "r|g|b"; black with fewer than two "|".
    static engine::Color3B parseColorString(const std::string& text);
    static void parseIntString(const std::string& text, std::vector<int>& out);

    // --- file names and files ----------------------------------------------------------
    static std::string createFileName(const std::string& prefix, int number, int width,
                                      const std::string& suffix = ".png");
    static std::string createFileNameSuffix(const std::string& prefix, int a, int b, int width);
    // `count` texts in buffers of 100 characters; free with deleteFileList.
    static char** createFileList(const std::string& prefix, int count, int start, int width);
    static void deleteFileList(char** list, int count);
    static bool fileExists(const std::string& path);
    static std::string getWritableFolderPath(const std::string& sub = "");
    static std::string getCachesFolderPath(const std::string& sub = "");
    static bool deleteFile(const std::string& path);
    static bool copyFile(const std::string& from, const std::string& to);
    static std::string removeFileSuffix(const std::string& path, const std::string& marker);
    static std::string addFileSuffix(const std::string& path, const std::string& marker,
                                     const std::string& text);
    static std::string addFileSuffix(const std::string& path, const std::string& marker,
                                     int number);
    static std::string getFilePath(const std::string& path);
    static std::string getFileName(const std::string& path);
    // The number a file is named with ("/003.png" gives 3); -1 without "/" or ".".
    static int getFileNameNo(const std::string& path);
    // Files of a device folder ending in `suffix`; order 1 ascending, 2 reversed.
    static void getFolderFiles(const std::string& folder, std::vector<std::string>& out,
                               const std::string& suffix, int order);

    // --- geometry ------------------------------------------------------------------------
    static float twoPointRadian(const engine::Vec2& a, const engine::Vec2& b);
    // Direction of b -> a, counter-clockwise from +x, in [0, 2pi).
    static float twoPointRadianNormal(const engine::Vec2& a, const engine::Vec2& b);
    static float twoPointDegreeNormal(const engine::Vec2& a, const engine::Vec2& b);
    static float radianToDegree(float radians);
    static float degreeToRadian(float degrees);
    // The smaller angle between two directions, 0 to 180 degrees.
    static float subDegree(float a, float b);
    static float design2RuntimeX(float x, QelAlignment alignment = QelAlignment::kNone);
    static float design2RuntimeY(float y, QelAlignment alignment = QelAlignment::kNone);
    static float design2RuntimeW(float w);
    static float design2RuntimeH(float h);
    static float runtime2DesignW(float w);
    static float runtime2DesignH(float h);
    static void zoomRect(engine::Rect& rect, float factor);
    static engine::Rect calculateAABBInWorld(const engine::Node* node);
    static void combineAABBInWorld(engine::Rect& rect, const engine::Node* node);
    static engine::Rect combineAABBInWorld(std::initializer_list<const engine::Node*> nodes);
    static engine::Vec2 getNodeToWorldScale(const engine::Node* node);
    static float getNodeToWorldRotation(const engine::Node* node);
    static engine::Vec2 getNodeToWorldRotationXY(const engine::Node* node);
    // Points about `spacing` apart along the cubic Bezier p0..p3 (t = 1 not included).
    static void getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0,
                               const engine::Vec2& p1, const engine::Vec2& p2,
                               const engine::Vec2& p3, float spacing, int samples);

    // --- scene graph -----------------------------------------------------------------------
    static engine::Node* findChildByTag(engine::Node* node, int tag);
    static engine::Node* findChildByNameStartWith(engine::Node* node, const std::string& prefix);
    static void setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
    static void setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor);
    static bool isVisibleInParent(const engine::Node* node);

    static void showScene(engine::Scene* scene, float seconds);
    static void showScene(engine::TransitionScene* transition);

    // --- particles and Bezier paths ------------------------------------------------------
    // The content rectangle (in its own space) of an interactive node, nothing for any other
    // node. The toolkit sits above this library, so it hands the answer down as a hook.
    using ContentRectHook = std::function<std::optional<engine::Rect>(engine::Node*)>;
    static void setContentRectHook(ContentRectHook hook);
    static engine::ParticleSystemQuad* playParticle(const std::string& file, engine::Node* parent,
                                                    int zOrder, bool autoRemove, bool centre,
                                                    const engine::Vec2& position,
                                                    float scale = 1.0f, float rotation = 0.0f);
    // Each curve of the file as its nodes.
    static std::vector<std::vector<QelBezierNode>> preReadBezierPlist(const std::string& file);
    // Each curve as points about `spacing` apart, ending at its last node.
    static std::vector<std::vector<engine::Vec2>> readBezierPonitsFromPlist(const std::string& file,
                                                                            float spacing,
                                                                            int samples);
    // Each curve as a placement at its first node and one Bezier move per later node
    // (autoreleased; retain what you keep).
    static std::vector<std::vector<engine::FiniteTimeAction*>> readBezierActionPlist(
        const std::string& file, float seconds, bool closed);

    // --- screen capture ------------------------------------------------------------------
    static constexpr const char* kLastScreenShotKey = "_K_Qel_SC";
    // Draws `node` into a picture of `rect` (empty: the visible design area), in design
    // units or, with `frameSize`, in screen pixels; keeps it as the last screenshot.
    static engine::Texture2D* captureScreen(engine::Node* node, engine::Rect rect, bool frameSize);
    static engine::Texture2D* captureScreen(engine::Node* node, bool frameSize);
    static engine::Texture2D* captureScreenFromRender(engine::RenderTexture* renderTexture);
    static engine::Texture2D* captureScreenFromFile(const std::string& path);
    static engine::Texture2D* getLastScreenShotTexture();
    static engine::Image* getLastScreenShotImage();
    static void releaseLastScreenShot();
    // Saves the last picture (un-premultiplying first when `unblend`); false without one.
    static bool saveLastScreenShot(const std::string& path, bool toRGB, bool unblend);
    // Saves into the host's temporary folder as "screenshot.jpg" (no alpha) or ".png";
    // answers the path, or "" on failure.
    static std::string saveLastScreenShot(bool jpg, bool unblend);

    static engine::Image* last_screenshot_image;
    static std::string last_screenshot_fromfilename;
    static bool s_isCaptureScreen;
    static bool s_isCaptureScreenFrameSize;
    static engine::Vec2 s_isCaptureScreenOffset;

    // --- debouncing ----------------------------------------------------------------------
    // True the first time for a key, then only when more than `milliseconds` have passed
    // since the last accepted call.
    static bool canClick(const std::string& key, int64_t milliseconds);
    static std::map<std::string, int64_t> s_canClickLastTimeMap;

    // --- time, random numbers, delayed execution ----------------------------------------
    // Milliseconds of the engine clock (manual in tests).
    static int64_t millisecond();
    // Local time as "%Y%m%d%H%M%S" / "%Y%m%d".
    static std::string getSystemYMDHMS();
    static std::string getSystemYMD();
    // Seeds the 48-bit generator from the current time in seconds.
    static void randomize();
    // lrand48() % n; 0 when n is 0.
    static long randomInt(long n);
    // Runs `function` once after `seconds` on the engine scheduler; cannot be cancelled.
    static void delayExecute(float seconds, const std::function<void(float)>& function);

    // --- effect registry -----------------------------------------------------------------
    // The text between the last "/" and the last ".".
    static std::string getEffectKeyByFileName(const std::string& path);
    static void addEffect(const std::string& key, const std::string& path);
    static void addEffect(const std::string& path);
    static void addEffectOnce(const std::string& path);
    static int getEffectIndexByKey(const std::string& key);
    static std::string getEffectFileNameByKey(const std::string& key);
    static int playEffect(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1.0f);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1.0f);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    static void resumeEffect(int id);
    // Every sound but the background track.
    static void stopAllEffect();
    static void pauseAllEffect();
    static void resumeAllEffect();
    static void stopAllEffectExcept(const std::vector<int>& ids);
    static void stopAllEffectExcept(std::initializer_list<int> ids);
    static bool isEffectPlaying(int id);
    static bool isEffectPaused(int id);
    static bool isEffectPlayingOrPaused(int id);
    static void releaseEffect(const std::string& path);
    static void releaseEffectByKey(const std::string& key);
    static void clearAllEffectExcept(const std::vector<std::string>& paths);
    static void clearAllEffectExcept(std::initializer_list<std::string> paths);
    static void clearEffect();
    static void clearAllEffect();

    // Fades a sound's volume to `target` over `seconds`, starting after `delay`; answers the
    // fade's schedule key.
    static std::string setEffectVolumeFadeTo(int id, float seconds, float target, float delay = 0,
                                             bool stopAtEnd = false, FadeDone done = {});
    static std::string stopEffectFadeOut(int id, float seconds, float delay = 0,
                                         FadeDone done = {});
    static void breakEffectVolumeFade(const std::string& scheduleKey);

    // --- background music and switches ---------------------------------------------------
    static int playBackgroundMusic(const std::string& path, float volume = 1.0f);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static int getBackgroundMusicId();

    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    // Pause and resume everything (the application going to the background and back).
    static void pauseSound3x();
    static void resumeSound();
    // Silences every sound / gives them their volume back (asked by the host).
    static void pauseGameSound();
    static void resumeGameSound();

    // Forgets the registry, the track and the cached switches (tests).
    static void resetSoundState();

    // --- native bridge ---
    // Host actions (NativeBridge) in the text formats the host expects. Bridge callbacks run
    // on the main thread; a newer action with a callback replaces the waiting function.
    using BridgeCallback = std::function<void(int value, const char* text)>;

    static void callaction_void(int code, const std::string& text);
    static std::string callaction_retstr(int code, const std::string& text);
    static void callaction_void_callback(int kind, int value, const std::string& text,
                                         BridgeCallback function);
    static void clearActionCallback();
    static int getLastActionCallbackType();

    static void openURL(const std::string& url);
    static void sendEMail(const std::string& to, const std::string& subject,
                          const std::string& body, const std::string& attachment = "");
    // The function receives the tag and the answer; an answer beginning with "Y" means yes.
    static bool isYesAnswer(const char* answer);
    static void showMessageYesNo(const std::string& text, int tag, BridgeCallback function);
    static void showMessageYesNo(const std::string& title, const std::string& text, int tag,
                                 BridgeCallback function);
    static void showMessage(const std::string& text);
    static void showMessage(const std::string& title, const std::string& text);
    static void showMessage3Button(const std::string& text, int tag, BridgeCallback function);
    // Empty buttons are left out.
    static void showMessage3Button(const std::string& title, const std::string& text,
                                   const std::string& button1, const std::string& button2,
                                   const std::string& button3, int tag, BridgeCallback function);
    // Saves the last screenshot into the host's album folder as the name without "/", the
    // local time (14 digits) and ".jpg" or ".png"; answers the path, or "" when nothing
    // could be saved (then the host is told nothing).
    static std::string saveLastScreenShotToSystemAlbum(const std::string& name, bool jpg,
                                                       bool unblend);
    static void showARCamera(int value, const std::string& file, bool a, bool b, bool c, bool d,
                             BridgeCallback function, bool e, const std::string& extra = "");
    // True when the host took the back key itself.
    static bool backPressed();
    static std::string getAppVersion();
    static std::string getTemporaryFolderPath();
    static void clearAllLocalNotifications();
    static void addLocalNotification(const std::string& text, double seconds, bool repeat,
                                     const std::string& extra);
    static bool isNetworkAvailable();
    static bool isWifiNetworkAvailable();
    static int getSystemUptime();
    static std::string getDeviceOSFullname();
    static std::string getLocalizedString(const std::string& key);
    static void playVibrateEffect();
    static void playUIImpactFeedback(int strength);
    // Asked once and kept.
    static std::string getDeviceType();
    static std::string getPlatformStoreName();
    static std::string getDrixaChannel();
    // Answered without asking the host.
    static int getDeviceOSVersion();
    static std::string getDeviceOrientation();
    static std::string getStatusBarOrientation();
    static std::string getSystemLanguage();
    static bool isSmallScreen();
    static bool isIPhone5();

    // --- log -------------------------------------------------------------------------------
    // Debug line "QelUtils: <function>: <message>".
    static void log(const char* function, const std::string& message);
};
