/*
 * Keeps the frame services, purge listeners and reset steps in one process-wide registry that a
 * director replacement leaves untouched. Registering a service stores it first and then schedules
 * it on the current director's scheduler, if there is one; a director made later receives the
 * stored services through attach. The scheduled callbacks hold only an owner and a key and look
 * the function up on each run, so the registry decides what still runs. A reset destroys the
 * director, runs the steps, empties the lists and then destroys the caches.
 */
#include "engine/director/EngineContext.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/2d/sprites/AnimationCache.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/2d/text/FontCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

struct Service {
    const void* owner;
    std::string key;
    // Kept with the service so that each new scheduler can be given the same timer.
    float interval;
    EngineContext::FrameService run;
};

struct ResetStep {
    std::string name;
    std::function<void()> run;
};

struct State {
    std::vector<Service> services;
    std::vector<ResetStep> resetSteps;
    std::vector<std::function<void()>> purgeListeners;
};

// Never freed: services of objects with static lifetime unregister during exit.
State& state() {
    static State* current = new State();
    return *current;
}

// Asks hasInstance first because getInstance would create a director, which must not happen when a
// service unregisters during exit.
Scheduler* currentScheduler() {
    return Director::hasInstance() ? Director::getInstance()->getScheduler() : nullptr;
}

void scheduleOn(Scheduler* scheduler, const Service& service) {
    // The service may be gone by the time a callback runs, so it is looked up each time.
    const void* owner = service.owner;
    // Copied, since the entry in the vector can move or be erased while the timer lives on.
    const std::string key = service.key;
    scheduler->schedule(
        [owner, key](float dt) {
            for (const Service& known : state().services) {
                if (known.owner == owner && known.key == key) {
                    // Runs a copy: the service may remove itself or add another, which would
                    // destroy or move the stored function in mid-call. For the same reason the
                    // loop returns without touching the list again.
                    EngineContext::FrameService run = known.run;
                    run(dt);
                    return;
                }
            }
        },
        const_cast<void*>(owner), service.interval, false, key);
}

}  // namespace

void EngineContext::addFrameService(const void* owner, const std::string& key, float interval,
                                    FrameService service) {
    // Drops the old timer along with the old entry, so a changed interval takes effect.
    removeFrameService(owner, key);
    state().services.push_back({owner, key, interval, std::move(service)});
    if (Scheduler* scheduler = currentScheduler()) scheduleOn(scheduler, state().services.back());
}

void EngineContext::removeFrameService(const void* owner, const std::string& key) {
    auto& services = state().services;
    auto found = std::find_if(services.begin(), services.end(), [&](const Service& service) {
        return service.owner == owner && service.key == key;
    });
    if (found == services.end()) return;
    services.erase(found);
    if (Scheduler* scheduler = currentScheduler()) {
        scheduler->unschedule(key, const_cast<void*>(owner));
    }
}

bool EngineContext::hasFrameService(const void* owner, const std::string& key) {
    const auto& services = state().services;
    return std::any_of(services.begin(), services.end(), [&](const Service& service) {
        return service.owner == owner && service.key == key;
    });
}

void EngineContext::addPurgeListener(std::function<void()> listener) {
    // An empty function is dropped here because calling it in purgeCaches would throw.
    if (listener) state().purgeListeners.push_back(std::move(listener));
}

void EngineContext::purgeCaches() {
    // A listener may register another while the list is walked: walk a copy.
    const std::vector<std::function<void()>> listeners = state().purgeListeners;
    for (const auto& listener : listeners) listener();
}

void EngineContext::addResetStep(const std::string& name, std::function<void()> step) {
    auto& steps = state().resetSteps;
    // A step registered again moves to the end: after A, B, A the list is B, A, and reset runs A
    // first.
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [&](const ResetStep& known) { return known.name == name; }),
                steps.end());
    steps.push_back({name, std::move(step)});
}

void EngineContext::reset() {
    // The director goes first: its scenes exit while every service still works.
    Director::destroyInstance();
    // Moved out before the walk, so a step that registers another adds to the live list, not to
    // the one being iterated.
    std::vector<ResetStep> steps = std::move(state().resetSteps);
    state().resetSteps.clear();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->run();
    state().services.clear();
    state().purgeListeners.clear();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    FontCache::purge();
    TextureCache::destroyInstance();
    GLProgramCache::destroyInstance();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    // Drained last, to take in whatever the steps and the cache teardown autoreleased.
    AutoreleasePool::getInstance().clear();
}

// Takes the scheduler as an argument because the director calls this from its constructor, when
// hasInstance is still false.
void EngineContext::attach(Scheduler* scheduler) {
    for (const Service& service : state().services) scheduleOn(scheduler, service);
}

}  // namespace engine
