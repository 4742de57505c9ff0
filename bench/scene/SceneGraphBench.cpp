// Per-frame costs of the scene-graph core: a visit, a scheduler frame, a touch dispatch.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/math/Mat4.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using engine::Node;
using engine::RefPtr;

// A running root with `branches` children of four leaves each, z-orders mixed.
RefPtr<Node> makeTree(int branches) {
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < branches; ++i) {
        Node* branch = Node::create();
        branch->setPosition(static_cast<float>(i), 10.0f);
        root->addChild(branch, i % 3 - 1);
        for (int j = 0; j < 4; ++j) branch->addChild(Node::create(), j - 2);
    }
    root->onEnter();
    engine::AutoreleasePool::getInstance().clear();
    return root;
}

void BM_VisitTree(benchmark::State& state) {
    RefPtr<Node> root = makeTree(static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        // One moving branch per frame, as in a scene where something animates.
        root->getChildren()[0]->setPositionX(x += 1.0f);
        root->visit(nullptr, engine::Mat4::identity(), 0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
    root->onExit();
}
BENCHMARK(BM_VisitTree)->Arg(20)->Arg(200);

void BM_SchedulerFrame(benchmark::State& state) {
    auto scheduler = engine::makeRef<engine::Scheduler>();
    std::vector<int> targets(static_cast<size_t>(state.range(0)));
    int calls = 0;
    for (int& target : targets) {
        scheduler->scheduleUpdate([&calls](float) { ++calls; }, &target, 0, false);
        scheduler->schedule([&calls](float) { ++calls; }, &target, 0.1f, false, "tick");
    }
    for (auto _ : state) scheduler->update(1.0f / 60.0f);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SchedulerFrame)->Arg(10)->Arg(200);

void BM_TouchDispatch(benchmark::State& state) {
    RefPtr<Node> root = makeTree(static_cast<int>(state.range(0)));
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (Node* branch : root->getChildren()) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, branch);
    }
    auto touch = engine::makeRef<engine::Touch>();
    touch->setTouchInfo(0, {1.0f, 1.0f}, {1.0f, 1.0f});
    engine::EventTouch event;
    event.setEventCode(engine::EventTouch::EventCode::BEGAN);
    event.setTouches({touch.get()});
    for (auto _ : state) dispatcher->dispatchEvent(&event);
    dispatcher->removeAllEventListeners();
    root->onExit();
}
BENCHMARK(BM_TouchDispatch)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
