// Per-frame costs of the scene-graph core: a visit, a scheduler frame, a touch dispatch.
// Ends with the per-node visit cost of static and animated trees from 1 000 to 100 000
// nodes, and what the former visit (every transform multiplied and compared) costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/SummaryReporter.h"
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
        // Branch orders cycle through -1, 0 and 1, and leaf orders run from -2 to 1, so the
        // children are not added in z-order.
        root->addChild(branch, i % 3 - 1);
        for (int j = 0; j < 4; ++j) branch->addChild(Node::create(), j - 2);
    }
    // No director runs this tree, so it is entered by hand; each benchmark that uses it calls
    // onExit at its end.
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
        // The tree holds only plain nodes with nothing to draw, so the visit gets no renderer and
        // the time is that of the walk and its transforms.
        root->visit(nullptr, engine::Mat4::identity(), 0);
    }
    // Each branch counts as five items, itself and its four leaves; the root is left out. 200
    // branches make 1000 items per visit.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
    root->onExit();
}
BENCHMARK(BM_VisitTree)->Arg(20)->Arg(200);

// A running root, groups of nine branches of ten leaves (1 + 100 nodes per group).
RefPtr<Node> makeDeepTree(int nodes) {
    RefPtr<Node> root = Node::create();
    // A group holds 1 + 9 + 90 = 100 nodes, so 1000 nodes give ten groups, with the root on top of
    // that. A count that is no multiple of 100 is rounded down.
    for (int g = 0; g < nodes / 100; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g % 50), static_cast<float>(g / 50));
        root->addChild(group);
        for (int b = 0; b < 9; ++b) {
            Node* branch = Node::create();
            branch->setPosition(3.0f * b, 1.0f);
            group->addChild(branch, b % 3 - 1);
            for (int l = 0; l < 10; ++l) {
                Node* leaf = Node::create();
                leaf->setPosition(static_cast<float>(l), 2.0f);
                leaf->setScale(0.5f + 0.05f * l);
                branch->addChild(leaf, l % 2);
            }
        }
    }
    root->onEnter();
    engine::AutoreleasePool::getInstance().clear();
    return root;
}

// Arguments: node count, and 1 to recompute every transform as the former visit did.
void visitTree(benchmark::State& state, bool animated) {
    const int nodes = static_cast<int>(state.range(0));
    // The switch is static, so it holds for every node in the program until it is set back after
    // the loop; left on, it would slow the benchmarks that follow.
    Node::setRecomputeAllTransforms(state.range(1) != 0);
    RefPtr<Node> root = makeDeepTree(nodes);
    const engine::Mat4 identity;
    float x = 0.0f;
    for (auto _ : state) {
        // Without animation nothing moves between visits, so the loop shows what a visit costs
        // when no transform has changed. With it, x grows each frame so that every setPositionX
        // brings a new value.
        if (animated) {
            // Every group moves, so every transform below it changes.
            x += 1.0f;
            for (Node* group : root->getChildren()) group->setPositionX(x);
        }
        root->visit(nullptr, identity, 0);
    }
    // The inverted rate is time divided by iterations times nodes, in seconds: a visit of 20
    // microseconds over 1000 nodes gives 2e-8, which the summary prints as 20 ns.
    state.counters["per_node"] = benchmark::Counter(
        nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Node::setRecomputeAllTransforms(false);
    root->onExit();
}

void BM_VisitStaticTree(benchmark::State& state) {
    visitTree(state, false);
}
void BM_VisitAnimatedTree(benchmark::State& state) {
    visitTree(state, true);
}
// The arguments become part of the benchmark names, such as BM_VisitStaticTree/1000/0.
// printVisitSummary looks results up by these names, so its sizes and modes must change together
// with these.
BENCHMARK(BM_VisitStaticTree)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});
BENCHMARK(BM_VisitAnimatedTree)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

void BM_SchedulerFrame(benchmark::State& state) {
    auto scheduler = engine::makeRef<engine::Scheduler>();
    // Only the addresses of these ints matter, as distinct targets for the scheduler. The vector
    // gets its full size at once, so they don't move while callbacks are registered under them.
    std::vector<int> targets(static_cast<size_t>(state.range(0)));
    int calls = 0;
    for (int& target : targets) {
        // Each target has one callback for every frame and one timed at 0.1 s, which at 60 frames
        // a second falls due about every sixth update.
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
        // Returning false leaves the touch unclaimed, so the dispatch goes on to the other
        // branches instead of ending at the first one.
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, branch);
    }
    auto touch = engine::makeRef<engine::Touch>();
    touch->setTouchInfo(0, {1.0f, 1.0f}, {1.0f, 1.0f});
    engine::EventTouch event;
    event.setEventCode(engine::EventTouch::EventCode::BEGAN);
    event.setTouches({touch.get()});
    for (auto _ : state) dispatcher->dispatchEvent(&event);
    // The dispatcher belongs to the director and outlives this function, which the library may
    // call several times; listeners left behind would add to the next run's cost.
    dispatcher->removeAllEventListeners();
    root->onExit();
}
BENCHMARK(BM_TouchDispatch)->Arg(20)->Arg(200);

void printVisitSummary(const SummaryReporter& reporter) {
    const char* sizes[] = {"1000", "10000", "100000"};
    std::printf("\nper-node visit cost in ns (1k / 10k / 100k nodes), and 100k over 1k\n");
    for (const char* tree : {"BM_VisitStaticTree", "BM_VisitAnimatedTree"}) {
        for (const char* mode : {"0", "1"}) {
            double cost[3];
            for (int i = 0; i < 3; ++i) {
                // per_node is in seconds, hence the factor 1e9 for nanoseconds.
                cost[i] = 1e9 * reporter.value(std::string(tree) + "/" + sizes[i] + "/" + mode,
                                               "per_node");
            }
            // Skipping three characters drops the "BM_" prefix. The last column divides the cost
            // at 100000 nodes by that at 1000, so a value near 1 means that the cost per node does
            // not grow with the tree.
            std::printf("%-22s %-16s %7.2f %7.2f %7.2f   x%.2f\n", tree + 3,
                        mode[0] == '1' ? "full recompute" : "dirty flags", cost[0], cost[1],
                        cost[2], SummaryReporter::ratio(cost[2], cost[0]));
        }
    }
    std::printf("static tree, full recompute over dirty flags:");
    for (const char* size : sizes) {
        std::string base = std::string("BM_VisitStaticTree/") + size;
        std::printf(" %s: x%.2f", size,
                    SummaryReporter::ratio(reporter.value(base + "/1", "per_node"),
                                           reporter.value(base + "/0", "per_node")));
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The lambda holds the reporter by reference, so the reporter must live until runWithSummary
    // returns.
    SummaryReporter reporter;
    return runWithSummary(argc, argv, reporter, [&] { printVisitSummary(reporter); });
}
