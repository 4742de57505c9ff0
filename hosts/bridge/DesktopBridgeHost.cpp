/*
 * Serves the game's numbered actions on the desktop by switching on the code and passing the
 * request text to a helper. Requests are pieces joined by "|", which splitBars takes apart.
 * Questions go to the presenter, and their answers return later through NativeBridge::cppcallback
 * with the value and kind of the request. Opening an address and deleting a photo are first
 * validated here, then handed to the grown-up gate as a closure holding copies of what it needs.
 * Without a presenter, messages are dropped, so install sets one before it registers the host.
 */
#include "hosts/bridge/DesktopBridgeHost.h"

#include <sys/utsname.h>

#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "config/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "hosts/bridge/ChildProcess.h"
#include "hosts/bridge/DesktopFolders.h"
#include "hosts/bridge/DesktopLinks.h"
#include "hosts/bridge/DesktopMessageDialog.h"
#include "hosts/bridge/NotificationLog.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"

namespace {

constexpr const char* kTag = "DesktopBridgeHost";

// Every piece between "|", empty ones included.
std::vector<std::string> splitBars(const std::string& text) {
    // The result has at least one element, so callers may read parts[0] unchecked: "" gives one
    // empty piece and "a||b" gives "a", "" and "b".
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// "title|text" or "text".
DesktopMessage messageFrom(const std::string& request, DesktopMessage::Kind kind) {
    DesktopMessage message;
    message.kind = kind;
    std::vector<std::string> parts = splitBars(request);
    // Without a bar the whole request is the text and the title stays empty.
    if (parts.size() == 1) {
        message.text = parts[0];
        return message;
    }
    message.title = parts[0];
    message.text = parts[1];
    // Pieces after the second become buttons: "Save|Keep it?|Yes|No|Later" yields three. With two
    // pieces the list stays empty and the dialog picks its default.
    message.buttons.assign(parts.begin() + 2, parts.end());
    return message;
}

// True means that xdg-open was launched, not that a page or mail window appeared, because
// spawnDetached does not follow the program.
bool openWithDesktop(const std::string& address) {
    return ChildProcess::spawnDetached({"xdg-open", address});
}

}  // namespace

DesktopBridgeHost::DesktopBridgeHost() : _opener(openWithDesktop) {}

std::shared_ptr<DesktopBridgeHost> DesktopBridgeHost::install() {
    // The caller and the bridge share ownership, so the caller can still change the opener or the
    // folder afterwards.
    auto host = std::make_shared<DesktopBridgeHost>();
    host->setMessagePresenter(DesktopMessageDialog::presenter());
    NativeBridge::setHost(host);
    return host;
}

void DesktopBridgeHost::setMessagePresenter(DesktopMessagePresenter presenter) {
    _presenter = std::move(presenter);
}

void DesktopBridgeHost::setOpener(Opener opener) {
    _opener = std::move(opener);
}

// An empty folder brings back the default, which albumFolder looks up on its next use.
void DesktopBridgeHost::setPicturesFolder(const std::string& folder) {
    _picturesFolder = folder;
}

void DesktopBridgeHost::actionVoid(int code, const std::string& text) {
    switch (code) {
        case BridgeAction::kOpenUrl:
            openChecked(text);
            return;
        case BridgeAction::kSendEmail:
            sendEmail(text);
            return;
        case BridgeAction::kQuitRequest:
            askToQuit();
            return;
        case BridgeAction::kClearLocalNotifications:
            NotificationLog::clear();
            return;
        case BridgeAction::kAddLocalNotification:
            NotificationLog::add(text);
            return;
        default:
            // The first scene, media registration, haptics and every periphery service.
            engine::logDebug(kTag, "action %d needs nothing on the desktop", code);
    }
}

void DesktopBridgeHost::actionVoidCallback(int kind, int value, const std::string& text) {
    switch (kind) {
        case BridgeAction::kMessageYesNo: {
            DesktopMessage message = messageFrom(text, DesktopMessage::Kind::kYesNo);
            // Buttons named in the request are replaced, so the game gets an answer that begins
            // with "Y" or "N".
            message.buttons = {"Yes", "No"};
            present(std::move(message), value, kind);
            return;
        }
        case BridgeAction::kMessage3Button:
            present(messageFrom(text, DesktopMessage::Kind::kThreeButton), value, kind);
            return;
        case BridgeAction::kMessage:
            presentNotice(text);
            return;
        case BridgeAction::kDeleteAlbumPhoto:
            deleteAlbumPhoto(value, text);
            return;
        default:
            // The camera of the show scene does not exist on the desktop: no answer comes.
            engine::logDebug(kTag, "action %d is not available on the desktop", kind);
    }
}

std::string DesktopBridgeHost::actionRetString(int code, const std::string& text) {
    switch (code) {
        case BridgeAction::kAlbumFolder:
            return albumFolder(text);
        case BridgeAction::kAppVersion:
            return GameSettings::kVersion;
        case BridgeAction::kPackagedFolderFiles:
            return packagedFolderFiles(text);
        case BridgeAction::kBackPressed:
            return "0";
        case BridgeAction::kDeviceType:
            return kDeviceType;
        case BridgeAction::kTemporaryFolder:
            return DesktopFolders::temporaryFolder();
        case BridgeAction::kNetworkAvailable:
        case BridgeAction::kWifiAvailable:
            // The game has no network code; nothing should count on one.
            return "N";
        case BridgeAction::kSystemUptime:
            return systemUptime();
        case BridgeAction::kDeviceOsFullName:
            return osFullName();
        default:
            // No store channel, no localised host texts, no periphery answers.
            return "";
    }
}

void DesktopBridgeHost::present(DesktopMessage message, int value, int kind) {
    if (!_presenter) {
        engine::logDebug(kTag, "no dialog yet: \"%s\" stays unanswered", message.text.c_str());
        return;
    }
    // The reply captures two numbers and no pointer to the host, so it may arrive long after this
    // call, even when the host has been replaced. The value and kind let the game match the answer
    // to its question.
    _presenter(message, [value, kind](const std::string& answer) {
        NativeBridge::cppcallback(value, answer, kind);
    });
}

void DesktopBridgeHost::presentNotice(const std::string& text) {
    if (!_presenter) return;
    // A notice needs no answer, so the reply does nothing; it is still passed because the
    // presenter expects one.
    _presenter(messageFrom(text, DesktopMessage::Kind::kNotice), [](const std::string&) {});
}

void DesktopBridgeHost::askToQuit() {
    DesktopMessage message;
    message.kind = DesktopMessage::Kind::kYesNo;
    message.text = "Do you want to leave the game?";
    message.buttons = {"Yes", "No"};
    if (!_presenter) return;
    _presenter(message, [](const std::string& answer) {
        // Any answer but yes leaves the game running and sends nothing back. Quitting is left to
        // the game, which is told through the same callback as other answers.
        if (answer.starts_with("Y")) NativeBridge::cppcallback(0, "", BridgeAction::kQuitKind);
    });
}

void DesktopBridgeHost::openChecked(const std::string& address) {
    // The address is checked before the gate, so nobody is asked a question for a link that would
    // be refused anyway.
    if (!DesktopLinks::isAllowed(address)) {
        engine::logWarning(kTag, "only http(s) and mailto addresses may be opened");
        return;
    }
    // The opener is copied into the closure: a later setOpener does not affect a request that is
    // already waiting, and the closure does not depend on this object.
    _gate.check(_presenter, "Open a web page or e-mail", [opener = _opener, address] {
        if (!opener(address)) engine::logWarning(kTag, "the desktop could not open the address");
    });
}

void DesktopBridgeHost::sendEmail(const std::string& request) {
    std::vector<std::string> parts = splitBars(request);
    parts.resize(4);
    if (!parts[3].empty()) {
        engine::logDebug(kTag, "a mail link cannot carry the attachment %s", parts[3].c_str());
    }
    const std::string address = DesktopLinks::mailto(parts[0], parts[1], parts[2]);
    // mailto answers "" for a recipient that is not shaped like an address. The attachment above
    // is merely logged and does not stop the mail.
    if (address.empty()) {
        engine::logWarning(kTag, "e-mail without a valid address not sent");
        return;
    }
    // The finished link takes the same path as a web address, including the scheme check and the
    // gate.
    openChecked(address);
}

void DesktopBridgeHost::deleteAlbumPhoto(int value, const std::string& request) {
    // The request is "album|file name"; with no second piece the name is empty and the request is
    // refused below.
    const std::vector<std::string> parts = splitBars(request);
    const std::string name = parts.size() > 1 ? parts[1] : "";
    // Only a picture directly inside the album: no folder part, nothing hidden.
    const bool plain = !name.empty() && name.front() != '.' &&
                       name.find('/') == std::string::npos &&
                       (name.ends_with(".png") || name.ends_with(".jpg"));
    // The album name is looked at once the file name has passed, because albumFolder creates a
    // missing folder. Both kinds of refusal end up as an empty folder.
    const std::string folder = plain ? albumFolder(parts[0]) : "";
    if (folder.empty()) {
        engine::logWarning(kTag, "not an album photo: %s", request.c_str());
        return;
    }
    const std::string path = folder + "/" + name;
    _gate.check(_presenter, "Delete a photo", [value, path] {
        std::error_code error;
        // The overload with an error code does not throw on a file system error. It also answers
        // false when the file was already gone, so the game then receives "N".
        const bool deleted = std::filesystem::remove(path, error);
        if (!deleted) engine::logWarning(kTag, "the photo %s was not deleted", path.c_str());
        NativeBridge::cppcallback(value, deleted ? "Y" : "N", BridgeAction::kDeleteAlbumPhoto);
    });
}

std::string DesktopBridgeHost::albumFolder(const std::string& album) {
    // The default is looked up once and kept, since finding it runs another program and waits for
    // it.
    if (_picturesFolder.empty()) _picturesFolder = DesktopFolders::picturesFolder();
    return DesktopFolders::albumFolder(_picturesFolder, album);
}

std::string DesktopBridgeHost::packagedFolderFiles(const std::string& request) {
    const std::vector<std::string> parts = splitBars(request);
    const std::string& folder = parts[0];
    // Without a suffix this is "", which every path ends with, so all files of the folder are
    // listed.
    const std::string suffix = parts.size() > 1 ? parts[1] : "";
    // Resource folders only: nothing above the search paths.
    if (folder.empty() || folder.find("..") != std::string::npos) return "";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& root : files->getSearchPaths()) {
        // Root and folder are joined without a separator, so a search path has to end with "/".
        if (root.empty() || !files->isDirectoryExist(root + folder)) continue;
        std::string names;
        for (const std::string& path : files->listFilesInDirectory(root + folder)) {
            // Entries ending in "/" are folders and are left out.
            if (path.ends_with("/") || !path.ends_with(suffix)) continue;
            // Each name is followed by a bar, the last one too: two files give "a.png|b.png|".
            names += path.substr(path.rfind('/') + 1) + "|";
        }
        // The first search path that has the folder decides, even if nothing in it matches; later
        // ones are not merged in.
        return names;
    }
    return "";
}

std::string DesktopBridgeHost::systemUptime() {
    // This clock counts whole seconds since boot, time asleep included, and does not jump when the
    // user changes the date.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::to_string(now.tv_sec);
}

std::string DesktopBridgeHost::osFullName() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release;
}
