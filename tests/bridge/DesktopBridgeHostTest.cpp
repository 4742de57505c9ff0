/*
 * Runs the desktop host behind the real bridge, with its outside effects replaced: opened
 * addresses and shown messages go into lists, and files go into a temporary folder. A test picks
 * the reply with answerWith(), calls QelUtils and then looks at the lists. Answers meant for a
 * game callback need a frame before they arrive, whereas opening an address happens within the
 * call. Without a presenter nothing is shown and nothing opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/GameSettings.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "hosts/bridge/DesktopBridgeHost.h"
#include "hosts/bridge/NotificationLog.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"
#include "platform/QelUtils.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class DesktopBridgeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::reset();
        // Set before any request is made, so that the notification log and the temporary folder
        // end up below the test's own folder.
        engine::FileUtils::getInstance()->setWritablePath(folder.path() + "data/");
        host = installDesktopBridgeHost();
        host->setPicturesFolder(folder.path() + "Pictures");
        // Takes the place of the desktop's opener, so no browser or mail program starts, and
        // reports success.
        host->setOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override { NativeBridge::reset(); }

    // A presenter that records each message and answers it with `answer` (the right sum for
    // a grown-up check when `answer` is "sum").
    void answerWith(const std::string& answer) {
        host->setMessagePresenter(
            [this, answer](const DesktopMessage& message, DesktopMessageReply reply) {
                // The message is recorded before the reply, because the reply may act at once, for
                // example by opening an address.
                shown.push_back(message);
                if (message.kind == DesktopMessage::Kind::kGrownUpCheck && answer == "sum") {
                    // The two numbers differ from check to check, so the right answer is worked
                    // out from the message itself.
                    reply(std::to_string(message.left + message.right));
                } else {
                    reply(answer);
                }
            });
    }

    void frame() { harness.step(1.0 / 60.0); }

    EngineHarness harness;
    TemporaryFolder folder;
    std::shared_ptr<DesktopBridgeHost> host;
    std::vector<std::string> opened;
    std::vector<DesktopMessage> shown;
};

TEST_F(DesktopBridgeHostTest, YesNoMessagesAreAnsweredThroughThePresenter) {
    std::vector<std::string> answers;
    QelUtils::showMessageYesNo("Start over", "Are you sure?", 3105, [&](int tag, const char* text) {
        answers.push_back(std::to_string(tag) + ":" + text);
    });
    frame();
    EXPECT_TRUE(answers.empty()) << "nothing answers before the dialog exists";

    answerWith("Yes");
    QelUtils::showMessageYesNo("Start over", "Are you sure?", 3105, [&](int tag, const char* text) {
        answers.push_back(std::to_string(tag) + ":" + text);
    });
    frame();
    // Only the second question was shown and answered. The first, asked while there was no
    // presenter, is not repeated once one is set.
    EXPECT_EQ(answers, std::vector<std::string>{"3105:Yes"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, DesktopMessage::Kind::kYesNo);
    EXPECT_EQ(shown[0].title, "Start over");
    EXPECT_EQ(shown[0].text, "Are you sure?");
}

TEST_F(DesktopBridgeHostTest, ThreeButtonMessagesCarryTheirButtons) {
    answerWith("Later");
    std::string answer;
    QelUtils::showMessage3Button("Rate", "Do you like it?", "Yes", "Later", "Never", 9,
                                 [&](int, const char* text) { answer = text; });
    frame();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Yes", "Later", "Never"}));
    EXPECT_EQ(answer, "Later");
}

TEST_F(DesktopBridgeHostTest, OnlyWebAndMailAddressesOpenAfterTheGrownUpCheck) {
    struct Case {
        const char* address;
        bool opens;
    };
    // The scheme may be in capitals, and the address is passed on as written. Something must
    // follow the scheme, and for web addresses that has to be a host: two or three slashes alone
    // are not enough. Blanks, line breaks, other schemes and text that looks like a program option
    // are refused.
    const Case cases[] = {
        {"https://drixa.games/parents", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/A?b=c", true},
        {"mailto:hello@drixa.games", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://a.org/x y", false},
        {"--help", false},
        {"https://a.org/\n", false},
        {"", false},
        {"mailto:", false},
    };
    // The check is answered correctly for every row, so only the address decides whether something
    // opens.
    answerWith("sum");
    for (const Case& c : cases) {
        opened.clear();
        QelUtils::openURL(c.address);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
        // The second condition guards the index below, since the size check above lets the test go
        // on after a failure.
        if (c.opens && !opened.empty()) {
            EXPECT_EQ(opened[0], c.address);
        }
    }
}

TEST_F(DesktopBridgeHostTest, AWrongSumOrNoDialogOpensNothing) {
    QelUtils::openURL("https://example.org");
    // Too small to be the sum, as the left number alone is at least 12.
    answerWith("7");
    QelUtils::openURL("https://example.org");
    answerWith("");
    QelUtils::openURL("https://example.org");
    EXPECT_TRUE(opened.empty());
    // Three addresses were requested but only two checks shown, because the first request came
    // before there was a presenter.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, DesktopMessage::Kind::kGrownUpCheck);
    EXPECT_GE(shown[0].left, 12);
    EXPECT_LE(shown[0].right, 49);
}

TEST_F(DesktopBridgeHostTest, EmailBecomesAnEncodedMailAddress) {
    answerWith("sum");
    // Everything outside the plain characters is percent-encoded byte by byte: a blank becomes
    // %20, "&" becomes %26, the line break %0A, and the last character its three UTF-8 bytes. An
    // unencoded "&" would end the body early. The attachment path does not appear in the address.
    QelUtils::sendEMail("hello@drixa.games", "Vantelle feedback (Android) V0.1",
                        "Hi & bye?\nZuli 雪", "/tmp/shot.jpg");
    QelUtils::sendEMail("not an address", "S", "B");
    // The "?" would begin the header fields and add a second recipient, so this is refused, as is
    // the text without an "@" above. The list keeps its single entry.
    QelUtils::sendEMail("a@b.c?cc=x@y.z", "S", "B");
    EXPECT_EQ(opened, std::vector<std::string>{
                          "mailto:hello@drixa.games?subject=Vantelle%20feedback%20%28Android%29"
                          "%20V0.1&body=Hi%20%26%20bye%3F%0AZuli%20%E9%9B%AA"});
}

TEST_F(DesktopBridgeHostTest, TheAlbumIsAFolderOfThePicturesFolder) {
    // Asking for the album also creates it, which the directory check below relies on.
    const std::string album = QelUtils::callaction_retstr(BridgeAction::kAlbumFolder, "Vantelle");
    EXPECT_EQ(album, folder.path() + "Pictures/Vantelle");
    EXPECT_TRUE(std::filesystem::is_directory(album));
    // Only a plain folder name is accepted, because the others would name the pictures folder
    // itself, leave it or reach deeper.
    for (const char* refused : {"", "..", ".", "../Desktop", "a/b"}) {
        EXPECT_EQ(QelUtils::callaction_retstr(BridgeAction::kAlbumFolder, refused), "") << refused;
    }
}

TEST_F(DesktopBridgeHostTest, DeviceFactsComeFromTheBuildAndTheDesktop) {
    EXPECT_EQ(QelUtils::getAppVersion(), GameSettings::kVersion);
    EXPECT_EQ(QelUtils::getDeviceType(), "Desktop");
    EXPECT_FALSE(QelUtils::isSmallScreen());
    EXPECT_FALSE(QelUtils::isNetworkAvailable());
    EXPECT_FALSE(QelUtils::isWifiNetworkAvailable());
    EXPECT_FALSE(QelUtils::backPressed());
    EXPECT_GT(QelUtils::getSystemUptime(), 0);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the name begins with "Linux ".
    EXPECT_EQ(QelUtils::getDeviceOSFullname().rfind("Linux ", 0), 0u);
    const std::string temporary = QelUtils::getTemporaryFolderPath();
    // Lies below the writable path chosen in SetUp, and exists as soon as its path has been asked
    // for.
    EXPECT_EQ(temporary, folder.path() + "data/tmp/");
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
}

TEST_F(DesktopBridgeHostTest, NotificationsAreRecordedInTheWritableFolder) {
    // The text contains the "|" that also separates the fields sent over the bridge, and it must
    // still arrive in the log whole.
    QelUtils::addLocalNotification("Zuli|misses you", 86400, false, "sound:notifi.mp3");
    // The line break is logged as a blank, since each record takes one line with tabs between its
    // fields.
    QelUtils::addLocalNotification("Line\nbreak", 60, true, "");
    QelUtils::addLocalNotification("broken", 0, false, "");
    QelUtils::callaction_void(BridgeAction::kAddLocalNotification, "no delay");
    const std::string log = TemporaryFolder::read(NotificationLog::filePath());
    EXPECT_NE(log.find("\tonce\tsound:notifi.mp3\tZuli|misses you\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\trepeat\t\tLine break\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
    QelUtils::clearAllLocalNotifications();
    EXPECT_FALSE(std::filesystem::exists(NotificationLog::filePath()));
}

TEST_F(DesktopBridgeHostTest, AQuitRequestEndsTheGameWhenTheAnswerIsYes) {
    answerWith("No");
    QelUtils::callaction_void(BridgeAction::kQuitRequest, "");
    frame();
    EXPECT_FALSE(harness.director()->isEnding());
    answerWith("Yes");
    QelUtils::callaction_void(BridgeAction::kQuitRequest, "");
    // Checked without running a frame: a "Yes" marks the director as ending within the request
    // itself.
    EXPECT_TRUE(harness.director()->isEnding());
}

TEST_F(DesktopBridgeHostTest, PackagedFoldersAreListedWithTheirSuffix) {
    folder.write("res/pens/01.png", "x");
    folder.write("res/pens/02.png", "x");
    folder.write("res/pens/notes.txt", "x");
    folder.write("res/pens/sub/03.png", "x");
    // "pens" is looked up through the search paths, so the request does not name the full folder.
    engine::FileUtils::getInstance()->setSearchPaths({folder.path() + "res/"});
    // Only files directly in the folder that have the suffix are listed, which leaves out
    // notes.txt and sub/03.png. Each name is followed by "|", the last one too, and a folder that
    // does not exist gives an empty text.
    EXPECT_EQ(QelUtils::callaction_retstr(BridgeAction::kPackagedFolderFiles, "pens|.png"),
              "01.png|02.png|");
    EXPECT_EQ(QelUtils::callaction_retstr(BridgeAction::kPackagedFolderFiles, "none|.png"), "");
}

TEST_F(DesktopBridgeHostTest, PeripheryServicesDoNothing) {
    // Each code is tried both as a plain action and as a question; neither may open an address or
    // show a message, and the question gets an empty answer.
    for (int code : {19, 20, 21, 22, 23, 24, 25, 43, 63, 79, 83, 89, 135}) {
        QelUtils::callaction_void(code, "id|https://example.org");
        EXPECT_EQ(QelUtils::callaction_retstr(code, ""), "") << code;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
