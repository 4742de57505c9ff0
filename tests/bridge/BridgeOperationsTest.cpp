/*
 * Checks both directions of the QelUtils calls over the bridge: the method, code, value and text
 * that reach the host, and how the host's answers are read back. A recording host stands behind
 * the bridge, holding canned answers by action code and a list of the calls it received. The later
 * cases also need a GL context and files on disk, because they cover texture purging and saving a
 * screenshot to the album.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using BridgeOperationsTest = BridgeFixture;

// `prefix`, 14 digits, `extension`.
bool isAlbumPhotoPath(const std::string& path, const std::string& prefix,
                      const std::string& extension) {
    // With the total length fixed first, prefix and extension cannot overlap, and exactly 14
    // characters are left between them for the digit check.
    if (path.size() != prefix.size() + 14 + extension.size()) return false;
    if (!path.starts_with(prefix) || !path.ends_with(extension)) return false;
    const std::string digits = path.substr(prefix.size(), 14);
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

TEST_F(BridgeOperationsTest, OperationsSendTheTextsTheHostExpects) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* method;
        int code;
        int value;
        std::string text;
    };
    // Each row gives the call and what the host must receive. Fields are joined with "|", flags
    // are written as 1 or 0, and delays have six decimals, so 90.5 becomes 90.500000. An empty
    // attachment or extra text keeps its place, leaving a final "|", but an empty middle button is
    // left out altogether: A, "", C becomes A|C.
    const Case cases[] = {
        {"url", [] { QelUtils::openURL("https://example.org"); }, "void", 1, 0,
         "https://example.org"},
        {"mail", [] { QelUtils::sendEMail("a@b.c", "Hi", "Body"); }, "void", 2, 0,
         "a@b.c|Hi|Body|"},
        {"mail+file", [] { QelUtils::sendEMail("", "S", "B", "/tmp/p.jpg"); }, "void", 2, 0,
         "|S|B|/tmp/p.jpg"},
        {"message", [] { QelUtils::showMessage("Hello"); }, "callback", 7, -1, "Hello"},
        {"titled message", [] { QelUtils::showMessage("T", "Hello"); }, "callback", 7, -1,
         "T|Hello"},
        {"3 buttons", [] { QelUtils::showMessage3Button("T", "X", "A", "B", "C", 4, nullptr); },
         "callback", 27, 4, "T|X|A|B|C"},
        {"2 buttons", [] { QelUtils::showMessage3Button("T", "X", "A", "", "C", 4, nullptr); },
         "callback", 27, 4, "T|X|A|C"},
        {"camera",
         [] { QelUtils::showARCamera(112, "f.png", true, true, false, true, nullptr, false); },
         "callback", 30, 112, "f.png|1|1|0|1|0|"},
        {"camera+extra",
         [] { QelUtils::showARCamera(5, "f", false, false, false, false, nullptr, true, "x"); },
         "callback", 30, 5, "f|0|0|0|0|1|x"},
        {"notification", [] { QelUtils::addLocalNotification("Come back", 90.5, false, "s"); },
         "void", 50, 0, "Come back|90.500000|0|s"},
        {"repeating", [] { QelUtils::addLocalNotification("Daily", 1, true, ""); }, "void", 50, 0,
         "Daily|1.000000|1|"},
        {"clear notifications", [] { QelUtils::clearAllLocalNotifications(); }, "void", 49, 0, ""},
        {"vibrate", [] { QelUtils::playVibrateEffect(); }, "void", 117, 0, ""},
        {"impact", [] { QelUtils::playUIImpactFeedback(2); }, "void", 133, 0, "2"},
        {"localised", [] { QelUtils::getLocalizedString("key"); }, "retstring", 114, 0, "key"},
    };
    for (const Case& c : cases) {
        // The recording is emptied for each row, so that calls[0] belongs to the operation just
        // sent.
        host->calls.clear();
        c.send();
        // This must stop the test on failure, because the lines below index the first call.
        ASSERT_EQ(host->calls.size(), 1u) << c.name;
        EXPECT_EQ(host->calls[0].method, c.method) << c.name;
        EXPECT_EQ(host->calls[0].code, c.code) << c.name;
        EXPECT_EQ(host->calls[0].value, c.value) << c.name;
        EXPECT_EQ(host->calls[0].text, c.text) << c.name;
    }
}

TEST_F(BridgeOperationsTest, AnswersAreReadAsTheGameExpects) {
    struct Case {
        int code;
        const char* answer;
        std::function<bool()> read;
        bool expected;
    };
    // The back key is read loosely, since "10" counts as pressed too, while the network answers
    // must be exactly "Y": "Yes" is refused. An empty uptime reads as 0.
    const Case cases[] = {
        {32, "1", [] { return QelUtils::backPressed(); }, true},
        {32, "10", [] { return QelUtils::backPressed(); }, true},
        {32, "0", [] { return QelUtils::backPressed(); }, false},
        {32, "", [] { return QelUtils::backPressed(); }, false},
        {64, "Y", [] { return QelUtils::isNetworkAvailable(); }, true},
        {64, "Yes", [] { return QelUtils::isNetworkAvailable(); }, false},
        {104, "Y", [] { return QelUtils::isWifiNetworkAvailable(); }, true},
        {104, "N", [] { return QelUtils::isWifiNetworkAvailable(); }, false},
        {80, "3600", [] { return QelUtils::getSystemUptime() == 3600; }, true},
        {80, "", [] { return QelUtils::getSystemUptime() == 0; }, true},
        {18, "1.2.3", [] { return QelUtils::getAppVersion() == "1.2.3"; }, true},
    };
    for (const Case& c : cases) {
        host->answers[c.code] = c.answer;
        EXPECT_EQ(c.read(), c.expected) << c.code << " " << c.answer;
    }
}

TEST_F(BridgeOperationsTest, DeviceFactsAreAskedOnceAndKept) {
    host->answers[BridgeAction::kDeviceType] = "iPhone5";
    EXPECT_TRUE(QelUtils::isSmallScreen());
    EXPECT_TRUE(QelUtils::isIPhone5());
    // The host now says something else, but the first answer was kept. Four reads of the device
    // type therefore make one call to the host.
    host->answers[BridgeAction::kDeviceType] = "iPad";
    EXPECT_EQ(QelUtils::getDeviceType(), "iPhone5");
    EXPECT_EQ(host->countOf(BridgeAction::kDeviceType), 1);

    // An empty store name is asked again later.
    QelUtils::getPlatformStoreName();
    // The first request found no answer and was not kept. The second gets the name and keeps it,
    // and the third is served from memory, which makes two calls in all.
    host->answers[BridgeAction::kStoreName] = "GOOGLE_PLAY";
    EXPECT_EQ(QelUtils::getPlatformStoreName(), "GOOGLE_PLAY");
    EXPECT_EQ(QelUtils::getPlatformStoreName(), "GOOGLE_PLAY");
    EXPECT_EQ(host->countOf(BridgeAction::kStoreName), 2);
}

TEST_F(BridgeOperationsTest, FixedAnswersNeedNoHost) {
    EXPECT_EQ(QelUtils::getDeviceOSVersion(), 0);
    EXPECT_EQ(QelUtils::getDeviceOrientation(), "0");
    EXPECT_EQ(QelUtils::getStatusBarOrientation(), "0");
    EXPECT_EQ(QelUtils::getSystemLanguage(), "CN");
    // No call was recorded, so these values come from the game side without crossing the bridge.
    EXPECT_TRUE(host->calls.empty());
}

// Needs a GL context for textures.
class BridgeTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body, but TearDown still runs, so TearDown must cope
        // with a host that was never set.
        if (!harness.hasGL()) GTEST_SKIP() << "no GL context";
        NativeBridge::reset();
        NativeBridge::setHost(host);
    }
    void TearDown() override {
        NativeBridge::reset();
        // The last screenshot is held outside the fixture and would otherwise carry over into the
        // next test.
        QelUtils::releaseLastScreenShot();
    }

    // A small PNG on disk.
    std::string writePicture(const std::string& name) {
        // 4 by 4 pixels of four bytes each make 64 bytes, all set to 200.
        std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
        engine::Image image;
        image.initWithRawData(rgba.data(), 4, 4, false);
        const std::string path = folder.path() + name;
        image.saveToFile(path, false);
        return path;
    }

    EngineHarness harness{EngineHarness::Options{.gl = true}};
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    TemporaryFolder folder;
};

// A low-memory notice comes in through the same entry as message answers and is told apart by its
// value. It must free textures nobody holds and must not be taken for the answer to a waiting
// message.
TEST_F(BridgeTextureTest, LowMemoryPurgesUnusedTexturesAndReachesNoCallback) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    ASSERT_NE(cache->addImage(writePicture("unused.png")), nullptr);
    engine::Texture2D* held = cache->addImage(writePicture("held.png"));
    ASSERT_NE(held, nullptr);
    // This extra reference marks the texture as in use; without it the purge would drop this one
    // as well.
    held->retain();
    int calls = 0;
    QelUtils::showMessageYesNo("Waiting", 1, [&](int, const char*) { ++calls; });
    // The notice carries the action code of the yes/no message that is still waiting, the case in
    // which the two could be confused.
    NativeBridge::cppcallback(BridgeAction::kLowMemoryValue, "", BridgeAction::kMessageYesNo);
    // Incoming calls are handled in a frame, so the checks must come after this step.
    harness.step(0.1);
    EXPECT_EQ(cache->getTextureForKey(folder.path() + "unused.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey(folder.path() + "held.png"), held);
    EXPECT_EQ(calls, 0);
    // Gives back the reference taken above, once the cache has been checked.
    held->release();
}

TEST_F(BridgeTextureTest, AlbumPhotoIsNamedWithoutSlashesAndTheLocalTime) {
    const std::string album = folder.path() + "album";
    std::filesystem::create_directories(album);
    // Sets the picture that the save calls below write out; one capture serves all three rows.
    QelUtils::captureScreenFromFile(writePicture("shot.png"));
    struct Case {
        std::string folderAnswer;
        const char* name;
        bool jpg;
        std::string prefix;
        const char* extension;
    };
    // Slashes in the name are removed, so "/a/b/" becomes "ab" and cannot point into another
    // folder. The folder answer may end with a slash or not, and the path gets a single separator
    // either way. With an empty name the file name is the digits alone.
    const Case cases[] = {
        {album, "Van/telle", false, album + "/Vantelle", ".png"},
        {album + "/", "/a/b/", true, album + "/ab", ".jpg"},
        {album, "", false, album + "/", ".png"},
    };
    for (const Case& c : cases) {
        host->calls.clear();
        host->answers[BridgeAction::kAlbumFolder] = c.folderAnswer;
        const std::string path = QelUtils::saveLastScreenShotToSystemAlbum(c.name, c.jpg, false);
        EXPECT_TRUE(isAlbumPhotoPath(path, c.prefix, c.extension)) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        // The order is fixed: ask for the album folder, register the written file, then report the
        // save. The first call carries the name as given, slashes included; they are removed only
        // for the file name.
        ASSERT_EQ(host->calls.size(), 3u);
        EXPECT_EQ(host->calls[0].text, c.name);
        EXPECT_EQ(host->calls[1].code, BridgeAction::kRegisterMedia);
        EXPECT_EQ(host->calls[1].text, path);
        EXPECT_EQ(host->calls[2].code, BridgeAction::kAlbumSaved);
    }
}

// Two ways to fail are tried, first no album folder and then no screenshot. Both return an empty
// path and must not announce a file that was never written.
TEST_F(BridgeTextureTest, AlbumFailuresTellTheHostNothing) {
    host->answers[BridgeAction::kAlbumFolder] = "";
    QelUtils::captureScreenFromFile(writePicture("shot.png"));
    EXPECT_EQ(QelUtils::saveLastScreenShotToSystemAlbum("Vantelle", false, false), "");
    QelUtils::releaseLastScreenShot();
    // The folder is valid from here on, so only the missing screenshot can make the second save
    // fail.
    host->answers[BridgeAction::kAlbumFolder] = folder.path();
    EXPECT_EQ(QelUtils::saveLastScreenShotToSystemAlbum("Vantelle", false, false), "");
    EXPECT_EQ(host->countOf(BridgeAction::kRegisterMedia), 0);
    EXPECT_EQ(host->countOf(BridgeAction::kAlbumSaved), 0);
}

}  // namespace
