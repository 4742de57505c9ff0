#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/bridge/DesktopMessage.h"
#include "hosts/bridge/GrownUpGate.h"
#include "platform/NativeBridgeHost.h"

// The bridge host of the desktop programs: it serves the actions itself. Messages are
// answered through the game's dialogs (the presenter); links and e-mail go to the desktop
// only as http(s) or mailto addresses and after a grown-up check; periphery services
// (advertising, analytics, rating, cross-promotion) do nothing and collect nothing; nothing is
// ever sent over a network.
class DesktopBridgeHost : public NativeBridgeHost {
public:
    // Hands a checked address to the desktop; answers whether it was started.
    using Opener = std::function<bool(const std::string& address)>;

    static constexpr const char* kDeviceType = "Desktop";

    DesktopBridgeHost();

    // Installs a new desktop host as the game's bridge host and answers it.
    static std::shared_ptr<DesktopBridgeHost> install();

    // Until one is set, messages stay unanswered and nothing leaves the game.
    void setMessagePresenter(DesktopMessagePresenter presenter);
    // The default starts xdg-open.
    void setOpener(Opener opener);
    // The default is DesktopFolders::picturesFolder(), asked when first needed.
    void setPicturesFolder(const std::string& folder);

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int kind, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

private:
    void present(DesktopMessage message, int value, int kind);
    void presentNotice(const std::string& text);
    void askToQuit();
    void openChecked(const std::string& address);
    void sendEmail(const std::string& request);
    std::string albumFolder(const std::string& album);
    void deleteAlbumPhoto(int value, const std::string& request);
    static std::string packagedFolderFiles(const std::string& request);
    static std::string systemUptime();
    static std::string osFullName();

    DesktopMessagePresenter _presenter;
    Opener _opener;
    std::string _picturesFolder;
    GrownUpGate _gate;
};

// The one-line start-up call of the desktop and headless programs.
inline std::shared_ptr<DesktopBridgeHost> installDesktopBridgeHost() {
    return DesktopBridgeHost::install();
}
