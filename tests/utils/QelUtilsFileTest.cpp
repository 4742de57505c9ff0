/*
 * Checks how QelUtils builds and takes apart file names, and how it lists, copies and deletes
 * files. The name tests work on plain strings. The folder tests cover both sources of a listing: a
 * real directory on disk, and a packaged folder whose names come from the global NativeBridge
 * host. Both change shared state, the writable path or the host, and put it back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "platform/BridgeAction.h"
#include "platform/NativeBridge.h"
#include "platform/NativeBridgeHost.h"
#include "platform/QelUtils.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Answers packaged-folder listings the way a device host does, and records the requests.
class ListingHost : public NativeBridgeHost {
public:
    void actionVoid(int, const std::string&) override {}
    void actionVoidCallback(int, int, const std::string&) override {}
    // The answer is deliberately unsorted, so a test can tell the orders apart, and ends in a
    // delimiter that must not produce an empty name. Other codes are neither answered nor
    // recorded.
    std::string actionRetString(int code, const std::string& text) override {
        if (code != BridgeAction::kPackagedFolderFiles) return {};
        requests.push_back(text);
        return "b.png|a.png|c.png|";
    }
    std::vector<std::string> requests;
};

}  // namespace

TEST(QelUtilsFile, FileNamesAreBuiltFromPrefixNumberAndSuffix) {
    // The number is padded with zeros to the given width, so 2 at width 3 becomes "002". The next
    // call leaves out the suffix and gets ".png".
    EXPECT_EQ(QelUtils::createFileName("game/json/08_show", 2, 3, ".json"),
              "game/json/08_show002.json");
    EXPECT_EQ(QelUtils::createFileName("eye/eye", 5, 2), "eye/eye05.png");
    EXPECT_EQ(QelUtils::createFileNameSuffix("hair/hair", 3, 12, 2), "hair/hair03-12.png");
    // Three names, counting from 1 at width 2. The caller owns the list and must hand it back to
    // deleteFileList with the same count.
    char** list = QelUtils::createFileList("pen/brush", 3, 1, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list[0], "pen/brush01.png");
    EXPECT_STREQ(list[2], "pen/brush03.png");
    QelUtils::deleteFileList(list, 3);
}

TEST(QelUtilsFile, SuffixSwappingAndPathPieces) {
    struct Case {
        std::string path;
        std::string removed;
        std::string selected;
    };
    // A suffix is what follows the delimiter in the file name, up to the extension. Adding one
    // first takes off the old one, so "close_opened" becomes "close_selected". An underscore in a
    // folder name doesn't count, as "my_folder" shows.
    const Case cases[] = {
        {"button/close.png", "button/close.png", "button/close_selected.png"},
        {"button/close_selected.png", "button/close.png", "button/close_selected.png"},
        {"button/close_opened.png", "button/close.png", "button/close_selected.png"},
        {"my_folder/close.png", "my_folder/close.png", "my_folder/close_selected.png"},
        {"button/close", "button/close", "button/close_selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QelUtils::removeFileSuffix(c.path, "_"), c.removed);
        EXPECT_EQ(QelUtils::addFileSuffix(c.path, "_", "selected"), c.selected);
    }
    EXPECT_EQ(QelUtils::addFileSuffix("a/b.png", "_", 2), "a/b_2.png");

    EXPECT_EQ(QelUtils::getFilePath("a/b/c.png"), "a/b/");
    EXPECT_EQ(QelUtils::getFilePath("c.png"), "");
    EXPECT_EQ(QelUtils::getFileName("a/b/c.png"), "c.png");
    EXPECT_EQ(QelUtils::getFileName("c.png"), "c.png");
    // The number is read between the last slash and the extension; if either is missing, as in the
    // next two cases, the result is -1.
    EXPECT_EQ(QelUtils::getFileNameNo("dress/003.png"), 3);
    EXPECT_EQ(QelUtils::getFileNameNo("003.png"), -1);
    EXPECT_EQ(QelUtils::getFileNameNo("dress/003"), -1);
}

TEST(QelUtilsFile, WritableFoldersCopiesAndFolderListings) {
    TemporaryFolder temporary;
    const std::filesystem::path root = temporary.dir();
    engine::FileUtils::getInstance()->setWritablePath(root.string() + "/");
    std::string folder = QelUtils::getWritableFolderPath("photos/2026");
    EXPECT_EQ(folder, root.string() + "/photos/2026/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    auto perms = std::filesystem::status(folder).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::owner_all, std::filesystem::perms::owner_all);

    // Each file contains its own name, which lets the copy below be recognised by its contents.
    // The names are written out of order to show that the listing sorts them.
    for (const char* name : {"b.png", "a.png", ".hidden.png", "notes.txt"}) {
        std::ofstream(folder + name) << name;
    }
    // A directory with a matching extension must not be listed as a file. Together with the hidden
    // file and the text file it is left out, so two of five entries remain.
    std::filesystem::create_directories(folder + "dir.png");
    std::vector<std::string> files;
    // The folder is passed without its final slash, and the results still have one between folder
    // and name.
    QelUtils::getFolderFiles(folder.substr(0, folder.size() - 1), files, ".png", 1);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], folder + "a.png");
    EXPECT_EQ(files[1], folder + "b.png");

    EXPECT_TRUE(QelUtils::copyFile(folder + "a.png", folder + "copy.png"));
    std::ifstream copy(folder + "copy.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "a.png");
    EXPECT_TRUE(QelUtils::deleteFile(folder + "copy.png"));
    // The file is already gone, so a second delete reports false.
    EXPECT_FALSE(QelUtils::deleteFile(folder + "copy.png"));
    engine::EngineContext::reset();
}

TEST(QelUtilsFile, PackagedFoldersAreListedByTheHost) {
    auto host = std::make_shared<ListingHost>();
    NativeBridge::setHost(host);
    struct Case {
        int order;
        std::vector<std::string> files;
    };
    // Order 1 sorts by name and order 0 keeps the host's b, a, c. Order 2 reverses the host's
    // answer to c, a, b; it is not a descending sort, which would give c, b, a.
    const Case cases[] = {
        {1, {"pens/a.png", "pens/b.png", "pens/c.png"}},
        {2, {"pens/c.png", "pens/a.png", "pens/b.png"}},
        {0, {"pens/b.png", "pens/a.png", "pens/c.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::vector<std::string> files;
        QelUtils::getFolderFiles("pens", files, ".png", c.order);
        EXPECT_EQ(files, c.files);
    }
    NativeBridge::setHost(nullptr);
    // The request joins folder and extension with a bar. Three requests for three calls show that
    // the answer isn't cached.
    EXPECT_EQ(host->requests.front(), "pens|.png");
    EXPECT_EQ(host->requests.size(), 3u);
}
