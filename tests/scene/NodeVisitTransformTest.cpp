// A visit hands every node the transform it is drawn with; cached products must follow any
// change above or at the node, and a visit under a foreign transform (a render texture
// drawing a node where it stands) must not leave a stale product behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SceneTestBase.h"
#include "engine/base/Create.h"
#include "engine/math/Mat4.h"
#include "engine/scene/Node.h"

namespace {

using engine::Mat4;
using engine::Node;

// Remembers the transform of its last draw.
class ProbeNode : public Node {
public:
    // Keeps the last matrix only, so a check must follow the visit it is about.
    void draw(engine::Renderer*, const Mat4& transform, uint32_t) override {
        drawn = transform;
        ++draws;
    }
    Mat4 drawn;
    int draws = 0;
};

// The size is not zero, so a new anchor really shifts the content and a normalized child has
// something to measure against.
ProbeNode* makeProbe(const char* name, float x, float y) {
    auto* node = engine::autoreleased(new ProbeNode());
    node->setName(name);
    node->setPosition(x, y);
    node->setContentSize({10.0f, 6.0f});
    return node;
}

// root > a > b > c, and a > d: every node a probe.
struct Tree {
    // d gets a negative z and so is visited before a draws, while b comes after. The steps thus
    // cover both halves of a's child pass.
    Tree() {
        root = makeProbe("root", 0.0f, 0.0f);
        a = makeProbe("a", 5.0f, 7.0f);
        b = makeProbe("b", -3.0f, 2.0f);
        c = makeProbe("c", 1.0f, 1.0f);
        d = makeProbe("d", 4.0f, -2.0f);
        root->addChild(a);
        a->addChild(b);
        b->addChild(c);
        a->addChild(d, -1);
    }
    // A fixed list, not a walk of the tree, so it stays complete when c moves from b to d.
    std::vector<ProbeNode*> all() const { return {root, a, b, c, d}; }
    void visit() const { root->visit(nullptr, Mat4::identity(), 0); }

    // Borrowed pointers: the pool holds the nodes, and parents hold those below root.
    ProbeNode* root;
    ProbeNode* a;
    ProbeNode* b;
    ProbeNode* c;
    ProbeNode* d;
};

void expectNear(const Mat4& actual, const Mat4& expected, const std::string& what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << what << " [" << i << "]";
}

// Tree::visit starts from the identity matrix, so each matrix handed to draw must equal the node's
// world transform.
void expectDrawnAtWorld(const Tree& tree, const std::string& step) {
    for (ProbeNode* node : tree.all()) {
        // This looks at the node's own flag. Something visible below a hidden node would be
        // compared with an old matrix, so a step has to show its nodes again before it ends.
        if (!node->isVisible()) continue;
        expectNear(node->drawn, node->getNodeToWorldTransform(), step + ": " + node->getName());
    }
}

using Step = std::function<void(Tree&)>;

// The parameter picks between recomputing all transforms on a visit and reusing cached ones by
// dirty flags. Both must give the same matrices.
class NodeVisitTransformTest : public SceneTestBase, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Node::setRecomputeAllTransforms(GetParam()); }
    void TearDown() override {
        // The switch is static and shared by all nodes, so leaving it on would carry over into
        // later tests.
        Node::setRecomputeAllTransforms(false);
        SceneTestBase::TearDown();
    }
};

TEST_P(NodeVisitTransformTest, EveryNodeIsDrawnAtItsWorldTransformAfterEachChange) {
    // The steps run in this order on one tree and their changes add up, so each starts from what
    // the previous ones left.
    const std::vector<std::pair<std::string, Step>> steps = {
        {"nothing changed", [](Tree&) {}},
        {"the root moves", [](Tree& t) { t.root->setPosition(30.0f, -4.0f); }},
        {"a rotates", [](Tree& t) { t.a->setRotation(30.0f); }},
        {"b skews and scales",
         [](Tree& t) {
             t.b->setSkewX(10.0f);
             t.b->setScale(2.0f, 0.5f);
         }},
        {"c takes a new anchor",
         [](Tree& t) {
             // With a size of (10, 6) the anchor is (5, 3) in points, so the content shifts
             // although the position stays (1, 1).
             t.c->setAnchorPoint({0.5f, 0.5f});
         }},
        {"a's content size moves a normalized child",
         [](Tree& t) {
             t.d->setNormalizedPosition({0.5f, 1.0f});
             // Moves d to (0.5 * 40, 1 * 20) = (20, 20) without a call on d itself.
             t.a->setContentSize({40.0f, 20.0f});
         }},
        {"b is hidden while a moves, then shown",
         [](Tree& t) {
             t.b->setVisible(false);
             t.a->setPosition(-8.0f, 3.0f);
             // This visit passes b and c by while a has already moved. The change must not count
             // as dealt with for them, or they would be drawn at the old place once shown.
             t.visit();
             t.b->setVisible(true);
         }},
        {"b is drawn under a foreign transform first",
         [](Tree& t) {
             // Scales by 3 first, then moves by (100, 50).
             const Mat4 foreign = Mat4::translation(100.0f, 50.0f) * Mat4::scale(3.0f, 3.0f);
             // Goes straight to b, past root and a, so b and c are left with products of the
             // foreign matrix. Nothing in the tree changes afterwards, yet the next ordinary visit
             // has to replace them.
             t.b->visit(nullptr, foreign, 0);
             expectNear(t.b->drawn, foreign * t.b->getNodeToParentTransform(), "b, foreign");
             expectNear(t.c->drawn,
                        foreign * t.b->getNodeToParentTransform() * t.c->getNodeToParentTransform(),
                        "c, foreign");
         }},
        {"c moves to d",
         [](Tree& t) {
             // Holds c from the moment b lets go of it until d takes it.
             engine::RefPtr<Node> keep(t.c);
             t.c->removeFromParent();
             t.d->addChild(t.c);
         }},
        {"the root turns back", [](Tree& t) { t.root->setRotation(0.0f); }},
    };
    Tree tree;
    // Fills the caches, so that the first step really tests reuse. Root ends with 12 draws: this
    // one, ten after the steps and one while b is hidden. c misses the hidden one and gains the
    // foreign one, which is 12 again.
    tree.visit();
    for (const auto& [name, step] : steps) {
        step(tree);
        tree.visit();
        expectDrawnAtWorld(tree, name);
    }
    // One visit more in the foreign transform, one less while b was hidden.
    EXPECT_EQ(tree.c->draws, tree.root->draws);
}

INSTANTIATE_TEST_SUITE_P(CachedAndRecomputed, NodeVisitTransformTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RecomputeAll" : "DirtyFlags";
                         });

TEST_F(SceneTestBase, AVisitFlagsATransformChangeOnlyWhenOneHappened) {
    struct FlagProbe : Node {
        void draw(engine::Renderer*, const Mat4&, uint32_t flags) override { last = flags; }
        uint32_t last = 0;
    };
    auto* parent = engine::autoreleased(new FlagProbe());
    auto* child = engine::autoreleased(new FlagProbe());
    parent->addChild(child);
    child->setPosition(2.0f, 3.0f);
    // Passes no flags in, so a dirty bit seen by the child must come from the nodes themselves.
    auto visit = [&] { parent->visit(nullptr, Mat4::identity(), 0); };
    visit();
    EXPECT_TRUE(child->last & engine::kVisitTransformDirty) << "first visit";
    visit();
    EXPECT_FALSE(child->last & engine::kVisitTransformDirty) << "nothing changed";
    // The child itself is untouched here; the flag has to travel down from the parent.
    parent->setPosition(1.0f, 0.0f);
    visit();
    EXPECT_TRUE(child->last & engine::kVisitTransformDirty) << "the parent moved";
    visit();
    EXPECT_FALSE(child->last & engine::kVisitTransformDirty) << "settled again";
    // Setting an equal position must count as no change.
    child->setPosition(child->getPosition());
    visit();
    EXPECT_FALSE(child->last & engine::kVisitTransformDirty) << "the same position again";
}

}  // namespace
