/*
 * Gives each career test a settings file and career state of its own, and puts the process-wide
 * state back afterwards. Dropping the settings instance makes the next access read the file again,
 * which restart() uses to imitate a new launch.
 */
#include "tests/career/CareerFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "game/career/MUtils.h"

void CareerFixture::SetUp() {
    // The process id keeps test processes running at the same time off each other's file.
    settingsFile = std::filesystem::temp_directory_path() /
                   ("vantelle-career-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::remove(settingsFile);
    engine::UserDefault::setFilePath(settingsFile.string());
    engine::UserDefault::destroyInstance();
    MUtils::resetCareerTables();
    MUtils::clearAllData();
    srand48(7);
    engine::Log::setSink([this](engine::LogLevel level, std::string_view, std::string_view text) {
        if (level != engine::LogLevel::Debug) warnings.emplace_back(text);
    });
}

void CareerFixture::TearDown() {
    // The sink captures this fixture, so it must go before the fixture does.
    engine::Log::setSink({});
    MUtils::resetCareerTables();
    MUtils::clearAllData();
    engine::UserDefault::destroyInstance();
    std::filesystem::remove(settingsFile);
}

void CareerFixture::restart() {
    engine::UserDefault::destroyInstance();
    MUtils::resetCareerTables();
}

void CareerFixture::storeString(const std::string& key, const std::string& value) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(key, value);
    settings->flush();
}
