// The contact sheets: every picture on the overview, every sprite on each scene background.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/content/ContentPaths.h"

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// Gives 0 by 0 for a picture that cannot be read. Cairo hands back an error surface in that case,
// not null, so the status decides and the surface is destroyed either way.
Size sizeOf(const std::string& file) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    Size size;
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        size = {cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)};
    }
    cairo_surface_destroy(picture);
    return size;
}

int countFiles(const std::string& folder, const std::string& prefix) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 can match nowhere but at the start, so this is a prefix test that
        // does not search the whole name.
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(ContactSheet, ShowsEveryPictureAndTheSpritesOnEachBackground) {
    const std::string out = std::filesystem::temp_directory_path() /
                            ("vantelle-contact-sheet-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart, but ids are reused. Sheets left by an earlier run
    // would be counted below, so the folder is emptied first.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const std::string command = std::string(CONTACT_SHEET) +
                                " --font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
                                " --backgrounds splash.png,snapshotBg.png --out " +
                                out + " " + assetsDir() + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const Size scene = sizeOf(assetsDir() + "/splash.png");
    int pictures = 0;
    int sprites = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsDir())) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const Size size = sizeOf(entry.path().string());
        // A picture at least half as large as the splash in both directions counts as a scene, not
        // a sprite. Such pictures and font pages appear on the overview but not on the background
        // sheets.
        const bool fullScreen = size.width >= scene.width / 2 && size.height >= scene.height / 2;
        const bool fontPage = entry.path().string().find("/fonts/") != std::string::npos;
        sprites += fullScreen || fontPage ? 0 : 1;
    }
    // The overview holds 30 cells a sheet; a background sheet as many 220-unit cells as fit.
    EXPECT_EQ(countFiles(out, "sheet-"), (pictures + 29) / 30);
    // Whole cells count, each 220 wide and 254 high: a scene of 1100 by 640 would hold 5 * 2 = 10.
    // The sheet counts round up, so 11 sprites would then need (11 + 9) / 10 = 2 sheets.
    const int perBackground = (scene.width / 220) * (scene.height / 254);
    EXPECT_EQ(countFiles(out, "on-splash-"), (sprites + perBackground - 1) / perBackground);
    EXPECT_EQ(countFiles(out, "on-snapshotBg-"), (sprites + perBackground - 1) / perBackground);
    // A background sheet keeps the size of the scene it shows.
    const Size page = sizeOf(out + "/on-splash-01.png");
    EXPECT_EQ(page.width, scene.width);
    EXPECT_EQ(page.height, scene.height);
    std::filesystem::remove_all(out);
}
