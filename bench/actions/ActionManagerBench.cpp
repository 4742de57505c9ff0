// Cost of one action-manager frame for a scene full of looping animations.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

// Each target runs a looping eased back-and-forth move, a spin, and a pulse sequence.
void addAnimations(ActionManager& manager, Node* target) {
    // The move is relative, so playing it and then its reverse brings the target back to its
    // start, and the loop never drifts however many frames run.
    auto* there = EaseSineInOut::create(MoveBy::create(0.7f, {40, 0}));
    manager.addAction(RepeatForever::create(Sequence::create(there, there->reverse())), target,
                      false);
    manager.addAction(RepeatForever::create(RotateBy::create(1.0f, 360)), target, false);
    auto* pulse = Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f),
                                   DelayTime::create(0.5f), CallFunc::create([] {}));
    // This is the third endless action on the target, after the sway and the spin; the item count
    // below relies on there being exactly three.
    manager.addAction(RepeatForever::create(pulse), target, false);
}

void BM_ActionManagerFrame(benchmark::State& state) {
    ActionManager* manager = Director::getInstance()->getActionManager();
    std::vector<Node*> targets;
    for (int i = 0; i < state.range(0); ++i) {
        Node* target = Node::create();
        addAnimations(*manager, target);
        targets.push_back(target);
    }
    // Empties the pool of what the setup left in it, so that none of that work falls inside the
    // timed loop.
    AutoreleasePool::getInstance().clear();
    // The manager is updated directly with a fixed step, without the director's main loop, so no
    // drawing is measured.
    for (auto _ : state) manager->update(1.0f / 60.0f);
    // One item is one action updated once: with 100 targets an iteration counts 100 * 3 = 300
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    // The manager belongs to the director, so it is emptied first; the run for the next argument
    // then asks for the director afresh.
    manager->removeAllActions();
    Director::destroyInstance();
}
BENCHMARK(BM_ActionManagerFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
