#pragma once

#include <memory>
#include <string>

#include "hosts/bridge/DesktopBridgeHost.h"
#include "platform/NativeBridgeHost.h"

// The bridge host of the browser: the desktop's answers, with the page in place of the
// desktop. Album pictures are offered as downloads, checked links open in a new tab, and
// scratch files stay in memory instead of the browser's storage.
class WebBridgeHost : public NativeBridgeHost {
public:
    static constexpr const char* kAlbumFolder = "/album";
    static constexpr const char* kTemporaryFolder = "/tmp/vantelle/";

    WebBridgeHost();

    static std::shared_ptr<WebBridgeHost> install();

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int kind, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    DesktopBridgeHost& desktop() { return _desktop; }

private:
    static void offerDownload(const std::string& path);

    DesktopBridgeHost _desktop;
};
