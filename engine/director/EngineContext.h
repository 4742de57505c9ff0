#pragma once

#include <functional>
#include <string>

namespace engine {

class Scheduler;

// The process-wide engine state in one place: the director (with its scheduler, actions,
// events and renderer), the caches (textures, programs, sprite frames, animations, fonts),
// files and stored settings, and the services that outlive a director.
//
// A frame service registers once and runs on the scheduler of every director from then on,
// the running one and any made after a replacement. Higher layers (audio, the game) add
// reset steps, so `reset` tears everything down in one place, newest step first.
class EngineContext {
public:
    using FrameService = std::function<void(float dt)>;

    // `interval` as for a scheduler timer (0: every frame). A second registration under the
    // same owner and key replaces the first.
    static void addFrameService(const void* owner, const std::string& key, float interval,
                                FrameService service);
    static void removeFrameService(const void* owner, const std::string& key);
    static bool hasFrameService(const void* owner, const std::string& key);

    // Caches that drop what nobody uses when memory runs short (`Director::purgeCachedData`).
    static void addPurgeListener(std::function<void()> listener);
    static void purgeCaches();

    // Runs at the start of the next `reset`, once.
    static void addResetStep(const std::string& name, std::function<void()> step);

    // The director, then the reset steps, then the caches, settings and files; services and
    // purge listeners are dropped.
    static void reset();

    // A new director's scheduler takes every frame service (the director calls this).
    static void attach(Scheduler* scheduler);
};

}  // namespace engine
