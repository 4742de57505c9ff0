/*
 * Fixture shared by the skeleton node tests: it starts a scene, registers the atlas page under the
 * name the atlas asks for, and adds girls on request. The page has to be registered before the
 * first girl is loaded, which is why SetUp does it first.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/skeleton/SkeletonTestSupport.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

// A running scene and the girl skeleton's page picture; the cache is emptied afterwards.
class SkeletonNodeTest : public ::testing::Test {
protected:
    explicit SkeletonNodeTest(const EngineHarness::Options& options = {}) : harness(options) {}
    void SetUp() override {
        page = skeleton_test::registerPicture("girl.png", 32, 32);
        scene = engine::Scene::create();
        harness.runScene(scene);
        harness.stepFrames(1);
    }
    void TearDown() override {
        scene->removeAllChildren();
        // The nodes are removed and a frame is run before the cache and the pictures go, so
        // nothing is still drawing from them.
        harness.stepFrames(1);
        QelSkeletonDataCache::getInstance()->removeAllSkeletonData();
        skeleton_test::clearPictures();
    }
    // A girl in the scene at `position`.
    QelSkeletonAnimation* addGirl(const engine::Vec2& position = {384.0f, 680.0f}) {
        QelSkeletonAnimation* girl = QelSkeletonAnimation::createWithFile(
            skeleton_test::kGirlJson.c_str(), skeleton_test::kGirlAtlas.c_str());
        if (girl != nullptr) {
            girl->setPosition(position);
            scene->addChild(girl);
        }
        return girl;
    }

    // Declared first and so destroyed last, after the page reference has been released.
    EngineHarness harness;
    engine::RefPtr<engine::Texture2D> page;
    engine::Scene* scene = nullptr;
};
