// The game in a web page. The page (index.html) loads the content into /assets before this
// runs and passes its query as options ("?mute&demo" is --mute --demo); settings live in the
// browser's storage.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/2d/FontFileLookup.h"
#include "engine/base/Log.h"
#include "engine/platform/DurableFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "hosts/common/DemoApplication.h"
#include "hosts/common/HostOptions.h"
#include "hosts/web/WebBridgeHost.h"
#include "hosts/web/WebPage.h"
#include "hosts/web/WebRunner.h"

namespace {

constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kStorageFolder = "/persistent";
// The fallback font for characters the house font lacks; the house font comes with the content.
constexpr const char* kFallbackFontFolder = "/fonts";

host::HostOptions& pageOptions() {
    static host::HostOptions options;
    return options;
}

// Options without meaning in a page (--headless, --size) change nothing; unknown ones are
// reported and the page runs with none.
host::HostOptions readPageOptions(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<host::HostOptions> options = host::HostOptions::parse(args, &error);
    if (!options) {
        engine::logWarning("WebMain", "page options ignored: %s", error.c_str());
        return {};
    }
    return *options;
}

std::unique_ptr<engine::Application> createApplication() {
    if (pageOptions().demo) return std::make_unique<host::DemoApplication>();
    return std::make_unique<AppDelegate>();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vantelleStorageLoaded() {
    engine::FileUtils::getInstance()->setWritablePath(std::string(kStorageFolder) + "/");
    engine::DurableFileWriter::setWrittenHandler(
        [](const std::string&) { vantelle_page_save_storage(); });
    // The page lives until it is closed; so does the game.
    static std::unique_ptr<engine::Application> app = createApplication();
    if (!host::WebRunner::start(*app, pageOptions().mute))
        engine::logError("WebMain", "the game could not start");
}

int main(int argc, char** argv) {
    pageOptions() = readPageOptions(argc, argv);
    engine::Log::setDebugEnabled(pageOptions().debugLog);
    setenv("VANTELLE_ASSETS", kAssetsFolder, 1);
    engine::FontFileLookup::setFolders(
        {kFallbackFontFolder, std::string(kAssetsFolder) + "/fonts"});
    WebBridgeHost::install();
    vantelle_page_open_storage(kStorageFolder);
    return 0;
}
