// The game in a web page. The page (index.html) loads the content into /assets before this
// runs; settings live in the browser's storage.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "app/AppDelegate.h"
#include "engine/2d/FontFileLookup.h"
#include "engine/base/Log.h"
#include "engine/platform/DurableFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "hosts/web/WebBridgeHost.h"
#include "hosts/web/WebPage.h"
#include "hosts/web/WebRunner.h"

namespace {

constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kStorageFolder = "/persistent";
// The fallback font for characters the house font lacks; the house font comes with the content.
constexpr const char* kFallbackFontFolder = "/fonts";

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vantelleStorageLoaded() {
    engine::FileUtils::getInstance()->setWritablePath(std::string(kStorageFolder) + "/");
    engine::DurableFileWriter::setWrittenHandler(
        [](const std::string&) { vantelle_page_save_storage(); });
    // The page lives until it is closed; so does the game.
    static std::unique_ptr<engine::Application> app = std::make_unique<AppDelegate>();
    if (!host::WebRunner::start(*app)) engine::logError("WebMain", "the game could not start");
}

int main() {
    setenv("VANTELLE_ASSETS", kAssetsFolder, 1);
    engine::FontFileLookup::setFolders(
        {kFallbackFontFolder, std::string(kAssetsFolder) + "/fonts"});
    WebBridgeHost::install();
    vantelle_page_open_storage(kStorageFolder);
    return 0;
}
