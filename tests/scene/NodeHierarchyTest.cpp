/*
 * Checks the scene node tree through its public calls: draw order, lookup, removal, refused
 * additions, reference counts, camera masks and the cascade of opacity and colour. Tests about
 * order add recording nodes that write to one shared log, then visitRoot walks the tree once and
 * the log is compared as a whole. The other tests mostly use plain nodes and read getters after
 * each change. Nodes come from factories that leave them in the autorelease pool, so raw pointers
 * stay good until the pool is drained.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RecordingNode.h"
#include "SceneTestBase.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color3B;
using engine::Mat4;
using engine::Node;
using engine::RefPtr;

using Log = std::vector<std::string>;

class NodeHierarchyTest : public SceneTestBase {
protected:
    // The returned pointer is borrowed: the parent and the pool own the child, so callers must not
    // release it.
    RecordingNode* add(Node* parent, const std::string& name, int z) {
        RecordingNode* child = RecordingNode::create(name, &log);
        parent->addChild(child, z);
        return child;
    }

    // Clearing first means the log holds exactly one pass, however often a test visits.
    void visitRoot() {
        log.clear();
        root->visit(nullptr, Mat4::identity(), 0);
    }

    // Recording nodes keep a bare pointer to this vector, so it must outlive their last callback.
    Log log;
    // Held by the pool alone. A test that drains the pool must not touch root afterwards.
    RecordingNode* root = RecordingNode::create("root", &log);
};

// The children all hang directly under root, and expected is the complete log, root's own line
// included.
struct DrawOrderCase {
    const char* name;
    std::vector<std::pair<std::string, int>> children;  // name and z, in the order added
    Log expected;
};

// Parameterised tests print the case by its name.
void PrintTo(const DrawOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeDrawOrderTest : public NodeHierarchyTest,
                          public ::testing::WithParamInterface<DrawOrderCase> {};

// Root draws between its negative children and the rest, and equal z keeps arrival order. In
// MixedZ, f (-3) leads, b and e (-1) follow as added, then root, then a and d (0), then c (2).
TEST_P(NodeDrawOrderTest, NegativeZFirstThenSelfThenRestInArrivalOrder) {
    for (const auto& [name, z] : GetParam().children) add(root, name, z);
    visitRoot();
    EXPECT_EQ(log, GetParam().expected);
}

// The lambda turns the case name into the test name, so names must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Z, NodeDrawOrderTest,
    ::testing::Values(
        DrawOrderCase{"EqualZKeepsArrival",
                      {{"a", 0}, {"b", 0}, {"c", 0}},
                      {"draw:root", "draw:a", "draw:b", "draw:c"}},
        DrawOrderCase{"MixedZ",
                      {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", -3}},
                      {"draw:f", "draw:b", "draw:e", "draw:root", "draw:a", "draw:d", "draw:c"}},
        DrawOrderCase{"AllNegative", {{"a", -1}, {"b", -2}}, {"draw:b", "draw:a", "draw:root"}}),
    [](const ::testing::TestParamInfo<DrawOrderCase>& info) { return info.param.name; });

// A child's z counts only among its siblings: a-back and b both have -1, yet a-back draws after
// root because it is sorted around a, while b is sorted around root.
TEST_F(NodeHierarchyTest, NestedChildrenDrawInsideTheirParent) {
    RecordingNode* a = add(root, "a", 0);
    add(a, "a-back", -1);
    add(a, "a-front", 1);
    add(root, "b", -1);
    visitRoot();
    EXPECT_EQ(log, (Log{"draw:b", "draw:root", "draw:a-back", "draw:a", "draw:a-front"}));
}

// Changing z counts as a new arrival, setting the same z does not. If the second call moved c as
// well, the log would end with a, c instead of c, a.
TEST_F(NodeHierarchyTest, ReorderingMovesAfterEqualSiblings) {
    RecordingNode* a = add(root, "a", 0);
    add(root, "b", 0);
    RecordingNode* c = add(root, "c", 1);
    a->setLocalZOrder(1);  // now after c, which was there first
    c->setLocalZOrder(1);  // unchanged: keeps its place
    visitRoot();
    EXPECT_EQ(log, (Log{"draw:root", "draw:b", "draw:c", "draw:a"}));
    EXPECT_EQ(a->getLocalZOrder(), 1);
}

// a1 is itself visible and is left out only because its parent is hidden; sibling b still draws.
TEST_F(NodeHierarchyTest, InvisibleNodesSkipTheirSubtree) {
    RecordingNode* a = add(root, "a", 0);
    add(a, "a1", 0);
    add(root, "b", 0);
    a->setVisible(false);
    visitRoot();
    EXPECT_EQ(log, (Log{"draw:root", "draw:b"}));
}

TEST_F(NodeHierarchyTest, FindsAndRemovesChildrenByTagAndName) {
    Node* tagged = Node::create();
    Node* named = Node::create();
    root->addChild(tagged, 0, 7);
    root->addChild(named, 0, "named");
    EXPECT_EQ(root->getChildByTag(7), tagged);
    EXPECT_EQ(root->getChildByName("named"), named);
    // The node called named was added without a tag, and asking for the invalid tag must still not
    // find it.
    EXPECT_EQ(root->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_EQ(root->getChildByName(""), nullptr);
    EXPECT_EQ(tagged->getParent(), root);

    root->removeChildByTag(7);
    root->removeChildByName("named");
    root->removeChildByTag(99);  // absent: nothing happens
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeHierarchyTest, RefusesChildrenThatWouldBreakTheTree) {
    // Hides the fixture's log of the same name; in this test log collects engine errors, not draw
    // lines.
    LogCapture log;
    Node* child = Node::create();
    Node* grandChild = Node::create();
    root->addChild(child);
    child->addChild(grandChild);

    Node* otherParent = Node::create();
    otherParent->addChild(child);  // already has a parent
    grandChild->addChild(root);    // would make a cycle
    child->addChild(child);        // itself
    root->addChild(nullptr);

    // One error for each of the four refused calls, none for the two valid ones. The checks below
    // show that a refusal leaves both sides of the link as they were.
    EXPECT_EQ(log.errors().size(), 4u);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(otherParent->getChildrenCount(), 0u);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 1u);
}

TEST_F(NodeHierarchyTest, RemovedChildLivesOnWhileSomeoneHoldsIt) {
    RefPtr<Node> child = Node::create();
    root->addChild(child.get());
    EXPECT_EQ(child->getReferenceCount(), 3u);  // pool, parent, test
    root->removeChild(child.get());
    EXPECT_EQ(child->getParent(), nullptr);
    // The parent gave back its reference, which leaves the pool and the test: 3 - 1 = 2.
    EXPECT_EQ(child->getReferenceCount(), 2u);
}

TEST_F(NodeHierarchyTest, DestroyedParentLetsGoOfItsChildren) {
    RefPtr<Node> child;
    {
        RefPtr<Node> parent = Node::create();
        child = Node::create();
        parent->addChild(child.get());
        // Without this the pool would keep the parent alive past the closing brace, and its
        // destructor would not run there.
        engine::AutoreleasePool::getInstance().clear();  // only the handles hold them now
    }
    // The child outlives its parent here, so a parent pointer left in place would dangle.
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST_F(NodeHierarchyTest, CameraMaskReachesChildrenOnlyWhenAsked) {
    Node* child = Node::create();
    root->addChild(child);
    root->setCameraMask(2, false);
    EXPECT_EQ(root->getCameraMask(), 2);
    EXPECT_EQ(child->getCameraMask(), 1);
    // Leaving out the second argument passes the mask on to the children; the call with false
    // above kept the child at its initial 1.
    root->setCameraMask(4);
    EXPECT_EQ(child->getCameraMask(), 4);
}

TEST_F(NodeHierarchyTest, SceneAndLayerIgnoreTheirAnchorForPosition) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getWinSize());
    scene->addChild(layer);
    // The scene is found by way of the parent; root hangs under no scene and so gets null.
    EXPECT_EQ(layer->getScene(), scene);
    EXPECT_EQ(root->getScene(), nullptr);
}

// --- colour and opacity ----------------------------------------------------------------------

TEST_F(NodeHierarchyTest, OpacityCascadesOnlyWhereEnabled) {
    Node* child = Node::create();
    Node* grandChild = Node::create();
    root->addChild(child);
    child->addChild(grandChild);
    // Displayed opacity is the node's own value times what the parent passes down, over 255. The
    // child's own 255 shows as 255 * 128 / 255 = 128, and getOpacity still returns 255.
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(128);
    EXPECT_EQ(root->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 255);  // child does not cascade

    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // 128 * 128 / 255 = 64.25, shown as 64. The grandchild's own 255 then takes over the 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 64);

    // The child falls back to its own 128, but it still cascades, so the grandchild follows it to
    // 128.
    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 128);
}

// The factor is applied on joining the parent and undone on leaving, without another setOpacity
// call. 25.6 has to become 26, so cutting off the fraction would fail here.
TEST_F(NodeHierarchyTest, ChildrenTakeAndDropTheCascadedOpacityAsTheyComeAndGo) {
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(51);
    RefPtr<Node> late = Node::create();
    late->setOpacity(128);
    root->addChild(late.get());
    EXPECT_EQ(late->getDisplayedOpacity(), 26);  // 128 * 51 / 255, rounded
    root->removeChild(late.get());
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

// Each channel is scaled on its own: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128, and 0 stays 0.
// The child's own colour is left alone, which is why switching the cascade off can restore it.
TEST_F(NodeHierarchyTest, ColourCascadesMultiplyingChannels) {
    Node* child = Node::create();
    root->addChild(child);
    child->setColor(Color3B{128, 255, 0});
    root->setCascadeColorEnabled(true);
    root->setColor(Color3B{255, 128, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    EXPECT_EQ(child->getColor(), (Color3B{128, 255, 0}));
    root->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 0}));
}

}  // namespace
