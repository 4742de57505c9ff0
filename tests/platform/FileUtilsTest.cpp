/*
 * Checks file lookup, reading, writing and the choice of writable folder in the shared FileUtils
 * instance, using real files in a temporary folder. The fixture makes an assets folder the
 * resource root before each test body and resets the engine context afterwards. Environment
 * variables and the application identity belong to the whole process, so tests that change them
 * also put them back or reset them. Log capture shows which failures report themselves and which
 * checks stay quiet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/AppIdentity.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/DiskFileReader.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

using engine::Data;
using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied into a string first, because setenv may invalidate the pointer from
    // getenv. A null value removes the variable. setenv copies its argument, so callers may pass
    // the c_str() of a temporary string.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    // An empty optional means the variable did not exist, so it is removed again and not set to an
    // empty string. Nested guards unwind in reverse order.
    ~ScopedEnvironment() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        files->setDefaultResourceRootPath(folder.path() + "assets");
    }
    // Runs before the folder member is destroyed, so the files still exist while the engine
    // context is reset.
    void TearDown() override { engine::EngineContext::reset(); }

    TemporaryFolder folder;
    // Not owned here. A test that destroys the instance must fetch the pointer again before using
    // it.
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, FrontSearchPathHidesTheSameNameBehindIt) {
    folder.write("assets/common/hello.txt", "common");
    folder.write("assets/common/only-common.txt", "only");
    folder.write("assets/zh/hello.txt", "chinese");
    // A relative search path is resolved against the resource root, so this means assets/common/.
    files->setSearchPaths({"common"});
    EXPECT_EQ(files->getStringFromFile("hello.txt"), "common");

    files->addSearchPath("zh");
    EXPECT_EQ(files->getStringFromFile("hello.txt"), "common") << "a back path hides nothing";

    // The path is already in the list, so adding it at the front moves it there. hello.txt has
    // been looked up before, which is what makes a stale cached answer possible.
    files->addSearchPath("zh", true);
    EXPECT_EQ(files->getStringFromFile("hello.txt"), "chinese") << "the cache must be cleared";
    EXPECT_EQ(files->getStringFromFile("only-common.txt"), "only");
    // The root stands last although it was never passed in, zh appears once despite two calls, and
    // each entry ends in a slash.
    const std::vector<std::string> expected = {
        folder.path() + "assets/zh/", folder.path() + "assets/common/", folder.path() + "assets/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
}

TEST_F(FileUtilsTest, RootIsSearchedLastAndAbsolutePathsPassThrough) {
    const std::string inRoot = folder.write("assets/root.txt", "root");
    const std::string outside = folder.write("elsewhere/outside.txt", "outside");
    files->setSearchPaths({folder.path() + "elsewhere"});
    EXPECT_EQ(files->fullPathForFilename("root.txt"), inRoot);
    EXPECT_EQ(files->fullPathForFilename("outside.txt"), outside);
    EXPECT_EQ(files->fullPathForFilename(outside), outside);
    // No folder named sub is created, so the name has to be simplified as text before the disk is
    // asked.
    EXPECT_TRUE(files->isFileExist("sub/../root.txt")) << "dots that stay inside are fine";
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsWithALogLine) {
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(files->getDataFromFile("missing.png").empty());
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // The calls since the count check may have logged too, so the capture is emptied before
    // testing for silence.
    log.clear();
    EXPECT_FALSE(files->isFileExist("missing.png"));
    EXPECT_EQ(log.count(), 0u) << "existence checks are quiet";
}

TEST_F(FileUtilsTest, NamesClimbingOutOfTheResourceFoldersAreRefused) {
    // The file really exists one level above the root, so an empty result cannot be put down to a
    // missing file.
    folder.write("secret.txt", "secret");
    folder.write("assets/inside.txt", "inside");
    // In a/../../secret.txt the depth goes 1, 0, -1, which leaves the root. The last two names are
    // folders, and "." is refused even though it does not climb.
    for (const char* name : {"../secret.txt", "a/../../secret.txt", "./../secret.txt",
                             "inside.txt/../../secret.txt", "..", "."}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_FALSE(files->isDirectoryExist(name));
        EXPECT_GE(log.count(), 1u);
    }
}

// Upper-cases every byte: stands in for a decrypting reader.
class UpperCaseReader : public engine::DiskFileReader {
public:
    std::optional<Data> read(const std::string& fullPath) override {
        // Counted before the disk is read, so a failed read counts as well.
        ++calls;
        std::optional<Data> bytes = DiskFileReader::read(fullPath);
        // A failed read passes through as an empty optional.
        if (bytes) {
            for (std::uint8_t& b : *bytes) b = static_cast<std::uint8_t>(std::toupper(b));
        }
        return bytes;
    }
    int calls = 0;
};

TEST_F(FileUtilsTest, WholeFileReadsGoThroughTheInstalledReader) {
    folder.write("assets/words.txt", "quiet words");
    folder.write("assets/table.plist",
                 "<plist><dict><key>name</key><string>zuli</string></dict></plist>");
    // The test keeps its own shared pointer so that it can read the call count after handing the
    // reader over.
    auto reader = std::make_shared<UpperCaseReader>();
    files->setFileReader(reader);
    EXPECT_EQ(files->getStringFromFile("words.txt"), "QUIET WORDS");
    EXPECT_EQ(files->getDataFromFile("words.txt").size(), 11u);
    // The transformed tags no longer form a property list, which shows the reader was used.
    LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile("table.plist").empty());
    // One call for each of the three reads above; the second read of words.txt reaches the reader
    // again, so contents are not cached.
    EXPECT_EQ(reader->calls, 3);

    // A null reader brings back plain disk reading.
    files->setFileReader(nullptr);
    EXPECT_EQ(files->getStringFromFile("words.txt"), "quiet words");
    EXPECT_EQ(files->getValueMapFromFile("table.plist").at("name").asString(), "zuli");
}

TEST_F(FileUtilsTest, WritablePathFollowsOverrideThenXdgThenHome) {
    engine::AppIdentity::set("vantelle", "VANTELLE_");
    ScopedEnvironment home("HOME", (folder.path() + "home").c_str());
    {
        // The override is used as given, without the application name, and missing folders are
        // created. The same instance gives new answers as the variables change, so the environment
        // is consulted again on later calls.
        ScopedEnvironment override("VANTELLE_WRITABLE_PATH", (folder.path() + "w/deep").c_str());
        EXPECT_EQ(files->getWritablePath(), folder.path() + "w/deep/");
        EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "w/deep"));
    }
    ScopedEnvironment noOverride("VANTELLE_WRITABLE_PATH", nullptr);
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", (folder.path() + "xdg").c_str());
        EXPECT_EQ(files->getWritablePath(), folder.path() + "xdg/vantelle/");
    }
    {
        // A relative XDG_DATA_HOME is ignored and the choice falls through to HOME.
        ScopedEnvironment relativeXdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(files->getWritablePath(), folder.path() + "home/.local/share/vantelle/");
        EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "home/.local/share/vantelle"));
    }
    // A path set in code wins over the environment, where HOME still points elsewhere.
    files->setWritablePath(folder.path() + "chosen");
    EXPECT_EQ(files->getWritablePath(), folder.path() + "chosen/");
    engine::AppIdentity::reset();
}

TEST_F(FileUtilsTest, WithoutAnIdentityNoOwnVariableIsReadAndTheFolderIsNeutral) {
    engine::AppIdentity::reset();
    ScopedEnvironment home("HOME", (folder.path() + "home").c_str());
    ScopedEnvironment noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment override("VANTELLE_WRITABLE_PATH", (folder.path() + "w").c_str());
    // Without a prefix the variable name could shrink to the bare WRITABLE_PATH, so that one is
    // set too and must be ignored.
    ScopedEnvironment bare("WRITABLE_PATH", (folder.path() + "bare").c_str());
    EXPECT_EQ(files->getWritablePath(), folder.path() + "home/.local/share/app/");
}

TEST_F(FileUtilsTest, WithoutHomeTheTemporaryFolderIsUsedAndSaidOnce) {
    engine::AppIdentity::set("vantelle", "VANTELLE_");
    ScopedEnvironment home("HOME", nullptr);
    ScopedEnvironment noOverride("VANTELLE_WRITABLE_PATH", nullptr);
    ScopedEnvironment noXdg("XDG_DATA_HOME", nullptr);
    LogCapture log;
    EXPECT_EQ(files->getWritablePath(), "/tmp/.local/share/vantelle/");
    // A new instance must not repeat the message, so the record of having logged it has to outlive
    // the instance.
    FileUtils::destroyInstance();
    files = FileUtils::getInstance();
    EXPECT_EQ(files->getWritablePath(), "/tmp/.local/share/vantelle/");
    // Reset before the ASSERT below, which would leave the test early on failure.
    engine::AppIdentity::reset();
    ASSERT_EQ(log.count(), 1u) << "once per run";
    EXPECT_NE(log.lines()[0].find("HOME is not set"), std::string::npos) << log.lines()[0];
}

TEST_F(FileUtilsTest, WriteListAndRemoveFiles) {
    const std::string dir = folder.path() + "out/";
    ASSERT_TRUE(files->createDirectory(dir + "nested/inner"));
    EXPECT_TRUE(files->isDirectoryExist(dir + "nested/inner"));
    ASSERT_TRUE(files->writeStringToFile("text", dir + "b.txt"));
    ASSERT_TRUE(files->writeDataToFile(Data{0, 1, 2}, dir + "a.bin"));
    EXPECT_EQ(files->getDataFromFile(dir + "a.bin"), (Data{0, 1, 2}));
    // Sorted by path, not by time of writing: b.txt was written first. Folders end in a slash and
    // their contents are not listed, so inner is absent.
    const std::vector<std::string> expected = {dir + "a.bin", dir + "b.txt", dir + "nested/"};
    EXPECT_EQ(files->listFilesInDirectory(dir), expected);

    EXPECT_TRUE(files->removeFile(dir + "b.txt"));
    EXPECT_FALSE(files->isFileExist(dir + "b.txt"));
    LogCapture log;
    EXPECT_FALSE(files->removeFile(dir + "b.txt"));
    // Writing does not create missing parent folders.
    EXPECT_FALSE(files->writeStringToFile("x", dir + "no/such/folder/file.txt"));
    EXPECT_TRUE(files->listFilesInDirectory(dir + "none").empty());
    EXPECT_EQ(log.count(), 3u);
}

TEST_F(FileUtilsTest, RelativeDirectoriesResolveAlongTheSearchPaths) {
    folder.write("assets/zh/pictures/a.png", "x");
    files->addSearchPath("zh", true);
    EXPECT_TRUE(files->isDirectoryExist("pictures"));
    EXPECT_FALSE(files->isDirectoryExist("pictures/a.png"));
    EXPECT_FALSE(files->isFileExist("pictures")) << "a folder is not a file";
}

TEST(FileExtensionTest, LowerCaseWithDot) {
    // Only the part after the last dot counts, and a dot in a folder name, as in folder.d/file, is
    // not an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/picture.PNG", ".png"}, {"photo.jpeg", ".jpeg"}, {"archive.tar.gz", ".gz"},
        {"no-extension", ""},        {"folder.d/file", ""},   {"", ""},
    };
    for (const auto& [path, extension] : cases) {
        EXPECT_EQ(FileUtils::getFileExtension(path), extension) << path;
    }
}

TEST_F(FileUtilsTest, PropertyListFilesRoundTrip) {
    ValueMap map;
    map["name"] = "Zuli";
    map["level"] = 7;
    map["items"] = ValueVector{Value(1), Value("two"), Value(true)};
    const std::string path = folder.path() + "assets/saved.plist";
    // Nothing has been written under assets in this test, so the folder must be made before saving
    // into it.
    ASSERT_TRUE(files->createDirectory(folder.path() + "assets"));
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    EXPECT_EQ(files->getValueMapFromFile("saved.plist"), map);

    const ValueVector vector = {Value(1.5), Value(ValueMap{{"k", Value("v")}})};
    ASSERT_TRUE(files->writeValueVectorToFile(vector, folder.path() + "assets/list.plist"));
    EXPECT_EQ(files->getValueVectorFromFile("list.plist"), vector);
    LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile("list.plist").empty()) << "an array is not a dict";
    EXPECT_EQ(log.count(), 1u);
}

}  // namespace
