#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"
#include "tests/toolkit/ReportLog.h"
#include "tests/toolkit/TestQelNode.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelVScrollLayer.h"

// Names a parameterised test after its case's `name`.
struct ScrollCaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// A running scene on a view of exactly the design size, so touch points come back without
// rounding and boundary cases stay exact. Lists are built in the scene at the origin.
class ScrollScene : public ::testing::Test {
protected:
    // The window of the lists: 300 x 100 with its bottom-left corner at (100, 600).
    static constexpr float kWindowX = 100.0f;
    static constexpr float kWindowY = 600.0f;
    static constexpr float kWindowWidth = 300.0f;
    static constexpr float kWindowHeight = 100.0f;
    static engine::Rect window() { return {kWindowX, kWindowY, kWindowWidth, kWindowHeight}; }
    // A point in the window's middle row.
    static engine::Vec2 inWindow(float x) { return {x, kWindowY + kWindowHeight / 2.0f}; }

    void SetUp() override;
    void TearDown() override;

    // `count` test nodes of `size` (anchor in the middle).
    QelScrollLayer::Items makeItems(int count, const engine::Size& size = {100.0f, 100.0f});
    struct ListSetUp {
        bool paged = false;
        bool clickAble = false;
        bool lazy = false;
    };
    // A list of `count` 100 x 100 items in the window, clipped, no spacing, in the scene.
    template <typename List>
    List* addList(int count, ListSetUp setUp = {}) {
        List* list = List::create(makeItems(count), window(), std::nullopt, setUp.lazy, 255,
                                  engine::Color3B::WHITE, setUp.clickAble, false, true, 0.0f, 0.0f);
        list->setPaged(setUp.paged);
        scene->addChild(list);
        return list;
    }
    QelHScrollLayer* addRow(int count, bool paged) {
        return addList<QelHScrollLayer>(count, {.paged = paged});
    }
    // Item i's node.
    engine::Node* itemNode(QelScrollLayer* list, int index) const;
    // Slow (one second) or quick drags from `from` by `by`, then frames until settled.
    void slowDrag(const engine::Vec2& from, const engine::Vec2& by);
    void quickDrag(const engine::Vec2& from, const engine::Vec2& by, double seconds);
    // Long enough for any settling animation.
    void settle() { harness.step(1.0); }

    static EngineHarness::Options exactView();

    EngineHarness harness{exactView()};
    engine::Scene* scene = nullptr;
    ReportLog log;
};

constexpr float kNear = 1e-3f;
