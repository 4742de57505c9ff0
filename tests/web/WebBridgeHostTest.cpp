/*
 * Runs bridge actions through the web host against fakes of the two page functions, which write
 * what they receive into globals. A test sends an action and then reads g_downloads or g_tabs to
 * learn what reached the page. SetUp empties those records and installs a new host before the test
 * body runs. Link tests also choose how the grown-up question is answered, and step a frame before
 * they look at the tabs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/web/WebBridgeHost.h"
#include "hosts/web/WebPage.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct Download {
    std::string name, type, bytes;
};
std::vector<Download> g_downloads;
std::vector<std::string> g_tabs;
bool g_tabsAllowed = true;

}  // namespace

// The page's side, as the browser would do it.
extern "C" void vantelle_page_download(const char* name, const char* type, const void* bytes,
                                       int size) {
    // The length comes from `size`, so a zero byte does not end the copy.
    g_downloads.push_back({name, type, std::string(static_cast<const char*>(bytes), size)});
}
extern "C" int vantelle_page_open_tab(const char* address) {
    if (!g_tabsAllowed) return 0;
    g_tabs.push_back(address);
    return 1;
}

namespace {

class WebBridgeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::reset();
        // These globals outlive a test, so leftovers from an earlier one would break the counts
        // below.
        g_downloads.clear();
        g_tabs.clear();
        g_tabsAllowed = true;
        host = WebBridgeHost::install();
    }
    void TearDown() override { NativeBridge::reset(); }
    void answerGrownUpChecks(bool rightly) {
        // `rightly` is captured by value because the presenter runs after this helper has
        // returned. For 3 and 4 it replies "7" when right and "8" when wrong.
        host->desktop().setMessagePresenter(
            [rightly](const DesktopMessage& message, DesktopMessageReply reply) {
                reply(std::to_string(message.left + message.right + (rightly ? 0 : 1)));
            });
    }

    EngineHarness harness;
    TemporaryFolder folder;
    std::shared_ptr<WebBridgeHost> host;
};

TEST_F(WebBridgeHostTest, AlbumPicturesAreOfferedAsDownloadsAndLeaveMemory) {
    struct Case {
        const char* file;
        const char* type;
    };
    for (const Case& c : {Case{"look.png", "image/png"}, Case{"photo.jpg", "image/jpeg"}}) {
        // The length is spelled out because a plain literal would stop at the zero: 7 letters, the
        // zero and 5 letters make 13.
        const std::string path = folder.write(c.file, std::string("picture\0bytes", 13));
        host->actionVoid(BridgeAction::kRegisterMedia, path);
        ASSERT_EQ(g_downloads.size(), 1u) << c.file;
        EXPECT_EQ(g_downloads[0].name, c.file);
        EXPECT_EQ(g_downloads[0].type, c.type);
        EXPECT_EQ(g_downloads[0].bytes, std::string("picture\0bytes", 13))
            << "every byte, zeros too";
        EXPECT_FALSE(std::filesystem::exists(path)) << "the download holds the copy";
        // Without this the second picture would be counted as download number 2 and fail the size
        // check.
        g_downloads.clear();
    }
    host->actionVoid(BridgeAction::kRegisterMedia, folder.path() + "never-saved.png");
    EXPECT_TRUE(g_downloads.empty()) << "nothing to offer for a picture that is not there";
}

TEST_F(WebBridgeHostTest, LinksOpenInANewTabOnlyAfterTheGrownUpCheck) {
    host->actionVoid(BridgeAction::kOpenUrl, "https://drixa.games/");
    // No presenter has been set in this test yet, so nobody can answer the question.
    harness.stepFrames(1);
    EXPECT_TRUE(g_tabs.empty()) << "no dialog, no link";

    answerGrownUpChecks(false);
    host->actionVoid(BridgeAction::kOpenUrl, "https://drixa.games/");
    harness.stepFrames(1);
    EXPECT_TRUE(g_tabs.empty()) << "a wrong sum opens nothing";

    answerGrownUpChecks(true);
    // Both addresses get the right sum, so only the address itself can explain why the first is
    // absent from g_tabs.
    host->actionVoid(BridgeAction::kOpenUrl, "javascript:alert(1)");
    host->actionVoid(BridgeAction::kOpenUrl, "https://drixa.games/");
    harness.stepFrames(1);
    EXPECT_EQ(g_tabs, std::vector<std::string>{"https://drixa.games/"});
}

TEST_F(WebBridgeHostTest, AnswersForTheBrowser) {
    EXPECT_EQ(host->actionRetString(BridgeAction::kDeviceType, ""), "Web");
    EXPECT_EQ(host->actionRetString(BridgeAction::kTemporaryFolder, ""),
              WebBridgeHost::kTemporaryFolder);
    EXPECT_TRUE(std::filesystem::is_directory(WebBridgeHost::kTemporaryFolder));
    EXPECT_EQ(host->actionRetString(BridgeAction::kNetworkAvailable, ""), "N")
        << "the desktop's answer";
}

}  // namespace
