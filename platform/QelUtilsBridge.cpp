/*
 * Turns calls from the program into requests to the host platform. A request is a code from
 * BridgeAction with one text, and where several arguments have to travel they share that text,
 * joined by "|". NativeBridge carries the requests in one of three ways: with no answer, with a
 * string as the return value, or with a callback. Titled message functions merge title and text
 * and hand over to their untitled versions. Saving to the album takes several steps: ask for the
 * folder, find a free name, write the last picture, then tell the host.
 */
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"
#include "platform/QelUtils.h"

namespace {

// The parts joined by "|".
std::string joinParts(std::initializer_list<std::string> parts) {
    // Empty parts keep their place, so the receiver can count fields: {"a", "", "b"} gives "a||b".
    // Parts are not escaped, so a "|" inside one reads as a further separator.
    std::string joined;
    // A flag is used rather than a test for joined being empty, since an empty first part must
    // still be followed by its separator: {"", "b"} gives "|b".
    bool first = true;
    for (const std::string& part : parts) {
        if (!first) joined += "|";
        joined += part;
        first = false;
    }
    return joined;
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

void QelUtils::callaction_void(int code, const std::string& text) {
    NativeBridge::callaction_void(code, text);
}

std::string QelUtils::callaction_retstr(int code, const std::string& text) {
    return NativeBridge::callaction_retstr(code, text);
}

void QelUtils::callaction_void_callback(int kind, int value, const std::string& text,
                                        BridgeCallback function) {
    NativeBridge::callaction_void_callback(kind, value, text, std::move(function));
}

void QelUtils::clearActionCallback() {
    NativeBridge::clearActionCallback();
}

int QelUtils::getLastActionCallbackType() {
    return NativeBridge::getLastActionCallbackType();
}

void QelUtils::openURL(const std::string& url) {
    callaction_void(BridgeAction::kOpenUrl, url);
}

void QelUtils::sendEMail(const std::string& to, const std::string& subject, const std::string& body,
                         const std::string& attachment) {
    callaction_void(BridgeAction::kSendEmail, joinParts({to, subject, body, attachment}));
}

// Looks at the first character only and is case-sensitive: "Y" and "Yes" count, "yes" does not.
// Null and the empty string both mean no.
bool QelUtils::isYesAnswer(const char* answer) {
    return answer && answer[0] == 'Y';
}

void QelUtils::showMessageYesNo(const std::string& text, int tag, BridgeCallback function) {
    callaction_void_callback(BridgeAction::kMessageYesNo, tag, text, std::move(function));
}

// The title becomes the first field of the text, as in "title|text"; tag and callback pass through
// unchanged.
void QelUtils::showMessageYesNo(const std::string& title, const std::string& text, int tag,
                                BridgeCallback function) {
    showMessageYesNo(joinParts({title, text}), tag, std::move(function));
}

void QelUtils::showMessage(const std::string& text) {
    // No answer is expected here, so the tag is a fixed -1 and there is no callback.
    callaction_void_callback(BridgeAction::kMessage, -1, text, nullptr);
}

void QelUtils::showMessage(const std::string& title, const std::string& text) {
    showMessage(joinParts({title, text}));
}

void QelUtils::showMessage3Button(const std::string& text, int tag, BridgeCallback function) {
    callaction_void_callback(BridgeAction::kMessage3Button, tag, text, std::move(function));
}

// Title and text are always sent, even when empty, while empty button labels are left out along
// with their separator. With "T", "M", "OK", "", "Cancel" the text is "T|M|OK|Cancel", so the
// third label then arrives as the second button.
void QelUtils::showMessage3Button(const std::string& title, const std::string& text,
                                  const std::string& button1, const std::string& button2,
                                  const std::string& button3, int tag, BridgeCallback function) {
    std::string parts = joinParts({title, text});
    for (const std::string* button : {&button1, &button2, &button3}) {
        if (!button->empty()) parts += "|" + *button;
    }
    showMessage3Button(parts, tag, std::move(function));
}

namespace {

// Two photos within one second would share a name: later ones get "_2", "_3" ... so an
// earlier photo is never written over.
std::string uniqueAlbumPath(const std::string& stem, const std::string& extension) {
    // Bounds the search. When the plain name and "_2" to "_99" are all taken the result is empty,
    // which the caller must treat as a failure.
    constexpr int kMostPerSecond = 99;
    for (int n = 1; n <= kMostPerSecond; ++n) {
        std::string path = stem + (n == 1 ? "" : "_" + std::to_string(n)) + extension;
        if (!QelUtils::fileExists(path)) return path;
    }
    return "";
}

}  // namespace

// Returns the path of the written photo, or an empty string when any step fails. It works on the
// picture that the last capture left behind, so a capture has to come first.
std::string QelUtils::saveLastScreenShotToSystemAlbum(const std::string& name, bool jpg,
                                                      bool unblend) {
    std::string path = callaction_retstr(BridgeAction::kAlbumFolder, name);
    // Without a folder the photo would land in the file system's root.
    if (path.empty()) {
        log(__func__, "the host has no album folder");
        return "";
    }
    if (!endWith(path, "/")) path += "/";
    // Slashes are taken out of a copy, because one in the file name would point into another
    // folder: "a/b" becomes "ab". The folder request above uses the name as it was given.
    std::string fileName = name;
    replaceAll(fileName, "/", "");
    path = uniqueAlbumPath(path + fileName + getSystemYMDHMS(), jpg ? ".jpg" : ".png");
    if (path.empty()) {
        log(__func__, "no free file name in the album");
        return "";
    }
    if (!saveLastScreenShot(path, jpg, unblend)) {
        log(__func__, "nothing saved to " + path);
        return "";
    }
    // The host hears of the photo only after the file has been written; the early returns above
    // keep it from being told about a path with nothing behind it.
    callaction_void(BridgeAction::kRegisterMedia, path);
    callaction_void(BridgeAction::kAlbumSaved, "");
    return path;
}

// The text has a fixed order: file, the five flags as "1" or "0", then extra. Flag e stands after
// the callback in the parameter list but is sent directly behind d, as in "file|1|0|0|1|0|extra".
void QelUtils::showARCamera(int value, const std::string& file, bool a, bool b, bool c, bool d,
                            BridgeCallback function, bool e, const std::string& extra) {
    std::string text = file;
    for (bool each : {a, b, c, d, e}) text += std::string("|") + flag(each);
    text += "|" + extra;
    callaction_void_callback(BridgeAction::kArCamera, value, text, std::move(function));
}

// Only the start of the reply is compared, so further text after the "1" does not matter; an empty
// reply gives false.
bool QelUtils::backPressed() {
    return startWith(callaction_retstr(BridgeAction::kBackPressed, ""), "1");
}

std::string QelUtils::getAppVersion() {
    return callaction_retstr(BridgeAction::kAppVersion, "");
}

std::string QelUtils::getTemporaryFolderPath() {
    return callaction_retstr(BridgeAction::kTemporaryFolder, "");
}

void QelUtils::clearAllLocalNotifications() {
    callaction_void(BridgeAction::kClearLocalNotifications, "");
}

void QelUtils::addLocalNotification(const std::string& text, double seconds, bool repeat,
                                    const std::string& extra) {
    char delay[64];
    // The delay is sent as decimal text with six places, so 1.5 becomes "1.500000".
    std::snprintf(delay, sizeof delay, "%f", seconds);
    callaction_void(BridgeAction::kAddLocalNotification,
                    joinParts({text, delay, flag(repeat), extra}));
}

bool QelUtils::isNetworkAvailable() {
    // The whole reply must be "Y"; anything else, an empty reply included, counts as no network.
    return callaction_retstr(BridgeAction::kNetworkAvailable, "") == "Y";
}

bool QelUtils::isWifiNetworkAvailable() {
    return callaction_retstr(BridgeAction::kWifiAvailable, "") == "Y";
}

int QelUtils::getSystemUptime() {
    // atoi gives 0 for an empty or non-numeric reply, so 0 can also mean that no uptime was
    // received.
    return std::atoi(callaction_retstr(BridgeAction::kSystemUptime, "").c_str());
}

std::string QelUtils::getDeviceOSFullname() {
    return callaction_retstr(BridgeAction::kDeviceOsFullName, "");
}

std::string QelUtils::getLocalizedString(const std::string& key) {
    return callaction_retstr(BridgeAction::kLocalizedString, key);
}

void QelUtils::playVibrateEffect() {
    callaction_void(BridgeAction::kVibrate, "");
}

void QelUtils::playUIImpactFeedback(int strength) {
    callaction_void(BridgeAction::kImpactFeedback, std::to_string(strength));
}

std::string QelUtils::getDeviceType() {
    return NativeBridge::callaction_retstr_kept(BridgeAction::kDeviceType);
}

std::string QelUtils::getPlatformStoreName() {
    return NativeBridge::callaction_retstr_kept(BridgeAction::kStoreName);
}

std::string QelUtils::getDrixaChannel() {
    return NativeBridge::callaction_retstr_kept(BridgeAction::kDrixaChannel);
}

int QelUtils::getDeviceOSVersion() {
    return 0;
}

std::string QelUtils::getDeviceOrientation() {
    return "0";
}

std::string QelUtils::getStatusBarOrientation() {
    return "0";
}

std::string QelUtils::getSystemLanguage() {
    return "CN";
}

// A prefix test, so "iPhone5" satisfies both this and isIPhone5, which compares the whole string.
bool QelUtils::isSmallScreen() {
    return startWith(getDeviceType(), "iPhone");
}

bool QelUtils::isIPhone5() {
    return getDeviceType() == "iPhone5";
}
