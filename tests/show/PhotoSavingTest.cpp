/*
 * Saves framed photos into a temporary album folder and checks what lands on disk, what the player
 * is told and what the host is asked to do. One test makes the folder refuse writes, one saves
 * several photos in quick succession, and one sends delete requests through the native bridge. The
 * fixture's message presenter answers dialogs by itself, so a save or a deletion runs to its end
 * without a person.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/scene/Scene.h"
#include "game/dressup/P006.h"
#include "hosts/bridge/DesktopBridgeHost.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"
#include "platform/QelUtils.h"
#include "tests/show/ShowSceneFixture.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Takes away, for this thread only, the right to write where the folder's mode forbids it,
// so a read-only folder is read-only even when the tests run as root.
class WithoutWriteOverride {
public:
    WithoutWriteOverride() {
        _saved = read();
        // Version 3 of the capability interface passes its sets as two 32-bit halves, hence two
        // structs; both bits cleared here lie in the first. Only the effective set is changed. The
        // permitted set still holds the rights, which is what allows the destructor to raise them
        // again.
        __user_cap_data_struct data[2] = {_saved[0], _saved[1]};
        data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        data[0].effective &= ~(1u << CAP_FOWNER);
        write(data);
    }
    ~WithoutWriteOverride() { write(_saved.data()); }

private:
    static std::array<__user_cap_data_struct, 2> read() {
        // A pid of 0 means the calling thread, so other threads keep their rights. The object must
        // be destroyed on the thread that made it, and the code it restrains must run there too.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, 2> data{};
        syscall(SYS_capget, &header, data.data());
        return data;
    }
    static void write(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, data);
    }
    std::array<__user_cap_data_struct, 2> _saved{};
};

class PhotoSaving : public ShowScene {
protected:
    // The show scene with a framed photo on screen, ready to be saved.
    P006* showWithPhoto() {
        // Null when the show did not come up or the photo frame did not appear within 70 frames;
        // the tests assert on it before going on.
        P006* show = enterShow(2);
        if (show == nullptr) return nullptr;
        show->takePhoto(2);
        settledFrames(70);
        return show->getPhotoFrame() != nullptr ? show : nullptr;
    }
};

}  // namespace

TEST_F(PhotoSaving, AFailedSaveTellsThePlayerKindlyAndReportsNothingSaved) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    P006* show = showWithPhoto();
    ASSERT_NE(show, nullptr);
    std::filesystem::create_directories(albumFolder());
    ASSERT_EQ(::chmod(albumFolder().c_str(), 0555), 0);
    {
        // The scope ends before the folder's mode is put back, so the rights are missing only for
        // the probe and the failing save.
        WithoutWriteOverride readOnly;
        // Proves that the folder really refuses new files. Otherwise the save below would succeed,
        // and the test would blame the game for a fault in its own setup.
        const std::string probe = albumFolder() + "probe";
        const int written = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (written >= 0) ::close(written);
        ASSERT_LT(written, 0) << "the folder is still writable";
        tapWorld(show->getPhotoFrame()->getSubNode("photos"));
        settledFrames(2);
    }
    ::chmod(albumFolder().c_str(), 0755);
    EXPECT_TRUE(albumFiles().empty());
    EXPECT_TRUE(wasShown("Oh no!"));
    EXPECT_FALSE(wasShown("Saved!"));
    // Neither the saved notice nor the media registration may reach the host when no file was
    // written.
    EXPECT_EQ(host->count(BridgeAction::kAlbumSaved), 0);
    EXPECT_EQ(host->count(BridgeAction::kRegisterMedia), 0);
    // The photo is still there to be saved once the folder can take it.
    ASSERT_NE(show->getPhotoFrame(), nullptr);
    settledFrames(130);
    tapWorld(show->getPhotoFrame()->getSubNode("photos"));
    settledFrames(2);
    EXPECT_EQ(albumFiles().size(), 1u);
    EXPECT_TRUE(wasShown("Saved!"));
    EXPECT_EQ(host->count(BridgeAction::kAlbumSaved), 1);
}

TEST_F(PhotoSaving, PhotosSavedWithinOneSecondKeepEveryEarlierOne) {
    if (!harness->hasGL()) GTEST_SKIP() << "no headless GL context";
    P006* show = showWithPhoto();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->savePhotoToAlbum());
    ASSERT_EQ(albumFiles().size(), 1u);
    // Remembered while it is the only file, since the list is sorted by name and later photos
    // might come before it.
    const std::string first = albumFiles().front();
    const std::string before = TemporaryFolder::read(albumFolder() + first);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(show->savePhotoToAlbum());
    EXPECT_EQ(albumFiles().size(), 4u);
    // Four files alone would not show that the first kept its contents, so its bytes are compared
    // as well.
    EXPECT_EQ(TemporaryFolder::read(albumFolder() + first), before);
    for (const std::string& name : albumFiles()) {
        EXPECT_TRUE(QelUtils::startWith(name, "Vantelle")) << name;
        EXPECT_TRUE(QelUtils::endWith(name, ".png")) << name;
    }
}

TEST_F(PhotoSaving, OnlyPicturesInsideTheAlbumCanBeDeleted) {
    // This file really exists, so the requests that climb out of the album to it are refused for
    // where they point and not because nothing is there.
    const std::string outside = folder.write("keep.png", "not a photo");
    const std::string inside = folder.write("Pictures/Vantelle/Vantelle1.png", "a photo");
    struct Case {
        const char* request;
        bool deleted;
    };
    // A request holds a folder and a file name, split by a bar. Two levels up from the album, and
    // one level up from the pictures folder, both lead to the file outside. Only the last row
    // names a picture that is in the album.
    const Case cases[] = {
        {"Vantelle|../../keep.png", false},
        {"Vantelle|/etc/passwd", false},
        {"..|keep.png", false},
        {"Vantelle|.hidden.png", false},
        {"Vantelle|notes.txt", false},
        {"Vantelle|Vantelle1.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Cleared for each case so that the size below counts this request's dialogs only.
        messages.clear();
        std::string answer;
        QelUtils::callaction_void_callback(BridgeAction::kDeleteAlbumPhoto, 0, c.request,
                                           [&](int, const char* text) { answer = text; });
        settledFrames(2);
        EXPECT_EQ(answer, c.deleted ? "Y" : "");
        // The grown-up is asked only about a real album photo.
        EXPECT_EQ(messages.size(), c.deleted ? 1u : 0u);
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(inside));
}
