/*
 * Kills a child process at random moments of a settings flush and checks which file is left. A dry
 * run first counts the hook calls of one full flush and notes the one just before the rename. Each
 * trial then restores the old file, forks, lets the child flush the new values until its kill
 * point, and parses the result in the parent. A kill up to the rename hook must leave the old
 * values, a later one the new values.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "engine/platform/DurableFileWriter.h"
#include "engine/platform/PlistWriter.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TemporaryFolder.h"

using engine::DurableFileWriter;
using engine::UserDefault;
using engine::Value;
using engine::ValueMap;

namespace {

// Enough values that the file spans several write chunks.
ValueMap settingsGeneration(const std::string& tag, int count) {
    // The tag is part of each value, so a mixture of two generations can't compare equal to
    // either: tag "new" and i = 2 give "new,14,3,1200".
    ValueMap values;
    for (int i = 0; i < count; ++i) {
        values["VantelleNPC" + std::to_string(i)] = tag + "," + std::to_string(i * 7) + ",3,1200";
    }
    values["generation"] = tag;
    return values;
}

void storeAll(UserDefault* settings, const ValueMap& values) {
    for (const auto& [key, value] : values) settings->setStringForKey(key, value.asString());
}

// rename is a zero-based call index and stays -1 if the step is not seen, which the test rejects
// before any trial.
struct HookPoints {
    int total = 0;
    int rename = -1;
};

// Counts the hook calls of one complete flush, and which of them comes just before the rename.
HookPoints countHookPoints(const std::string& path, const ValueMap& values) {
    HookPoints points;
    DurableFileWriter::setStepHookForTesting([&](DurableFileWriter::Step step, std::size_t) {
        // Taken before the increment, so that it counts like killAt in the child: if the rename is
        // the tenth call, this is 9.
        if (step == DurableFileWriter::Step::Rename) points.rename = points.total;
        ++points.total;
    });
    UserDefault::setFilePath(path);
    storeAll(UserDefault::getInstance(), values);
    UserDefault::getInstance()->flush();
    // The hook refers to the local points, so it has to go before this function returns.
    // Destroying the instance as well means that a forked child starts with a new one on its own
    // path.
    DurableFileWriter::setStepHookForTesting({});
    UserDefault::destroyInstance();
    return points;
}

// In the child: flush `values` over the old file and die by SIGKILL at hook call `killAt`.
[[noreturn]] void flushAndDie(const std::string& path, const ValueMap& values, int killAt) {
    int calls = 0;
    DurableFileWriter::setStepHookForTesting([&](DurableFileWriter::Step, std::size_t) {
        // SIGKILL can't be caught, so no destructor or other cleanup runs after this point. If
        // killAt equals the number of calls, the comparison is never true and the flush completes.
        if (calls++ == killAt) ::raise(SIGKILL);
    });
    UserDefault::setFilePath(path);
    storeAll(UserDefault::getInstance(), values);
    UserDefault::getInstance()->flush();
    ::_exit(0);
}

// Parses the bytes of this one file without going through the instance, so no fallback copy can
// cover up a broken file.
std::optional<ValueMap> readSettings(const std::string& path) {
    const std::string bytes = TemporaryFolder::read(path);
    std::string error;
    return UserDefault::parse(bytes.data(), bytes.size(), error);
}

TEST(UserDefaultCrashTest, KilledFlushLeavesTheOldOrTheNewFileNeverABrokenOne) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "UserDefault.xml";
    const ValueMap oldValues = settingsGeneration("old", 150);
    const ValueMap newValues = settingsGeneration("new", 220);
    const std::string oldFile = engine::PlistWriter::toXml(Value(oldValues));
    const HookPoints points = countHookPoints(folder.path() + "dry-run.xml", newValues);
    ASSERT_GT(points.total, 8) << "the file should span several chunks";
    ASSERT_GE(points.rename, 0);

    // The fixed seed repeats the same kill points from run to run with the same standard library.
    std::mt19937 random(20240501);
    int survivedOld = 0, survivedNew = 0;
    for (int trial = 0; trial < 200; ++trial) {
        // An earlier child may have replaced the file, so each trial puts the old one back.
        folder.write("UserDefault.xml", oldFile);
        // One value past the last hook call lets the flush finish.
        const int killAt = std::uniform_int_distribution<int>(0, points.total)(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // flushAndDie doesn't return, so the child never goes on to run trials of its own.
        if (child == 0) flushAndDie(path, newValues, killAt);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool finished = killAt == points.total;
        // This also checks that the child made as many hook calls as the dry run; with another
        // number, the kill points would mean different steps.
        ASSERT_EQ(WIFSIGNALED(status), !finished) << "trial " << trial;

        const std::optional<ValueMap> stored = readSettings(path);
        ASSERT_TRUE(stored.has_value()) << "broken file after a kill at hook call " << killAt;
        // A kill at the rename hook itself comes before the rename. With 12 calls and the rename
        // at index 9, kill points 0 to 9 leave the old file and 10 to 12 the new one.
        const bool expectNew = killAt > points.rename;
        EXPECT_EQ(*stored, expectNew ? newValues : oldValues) << "kill at hook call " << killAt;
        (expectNew ? survivedNew : survivedOld)++;
    }
    // Without these two checks the test could pass with all kills on one side of the rename.
    EXPECT_GT(survivedOld, 0);
    EXPECT_GT(survivedNew, 0);
}

}  // namespace
