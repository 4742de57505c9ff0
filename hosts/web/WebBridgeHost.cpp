/*
 * Answers the game's platform requests in a browser by passing most of them to the desktop host it
 * holds and handling itself those where a page differs. Addresses open in a tab, and a picture
 * registered with the album becomes a download.
 */
#include "hosts/web/WebBridgeHost.h"

#include "engine/base/Log.h"
#include "engine/platform/Data.h"
#include "engine/platform/FileUtils.h"
#include "hosts/web/WebPage.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"

namespace {

constexpr const char* kTag = "WebBridgeHost";

std::string mimeTypeOf(const std::string& path) {
    return path.ends_with(".jpg") || path.ends_with(".jpeg") ? "image/jpeg" : "image/png";
}

}  // namespace

WebBridgeHost::WebBridgeHost() {
    _desktop.setPicturesFolder(kAlbumFolder);
    _desktop.setOpener(
        [](const std::string& address) { return vantelle_page_open_tab(address.c_str()) != 0; });
}

std::shared_ptr<WebBridgeHost> WebBridgeHost::install() {
    auto host = std::make_shared<WebBridgeHost>();
    NativeBridge::setHost(host);
    return host;
}

void WebBridgeHost::actionVoid(int code, const std::string& text) {
    if (code == BridgeAction::kRegisterMedia) {
        offerDownload(text);
        return;
    }
    _desktop.actionVoid(code, text);
}

void WebBridgeHost::actionVoidCallback(int kind, int value, const std::string& text) {
    _desktop.actionVoidCallback(kind, value, text);
}

std::string WebBridgeHost::actionRetString(int code, const std::string& text) {
    if (code == BridgeAction::kTemporaryFolder) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // A folder that cannot be made is reported to the game as an empty string.
        return files->createDirectory(kTemporaryFolder) ? kTemporaryFolder : "";
    }
    if (code == BridgeAction::kDeviceType) return "Web";
    return _desktop.actionRetString(code, text);
}

// The picture was saved into the in-memory album; the player keeps it by downloading it.
void WebBridgeHost::offerDownload(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::Data data = files->getDataFromFile(path);
    // An empty file counts as unreadable: no download is offered and the file stays where it is.
    if (data.empty()) {
        engine::logError(kTag, "the album picture %s cannot be read", path.c_str());
        return;
    }
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name;
    // "album/a.png" gives "a.png".
    const std::string name = path.substr(path.rfind('/') + 1);
    vantelle_page_download(name.c_str(), mimeTypeOf(path).c_str(), data.data(),
                           static_cast<int>(data.size()));
    // The download holds the copy; memory on the page is scarce.
    files->removeFile(path);
}
