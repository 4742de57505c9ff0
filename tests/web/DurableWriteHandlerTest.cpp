/*
 * Checks that DurableFileWriter reports the files it has written to a registered handler. The
 * fixture's handler collects the paths, and the tests compare them after direct writes and after a
 * UserDefault flush. The handler is global, so it is set before each test and cleared after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DurableFileWriter.h"
#include "engine/platform/UserDefault.h"

using engine::DurableFileWriter;

namespace {

class DurableWriteHandler : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("web_write_handler_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        DurableFileWriter::setWrittenHandler(
            [this](const std::string& path) { written.push_back(path); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        DurableFileWriter::setWrittenHandler({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::vector<std::string> written;
};

TEST_F(DurableWriteHandler, HearsOfEveryReplacedFileAndOfNoFailedWrite) {
    const std::string path = (folder / "settings.xml").string();
    ASSERT_TRUE(DurableFileWriter::write(path, "one", 3));
    ASSERT_TRUE(DurableFileWriter::write(path, "two", 3));
    // Writing the same path twice is reported twice: the handler hears of writes, not of distinct
    // files.
    EXPECT_EQ(written, (std::vector<std::string>{path, path}));

    // The parent folder doesn't exist, which makes the write fail.
    const std::string unwritable = (folder / "no-such-folder" / "settings.xml").string();
    EXPECT_FALSE(DurableFileWriter::write(unwritable, "three", 5));
    EXPECT_EQ(written.size(), 2u) << "a failed write must not be stored as if it had worked";
}

TEST_F(DurableWriteHandler, StoredSettingsReachTheHandlerOnFlush) {
    const std::string path = (folder / "UserDefault.xml").string();
    // The path is set before the instance is fetched, so the settings belong to the test folder
    // from the start.
    engine::UserDefault::setFilePath(path);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey("language", "fr");
    EXPECT_TRUE(written.empty()) << "nothing is stored before the flush";
    ASSERT_TRUE(settings->flush());
    EXPECT_EQ(written, std::vector<std::string>{path});
    engine::UserDefault::setFilePath("");
    // The instance is static, so it is destroyed to keep "fr" out of later tests.
    engine::UserDefault::destroyInstance();
}

}  // namespace
