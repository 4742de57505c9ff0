// What scenes build on: the reading hooks, reading again, and editing position frames.
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/timeline/PointFrame.h"
#include "tests/documents/DocumentFixture.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson2x.h"

using engine::Vec2;

namespace {

// Records the names the reader reports as complete.
class RecordingDocument : public QelLayerJson2x {
public:
    // The autorelease pool owns the object, so a test that uses it must not delete it.
    static RecordingDocument* create() {
        return engine::initAndAutorelease(new RecordingDocument());
    }
    // The name is copied into a string, so the record stays valid whatever happens to the reader's
    // own text.
    void readJsonNodeCompleted(const char* name, engine::Node*) override {
        completed.emplace_back(name);
    }
    std::vector<std::string> completed;
};

// "ball" sits inside "box", which has no timeline of its own, and the two Position timelines
// differ in their number of key frames: three for "ball", two for "other". The tests below rely on
// both points, and on the timeline of "ball" coming first.
const char* kMoving =
    "document game/json/moving.json duration=20 background=#336699\n"
    "  animation aniMove 0 20\n"
    "  layer box size=50,50\n"
    "    sprite ball file=pic/b.png\n"
    "      timeline Position\n"
    "        frame 0 x=0 y=0\n"
    "        frame 10 x=10 y=0\n"
    "        frame 20 x=20 y=0\n"
    "  sprite other file=pic/c.png\n"
    "    timeline Position\n"
    "      frame 0 x=0 y=5\n"
    "      frame 20 x=40 y=5\n";

class DocumentHooksTest : public DocumentFixture {};

TEST_F(DocumentHooksTest, EachNodeIsReportedOnceItsChildrenAreRead) {
    writeDocument(kMoving);
    RecordingDocument* document = RecordingDocument::create();
    document->initFromJsonFile("game/json/moving.json");
    // Children come before their parent, so "ball" is reported ahead of "box", and siblings follow
    // the document order. The root is not reported.
    EXPECT_EQ(document->completed, (std::vector<std::string>{"ball", "box", "other"}));
}

TEST_F(DocumentHooksTest, ReadingAgainStartsFromNothing) {
    writeDocument(kMoving);
    writeDocument("document game/json/plain.json\n  sprite only file=pic/a.png\n");
    auto* document =
        dynamic_cast<QelLayerJson2x*>(show(QelLayerJson::create("game/json/moving.json")));
    ASSERT_NE(document, nullptr);
    // The animation loops so that a clone is still running when the second document is read.
    // Together with the background this leaves something of each kind to clear away: nodes, a
    // protected child, a master timeline and a running action.
    document->playAnimation("aniMove", true, true, nullptr, nullptr);
    ASSERT_TRUE(document->hasProtectedNode());
    document->initFromJsonFile("game/json/plain.json");
    EXPECT_EQ(document->getSubNodeCount(), 1);
    EXPECT_EQ(document->getChildrenCount(), 1u);
    // The protected node itself may stay after the second reading; what has to go is the
    // background inside it, as plain.json has none.
    EXPECT_EQ(document->getProtectedNode()->getChildByTag(QelLayerJson::kBackgroundTag), nullptr);
    EXPECT_EQ(document->getActionTimeline(), nullptr);
    EXPECT_EQ(document->getActionByTag(QelActionTimeline::kTag), nullptr);
    EXPECT_EQ(document->getJsonFileName(), "game/json/plain.json");
}

TEST_F(DocumentHooksTest, PositionFramesCanBeEditedBeforePlaying) {
    QelLayerJson* layer = build(kMoving);
    engine::Node* ball = layer->getSubNode("ball");
    engine::Node* other = layer->getSubNode("other");
    // The expected ends follow from the last key frames, (20, 0) for "ball" and (40, 5) for
    // "other". An offset of (1, 2) gives (21, 2) and (41, 7). Key frame indexes start at 0, so
    // index 1 is the middle frame of "ball", whose end stays (20, 0), but the last frame of
    // "other", which ends at (3, 3).
    const struct {
        const char* what;
        std::function<void(QelActionTimeline*)> edit;
        Vec2 ballAtEnd;
        Vec2 otherAtEnd;
    } cases[] = {
        {"offset for all",
         [](QelActionTimeline* t) {
             t->setPositionFrameOffset({1, 2});
         },
         {21, 2},
         {41, 7}},
        {"offset by name",
         [](QelActionTimeline* t) {
             t->setPositionFrameOffset("ball", {0, 100});
         },
         {20, 100},
         {40, 5}},
        {"last key frame",
         [](QelActionTimeline* t) {
             t->setLastKeyframePosition({7, 7});
         },
         {7, 7},
         {7, 7}},
        {"second key frame",
         [](QelActionTimeline* t) {
             t->setKeyframePosition(1, {3, 3});
         },
         {20, 0},
         {3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same layer serves all four cases. This works because an edit is made on a fresh
        // clone, so the offset of one case does not carry over into the next.
        layer->playAnimation("aniMove", true, false, nullptr, c.edit);
        // Twenty steps reach frame 20, and one more lets the animation end before the next case
        // starts.
        harness.stepFrames(21);
        EXPECT_EQ(ball->getPosition(), c.ballAtEnd);
        EXPECT_EQ(other->getPosition(), c.otherAtEnd);
    }
    // The master is untouched by edits of its clones.
    auto* last = dynamic_cast<engine::timeline::PointFrame*>(
        layer->getActionTimeline()->getTimelines()[0]->getFrames()[2].get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getValue(), Vec2(20, 0));
}

TEST_F(DocumentHooksTest, TheFirstKeyFrameCanStartWhereTheNodeStands) {
    QelLayerJson* layer = build(kMoving);
    engine::Node* other = layer->getSubNode("other");
    // With no argument, setFirstKeyframePosition() takes the place where the node stands. The move
    // then runs from (100, 100) to (40, 5) over 20 frames, and ten steps give the midpoint (70,
    // 52.5).
    other->setPosition(100, 100);
    layer->playAnimation("aniMove", false, false, nullptr,
                         [](QelActionTimeline* t) { t->setFirstKeyframePosition(); });
    harness.stepFrames(10);
    EXPECT_EQ(other->getPosition(), Vec2(70, 52.5f));
}

TEST_F(DocumentHooksTest, StoppingTheNodeActionsReachesOnlyAnimatedNodes) {
    QelLayerJson* layer = build(kMoving);
    engine::Node* box = layer->getSubNode("box");
    // Both nodes get an action of their own, but only "ball" has a timeline in the master. "box"
    // keeps its action even though the animated node is its child.
    box->runAction(engine::timeline::ActionTimeline::create());
    layer->getSubNode("ball")->runAction(engine::timeline::ActionTimeline::create());
    layer->getActionTimeline()->stopAllNodeAction(layer);
    EXPECT_EQ(box->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(layer->getSubNode("ball")->getNumberOfRunningActions(), 0u);
}

}  // namespace
