// The game program. Options are described by `vantelle --help`.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/base/AppIdentity.h"
#include "engine/base/Log.h"
#include "hosts/bridge/DesktopBridgeHost.h"
#include "hosts/common/DemoApplication.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/DesktopRunner.h"
#include "hosts/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
    // Settings and saved pictures live in the product's own folder; its variables start so.
    engine::AppIdentity::set("vantelle", "VANTELLE_");
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<host::HostOptions> options = host::HostOptions::parse(args, &error);
    if (!options) {
        std::cerr << "vantelle: " << error << "\n" << host::HostOptions::usage("vantelle");
        return host::HostOptions::USAGE_EXIT_CODE;
    }
    if (options->help) {
        std::cout << host::HostOptions::usage("vantelle");
        return 0;
    }
    engine::Log::setDebugEnabled(options->debugLog);
    // The desktop answers the game's platform requests itself (album, links, messages).
    std::shared_ptr<DesktopBridgeHost> bridge = installDesktopBridgeHost();
    if (options->headless) {
        // Tours and tests run unattended: nothing is handed to the desktop's browser or mail.
        bridge->setOpener([](const std::string& address) {
            engine::logDebug("vantelle", "headless: not opening %s", address.c_str());
            return true;
        });
    }
    std::unique_ptr<engine::Application> app;
    if (options->demo) {
        app = std::make_unique<host::DemoApplication>();
    } else {
        app = std::make_unique<AppDelegate>();
    }
    return options->headless ? host::HeadlessRunner::run(*options, *app)
                             : host::DesktopRunner::run(*options, *app);
}
