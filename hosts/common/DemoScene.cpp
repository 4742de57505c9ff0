/*
 * Builds a self-running showcase in init, one add method for each group of nodes, and then leaves
 * the motion to repeating actions, a particle emitter and a scheduled callback. Pictures come from
 * DemoPictures under string keys. The names set on the sprites are what the tap listener later
 * finds them by. The canvas, the brush and the paint time are the state carried between frames:
 * addPaintedCanvas sets up the first two and only then schedules paintStroke, which uses them
 * unchecked.
 */
#include "hosts/common/DemoScene.h"

#include <cmath>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/ProgressFromTo.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NodeQuery.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "hosts/common/DemoGalleryScene.h"
#include "hosts/common/DemoPalette.h"
#include "hosts/common/DemoPictures.h"

namespace host {

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

using namespace palette;

constexpr const char* kRoundedFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
// Not generated yet: the label shows the system-font fallback until the content has one.
constexpr const char* kBitmapFont = "fonts/demo.fnt";
constexpr float kCentreX = 384.0f;
constexpr float kCanvasSide = 220.0f;
// The brush wipes its canvas clean this often, so the painting never saturates.
constexpr float kCanvasCycleSeconds = 8.0f;

// A square box whose corner radius is half its side comes out as a circle. The last argument grows
// with the disc: 7.5 for a diameter of 120.
engine::Sprite* disc(const std::string& key, int diameter, const Color3B& fill) {
    return engine::Sprite::createWithTexture(
        DemoPictures::roundedBox(key, diameter, diameter, diameter / 2.0f, fill, diameter / 16.0f));
}

// Moves up and down for ever, softly.
engine::Action* bobbing(float height, float seconds) {
    // The two moves cancel out, so a round ends where it began and the node does not drift however
    // long it repeats. A full round takes twice `seconds`.
    auto* up = engine::EaseSineInOut::create(engine::MoveBy::create(seconds, {0.0f, height}));
    auto* down = engine::EaseSineInOut::create(engine::MoveBy::create(seconds, {0.0f, -height}));
    return engine::RepeatForever::create(engine::Sequence::create(up, down));
}

// Hands the same label back, so that making, styling and adding it fit in one addChild call.
engine::Label* label(engine::Label* made, const char* name, float y, const Color3B& color) {
    made->setName(name);
    made->setPosition(kCentreX, y);
    made->setColor(color);
    return made;
}

}  // namespace

DemoScene* DemoScene::create() {
    auto* scene = new DemoScene();
    if (!scene->init()) {
        // The new scene is still owned here when init fails, so it is released by hand. After a
        // success autorelease gives that ownership up, and a caller who wants to keep the scene
        // must retain it or hand it to something that does.
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

DemoScene::~DemoScene() {
    // Balances the retain in addPaintedCanvas. The brush is still null when init stopped early or
    // no canvas could be made.
    if (_brush != nullptr) _brush->release();
}

bool DemoScene::init() {
    if (!engine::Scene::init()) return false;
    setName("demo");
    addBackground();
    addLabels();
    addSprites();
    addFrameWithProgressBar();
    addFountain();
    addNestedClipping();
    addPaintedCanvas();
    listenForTaps();
    DemoGalleryScene::addOpenButton(this);
    return true;
}

void DemoScene::addBackground() {
    auto* background = engine::LayerGradient::create(Color4B(kCream, 255), Color4B(kPink, 255));
    background->setName("background");
    // The negative order keeps the gradient behind the children added with the default order.
    addChild(background, -1);
}

void DemoScene::addLabels() {
    addChild(label(engine::Label::createWithTTF("Hello, Zuli!", kRoundedFont, 64.0f), "title",
                   1120.0f, kDeepPink));
    addChild(label(engine::Label::createWithSystemFont("A system font label", "sans", 30.0f),
                   "systemFontLabel", 1050.0f, kInk));
    // White is the neutral tint: it leaves the glyph colours as they are.
    addChild(label(engine::Label::createWithBMFont(kBitmapFont, "A bitmap font label"),
                   "bitmapFontLabel", 1000.0f, Color3B::WHITE));
}

void DemoScene::addSprites() {
    const Color3B colours[] = {kPink, kLilac, kMint};
    // The discs stand at x 200, 384 and 568, which puts the middle one on kCentreX. They take 0.7,
    // 0.85 and 1.0 seconds for each way, so they fall out of step with one another.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* sprite = disc("demo/disc-" + std::to_string(i), 120, colours[i]);
        sprite->setName("sprite" + std::to_string(i + 1));
        sprite->setPosition(200.0f + 184.0f * i, 860.0f);
        sprite->runAction(bobbing(28.0f, 0.7f + 0.15f * i));
        addChild(sprite);
    }
}

void DemoScene::addFrameWithProgressBar() {
    engine::Texture2D* frameTexture =
        DemoPictures::roundedBox("demo/frame", 96, 96, 32.0f, kDeepCream, 5.0f);
    // The stretchable middle starts at 36 and is 24 wide, leaving 36 on each side of the 96 pixel
    // picture. That is more than the corner radius of 32, so the rounded corners are never
    // stretched.
    auto* frame = engine::Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(frameTexture, {0, 0, 96, 96}), {36, 36, 24, 24});
    frame->setName("frame");
    frame->setContentSize({620.0f, 200.0f});
    frame->setPosition(kCentreX, 640.0f);
    addChild(frame);

    auto* caption = engine::Label::createWithTTF("Loading...", kRoundedFont, 34.0f);
    caption->setColor(kInk);
    caption->setPosition(kCentreX, 680.0f);
    addChild(caption);

    auto* track = engine::Sprite::createWithTexture(
        DemoPictures::roundedBox("demo/track", 480, 44, 22.0f, kCream, 4.0f));
    track->setPosition(kCentreX, 610.0f);
    addChild(track);

    auto* bar = engine::ProgressTimer::create(engine::Sprite::createWithTexture(
        DemoPictures::roundedBox("demo/bar", 480, 44, 22.0f, kPink, 4.0f)));
    bar->setName("progress");
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change rate in x alone make the bar fill from left to
    // right at its full height.
    bar->setMidpoint({0.0f, 0.5f});
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setPosition(kCentreX, 610.0f);
    // Each round fills for 2.5 seconds and rests full for 0.5. ProgressFromTo names its start
    // value, so the next round begins at 0 again.
    bar->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ProgressFromTo::create(2.5f, 0.0f, 100.0f), engine::DelayTime::create(0.5f))));
    addChild(bar);
}

void DemoScene::addFountain() {
    // About 100 drops a second living 1.5 seconds on average make some 150 alive at once, which
    // fits under this cap of 160.
    auto* fountain = engine::ParticleSystemQuad::createWithTotalParticles(160);
    fountain->setName("fountain");
    fountain->setTexture(DemoPictures::roundedBox("demo/drop", 32, 32, 16.0f, kSky, 0.0f));
    fountain->setEmitterMode(engine::ParticleSystem::Mode::GRAVITY);
    fountain->setDuration(engine::ParticleSystem::DURATION_INFINITY);
    fountain->setEmissionRate(100.0f);
    // At a speed of 380 straight up, this pull turns a drop round after about 0.9 seconds, some
    // 172 units above the emitter. With a life of 1.5 seconds it fades out on its way down.
    fountain->setGravity({0.0f, -420.0f});
    fountain->setSpeed(380.0f);
    fountain->setSpeedVar(60.0f);
    fountain->setAngle(90.0f);
    fountain->setAngleVar(12.0f);
    fountain->setLife(1.5f);
    fountain->setLifeVar(0.3f);
    fountain->setStartSize(24.0f);
    fountain->setStartSizeVar(6.0f);
    fountain->setEndSize(8.0f);
    fountain->setStartColor(engine::Color4F(kSky, 1.0f));
    fountain->setEndColor(engine::Color4F(kLilac, 0.0f));
    fountain->setPosition(150.0f, 240.0f);
    addChild(fountain);
}

void DemoScene::addNestedClipping() {
    auto* outerMask = disc("demo/mask-disc", 200, kGold);
    auto* outer = engine::ClippingNode::create(outerMask);
    // Parts of the mask picture below this alpha do not count as mask. Without a threshold the
    // clear corners around the disc could let content through as well.
    outer->setAlphaThreshold(0.5f);
    outer->setName("clipping");
    outer->setPosition(kCentreX, 330.0f);

    auto* innerMask = engine::Sprite::createWithTexture(
        DemoPictures::roundedBox("demo/mask-box", 170, 170, 30.0f, kGold, 0.0f));
    // Turned by 45 degrees, the box reaches about 108 from the centre at its rounded corners but
    // only 85 at its sides. The outer disc has a radius of 100, so it trims the corners while the
    // box trims the rest, and both clips show.
    innerMask->setRotation(45.0f);
    auto* inner = engine::ClippingNode::create(innerMask);
    inner->setAlphaThreshold(0.5f);

    auto* stripes = engine::Sprite::createWithTexture(
        DemoPictures::stripes("demo/stripes", 256, kMint, kLilac, 18));
    // Only the stripes turn. The masks are not their parents or children, so the clipped outline
    // stays still.
    stripes->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    inner->addChild(stripes);
    outer->addChild(inner);
    addChild(outer);
}

void DemoScene::addPaintedCanvas() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The canvas takes the view's horizontal scale as its density, or 1 when there is no view.
    const float density = view != nullptr ? view->getScaleX() : 1.0f;
    _canvas = engine::RenderTexture::create(kCanvasSide, kCanvasSide, density);
    // Leaving before the schedule call means paintStroke never runs without a canvas and a brush.
    if (_canvas == nullptr) return;
    _canvas->setName("canvas");
    _canvas->setPosition(600.0f, 330.0f);
    _canvas->clear(1.0f, 0.96f, 0.88f, 1.0f);
    addChild(_canvas);
    _brush = disc("demo/brush", 28, kDeepPink);
    // The brush gets no parent that would keep it alive, so the scene holds its own reference
    // until the destructor.
    _brush->retain();
    schedule([this](float dt) { paintStroke(dt); }, "paint");
}

void DemoScene::paintStroke(float dt) {
    _paintTime += dt;
    if (_paintTime >= kCanvasCycleSeconds) {
        // Subtracting keeps the overshoot, where a reset to zero would lose it: 8.02 becomes 0.02.
        _paintTime -= kCanvasCycleSeconds;
        _canvas->clear(1.0f, 0.96f, 0.88f, 1.0f);
    }
    const float half = kCanvasSide / 2.0f;
    // The centre stays within 80 of the middle at 110, so it moves between 30 and 190. With the
    // brush's radius of 14 the stroke keeps inside the 220 canvas. The unequal rates make it weave
    // instead of circling.
    _brush->setPosition(half + 80.0f * std::cos(1.3f * _paintTime),
                        half + 80.0f * std::sin(2.1f * _paintTime));
    // Nothing is cleared here, so the dabs of earlier frames stay and join up into a line.
    _canvas->begin();
    _canvas->drawNode(_brush);
    _canvas->end();
}

void DemoScene::listenForTaps() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        for (int i = 1; i <= 3; ++i) {
            // Looking the sprite up at each touch avoids holding a pointer to it, and one that has
            // been removed is passed over.
            engine::Node* sprite = getChildByName("sprite" + std::to_string(i));
            if (sprite == nullptr) continue;
            if (!engine::NodeQuery::worldBoundingBox(*sprite).containsPoint(touch->getLocation())) {
                continue;
            }
            // This runs beside the bobbing, since one changes scale and the other position. The
            // second step goes to a scale of exactly 1, so quick repeated taps do not leave the
            // sprite enlarged.
            sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f),
                                                       engine::ScaleTo::create(0.15f, 1.0f)));
            return true;
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

}  // namespace host
