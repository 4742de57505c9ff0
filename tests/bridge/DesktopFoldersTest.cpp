#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hosts/bridge/DesktopFolders.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Points HOME and the XDG configuration into a temporary folder for one test.
class DesktopFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        home = folder.path().substr(0, folder.path().size() - 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", _oldHome.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }

    TemporaryFolder folder;
    std::string home;

private:
    std::string _oldHome;
};

TEST_F(DesktopFoldersTest, PicturesFolderFollowsTheUsersSetting) {
    EXPECT_EQ(DesktopFolders::picturesFolder(), home + "/Pictures");
    folder.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(DesktopFolders::picturesFolder(), home + "/Bilder");
}

// A HOME given with a final separator is still the home that xdg-user-dir answers when no
// pictures folder is set: the photos must not land in the home folder itself.
TEST_F(DesktopFoldersTest, AHomeWithAFinalSeparatorStillGetsItsPicturesFolder) {
    setenv("HOME", (home + "/").c_str(), 1);
    EXPECT_EQ(DesktopFolders::picturesFolder(), home + "/Pictures");
}

TEST_F(DesktopFoldersTest, AlbumFoldersAreMadeBelowThePicturesFolder) {
    EXPECT_EQ(DesktopFolders::albumFolder(home + "/Pictures", "Vantelle"),
              home + "/Pictures/Vantelle");
    EXPECT_EQ(DesktopFolders::albumFolder(home + "/Pictures", "../../etc"), "");
}

}  // namespace
