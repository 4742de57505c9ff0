/*
 * Installs process-wide state for a sound case and resets it afterwards. Simulated time moves in
 * frame, which advances the clock before running the director's loop, so code in that loop sees
 * the new time. Teardown clears the sounds while the engine and clock are still in place.
 */
#include "tests/sound/SoundFixture.h"

#include "app/Common.h"
#include "app/ConfigLanguageSetting.h"
#include "config/SoundTemplate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "platform/QelUtils.h"
#include "tests/support/WavFixture.h"

void SoundFixture::SetUp() {
    // Installed first, so later setup steps that read the time get the manual clock.
    engine::Clock::install(&clock);
    std::filesystem::create_directories(dir / "sound");
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    engine::UserDefault::setFilePath((dir / "UserDefault.xml").string());
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    engine::Log::setDebugEnabled(true);
}

void SoundFixture::TearDown() {
    engine::Log::setDebugEnabled(false);
    Common::sound.clearAllExcept(std::vector<std::string>{});
    QelUtils::resetSoundState();
    ConfigDataTemplate<SoundTemplate>::reset();
    ConfigLanguageSetting::release();
    engine::EngineContext::reset();
    // The clock is a member of the fixture, so the global pointer has to go before the fixture is
    // destroyed.
    engine::Clock::install(nullptr);
}

// The test sounds are WAV data under the table's .mp3 names: the decoder goes by content.
void SoundFixture::addSound(const std::string& name, double seconds) {
    writeWav((dir / "sound" / name).string(), seconds);
}

void SoundFixture::frame() {
    clock.advanceSeconds(1.0 / 60.0);
    engine::Director::getInstance()->mainLoop();
}

void SoundFixture::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}
