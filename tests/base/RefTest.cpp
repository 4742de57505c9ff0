/*
 * Pins down the reference-count rules of objects, the autorelease pool and RefPtr. A Probe adds to
 * a counter owned by the test when it is destroyed, so its death can be seen after the object is
 * gone. The pool is shared between cases, so those that use it end with it cleared.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

// Autoreleases itself while the pool drains, as a destructor of a node may do.
struct Reentrant : Ref {
    ~Reentrant() override { engine::autoreleased(new Probe(deaths)); }
    int* deaths = nullptr;
};
}  // namespace

TEST(Ref, PoolDropsUnretainedObjectsAtClear) {
    int deaths = 0;
    auto* kept = engine::autoreleased(new Probe(&deaths));
    kept->retain();
    engine::autoreleased(new Probe(&deaths));
    // One reference comes from new, which the pool will drop, and one from retain().
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectsAutoreleasedDuringClearWaitForTheNextClear) {
    int deaths = 0;
    auto* r = engine::autoreleased(new Reentrant());
    r->deaths = &deaths;
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RefPtrRetainsAndReleases) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    {
        RefPtr<Probe> a(p);
        RefPtr<Probe> b = a;
        EXPECT_EQ(p->getReferenceCount(), 3u);
        // The move hands b's reference to c, so the count stays at three: p's own, a's and c's.
        RefPtr<Probe> c = std::move(b);
        EXPECT_EQ(p->getReferenceCount(), 3u);
    }
    EXPECT_EQ(p->getReferenceCount(), 1u);
    // RefPtr took references of its own, so the one from new is still the test's to release.
    p->release();
    EXPECT_EQ(deaths, 1);
}
