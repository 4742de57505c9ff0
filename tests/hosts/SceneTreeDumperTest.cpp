/*
 * Builds a small scene by hand, turns it into JSON text with SceneTreeDumper and reads that text
 * back with rapidjson to check it field by field. The harness is created before any node. A second
 * test covers a missing scene and a path that cannot be written.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "hosts/common/SceneTreeDumper.h"
#include "tests/support/EngineHarness.h"

namespace decor {
// A node type inside a namespace, to see that only the class name is written.
class Ribbon : public engine::Node {
public:
    static Ribbon* create() {
        auto* ribbon = engine::autoreleased(new Ribbon());
        ribbon->init();
        return ribbon;
    }
};
}  // namespace decor

namespace {

TEST(SceneTreeDumperTest, WritesEachNodeWithItsStateAndChildrenInOrder) {
    EngineHarness harness;
    // The scene is never run by the director, so this reference is what keeps it alive while the
    // test uses it.
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Node* back = engine::Node::create();
    back->setName("back");
    back->setLocalZOrder(-2);
    decor::Ribbon* ribbon = decor::Ribbon::create();
    ribbon->setName("ribbon");
    ribbon->setTag(7);
    ribbon->setPosition(12.5f, -3.0f);
    ribbon->setContentSize({40.0f, 20.0f});
    ribbon->setVisible(false);
    ribbon->setOpacity(128);
    ribbon->addChild(engine::Node::create());
    // The ribbon goes in first but has the higher order, so the expected order of the children is
    // the reverse of the order of adding.
    scene->addChild(ribbon, 3);
    scene->addChild(back, -2);
    // No frame is run in this test, so the children are sorted by hand before the dump.
    scene->sortAllChildren();

    rapidjson::Document json;
    json.Parse(host::SceneTreeDumper::toJson(scene.get()).c_str());
    ASSERT_FALSE(json.HasParseError());
    EXPECT_STREQ(json["type"].GetString(), "Scene");
    EXPECT_DOUBLE_EQ(json["size"][0].GetDouble(), 768.0);
    const auto& children = json["children"];
    ASSERT_EQ(children.Size(), 2u);
    EXPECT_STREQ(children[0]["name"].GetString(), "back");
    EXPECT_EQ(children[0]["zOrder"].GetInt(), -2);
    const auto& dumped = children[1];
    EXPECT_STREQ(dumped["type"].GetString(), "Ribbon");
    EXPECT_EQ(dumped["tag"].GetInt(), 7);
    // 12.5 and -3 have exact float values, so they can be compared as doubles without a tolerance.
    EXPECT_DOUBLE_EQ(dumped["position"][0].GetDouble(), 12.5);
    EXPECT_DOUBLE_EQ(dumped["position"][1].GetDouble(), -3.0);
    EXPECT_DOUBLE_EQ(dumped["size"][1].GetDouble(), 20.0);
    EXPECT_FALSE(dumped["visible"].GetBool());
    EXPECT_EQ(dumped["opacity"].GetInt(), 128);
    EXPECT_EQ(dumped["zOrder"].GetInt(), 3);
    // The ribbon is invisible, yet its child must still be written.
    ASSERT_EQ(dumped["children"].Size(), 1u);
    EXPECT_STREQ(dumped["children"][0]["type"].GetString(), "Node");
}

TEST(SceneTreeDumperTest, NoSceneIsNullAndAnUnwritableFileIsReported) {
    EXPECT_EQ(host::SceneTreeDumper::toJson(nullptr), "null\n");
    // The folder does not exist, and the failure must come back as false.
    EXPECT_FALSE(host::SceneTreeDumper::writeFile(nullptr, "/no/such/folder/tree.json"));
}

}  // namespace
