#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Career state on a settings file of the test's own, with the run's tables forgotten before
// and after, and warnings collected.
class CareerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // As if the game started again: the settings are read back from the file.
    void restart();
    void storeString(const std::string& key, const std::string& value);

    std::filesystem::path settingsFile;
    std::vector<std::string> warnings;
};
