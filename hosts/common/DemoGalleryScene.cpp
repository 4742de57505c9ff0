/*
 * Builds a scene for trying out scroll lists, tiles and frame animation, with thumbnails that can
 * be dragged from a paged row into a basket and put back. A drag runs through three touch
 * callbacks: pickUp hides the thumbnail and creates a travelling copy, carry moves the copy along,
 * and drop either keeps it in the basket or flies it home. The carried thumbnail and its copy are
 * set together and cleared together. What lies in the basket is kept in two parallel lists,
 * colours and nodes, which must grow and shrink in step.
 */
#include "hosts/common/DemoGalleryScene.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/LayerGradient.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/math/Rect.h"
#include "hosts/common/DemoAnimationFrames.h"
#include "hosts/common/DemoPalette.h"
#include "hosts/common/DemoPictures.h"
#include "hosts/common/DemoPillButton.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelLayerTile.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelSpriteAni.h"
#include "toolkit/QelTrackBar.h"
#include "toolkit/QelVScrollLayer.h"

namespace host {

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Vec2;

using namespace palette;

const Color3B kThumbColours[] = {kPink, kLilac, kMint, kSky, kGold};
// Must equal the length of kThumbColours, because colour indexes are taken modulo this number.
constexpr int kColourCount = 5;

// At 120 a slot, the 600 wide window shows five, so fifteen thumbnails fill three pages.
constexpr int kThumbnails = 15;
constexpr float kThumbSide = 104.0f;
// Five thumbnails a page.
constexpr float kSlot = 120.0f;
const Rect kRowWindow{84.0f, 640.0f, 600.0f, 140.0f};
const Rect kBasketArea{84.0f, 850.0f, 380.0f, 160.0f};
const Rect kColumnWindow{60.0f, 110.0f, 150.0f, 380.0f};
constexpr float kFlyBackSeconds = 0.25f;
constexpr float kSlideSeconds = 0.3f;

engine::Label* caption(const std::string& text, const Vec2& at, float size = 26.0f) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "sans", size);
    label->setColor(kInk);
    label->setPosition(at);
    return label;
}

// The cache key holds just the colour index, so thumbnails of one colour share a key. The index
// must lie between 0 and 4. The literal 104 repeats kThumbSide and has to change with it.
engine::Texture2D* thumbTexture(int colour) {
    return DemoPictures::roundedBox("demo/thumb-" + std::to_string(colour), 104, 104, 26.0f,
                                    kThumbColours[colour], 4.0f);
}

// A node's position is relative to its parent, so the parent does the conversion. Without a parent
// the position is returned unchanged.
Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

}  // namespace

DemoGalleryScene* DemoGalleryScene::create() {
    return engine::initAndAutorelease(new DemoGalleryScene());
}

void DemoGalleryScene::addOpenButton(engine::Scene* demo) {
    // The callback captures nothing, so it does not depend on the demo scene's lifetime. When the
    // gallery cannot be created, a tap leaves the current scene in place.
    QelSprite* open = DemoPillButton::create("galleryButton", "Toolkit gallery", kLilac, [] {
        if (DemoGalleryScene* gallery = create()) {
            engine::Director::getInstance()->pushScene(gallery);
        }
    });
    if (open == nullptr) return;
    open->setPosition(384.0f, 1260.0f);
    demo->addChild(open, 10);
}

bool DemoGalleryScene::init() {
    if (!engine::Scene::init()) return false;
    setName("gallery");
    addBackground();
    addPagedRow();
    addBasket();
    addFreeColumn();
    addTilesAndAnimation();
    addButtons();
    return true;
}

void DemoGalleryScene::addBackground() {
    auto* background =
        engine::LayerGradient::create(engine::Color4B(kCream, 255), engine::Color4B(kSky, 255));
    addChild(background, -1);
    addChild(caption("Toolkit gallery", {384.0f, 1180.0f}, 44.0f));
    addChild(caption("Swipe or flick the row; pull past its ends.", {384.0f, 1110.0f}));
    addChild(caption("Drag a thumbnail up and drop it in the basket.", {384.0f, 1075.0f}));
    addChild(caption("Tap a chip of the column to select it.", {384.0f, 1040.0f}));
}

// --- the paged row and dragging out ---------------------------------------------------------

QelSprite* DemoGalleryScene::newThumbnail(int colour) {
    QelSprite* thumbnail = QelSprite::createWithTexture(thumbTexture(colour), nullptr);
    // The tag carries the colour index through the drag: drop reads it to record what went into
    // the basket, and putBack later builds a thumbnail of the same colour from that record.
    thumbnail->setUserTag(static_cast<float>(colour));
    // Just the height is fixed here; the place along the row is left to the scroll layer.
    thumbnail->setPositionY(kRowWindow.getMidY());
    wireThumbnail(thumbnail);
    return thumbnail;
}

// The answer from pickUp decides whether a move belongs to the thumbnail. Both carry and drop
// first check that this thumbnail is the carried one, so callbacks for a thumbnail that was not
// picked up change nothing.
void DemoGalleryScene::wireThumbnail(QelSprite* thumbnail) {
    thumbnail->setOnWillMoveTo([this, thumbnail](engine::Node*, QelTouchEvent* event) {
        return pickUp(thumbnail, event);
    });
    thumbnail->setOnMoving([this, thumbnail](engine::Node*, QelTouchEvent*) { carry(thumbnail); });
    thumbnail->setOnMoveEnded(
        [this, thumbnail](engine::Node*, QelTouchEvent*) { drop(thumbnail); });
}

void DemoGalleryScene::addPagedRow() {
    QelScrollLayer::Items items;
    for (int i = 0; i < kThumbnails; ++i) {
        QelSprite* thumbnail = newThumbnail(_nextColour);
        // Colours run 0 to 4 and start over, so neighbours in the row differ.
        _nextColour = (_nextColour + 1) % kColourCount;
        items.emplace_back(QelScrollItem::create(thumbnail, kSlot, kThumbSide));
    }
    _row = QelHScrollLayer::create(items, kRowWindow, std::nullopt, false, 255, Color3B::WHITE,
                                   false, false, true, 0.0f, 0.0f);
    if (_row == nullptr) return;
    _row->setName("pagedRow");
    _row->setPaged(true);
    addChild(_row);

    QelTrackBar* dots = QelTrackBar::create();
    dots->setName("pageDots");
    dots->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10.0f);
    dots->setPosition(384.0f, kRowWindow.getMinY() - 24.0f);
    addChild(dots);
    _row->setPageChangedTrackbar(dots);
}

bool DemoGalleryScene::pickUp(QelSprite* thumbnail, QelTouchEvent* event) {
    // Later moves of a drag already under way are accepted at once, without testing the direction
    // again or making a second copy.
    if (_carried == thumbnail) return true;
    // Anything but a move up out of the row scrolls the row instead.
    if (_carried != nullptr || !event->isDragOutUp(30.0f, 50.0f, 10.0f)) return false;
    _carried = thumbnail;
    // The row is sent to its current page and then held, so it does not scroll under the drag.
    // Each successful pickUp needs the resumeScroll in drop to release it.
    _row->showCurrPage(true);
    _row->pauseScroll();
    // A copy travels over the scene, so the clipped row never cuts it off.
    _traveller = QelSprite::createWithTexture(thumbnail->getTexture(), nullptr);
    _traveller->setScale(1.1f);
    addChild(_traveller, 20);
    // The thumbnail is hidden but stays an item of the row, because carry goes on reading its
    // position to place the copy.
    thumbnail->setVisible(false);
    carry(thumbnail);
    return true;
}

void DemoGalleryScene::carry(QelSprite* thumbnail) {
    if (_carried != thumbnail || _traveller == nullptr) return;
    // The thumbnail's position is in its parent's coordinates and the copy is a child of the
    // scene, so the point goes through world space. Copying it directly would ignore any offset of
    // the row.
    _traveller->setPosition(convertToNodeSpace(worldPosition(thumbnail)));
}

void DemoGalleryScene::drop(QelSprite* thumbnail) {
    if (_carried != thumbnail) return;
    // The drag state is cleared before the outcome is decided, so both branches leave the scene
    // ready for another pickUp. The local pointer keeps hold of the copy for the animation.
    _carried = nullptr;
    QelSprite* traveller = _traveller;
    _traveller = nullptr;
    _row->resumeScroll();
    // The copy's own centre is tested against the basket, not the touch point.
    if (kBasketArea.containsPoint(traveller->getPosition())) {
        // Into the basket: the row closes the gap.
        const int colour = static_cast<int>(thumbnail->getUserTag());
        // The colour was read first because the row may let go of the thumbnail here; the rest of
        // this branch uses the copy alone.
        _row->removeItem(thumbnail, kSlideSeconds, true, nullptr);
        const int inBasket = static_cast<int>(_collected.size());
        _collected.push_back(colour);
        _collectedNodes.emplace_back(traveller);
        const Vec2 spot{kBasketArea.getMinX() + 50.0f + 60.0f * (inBasket % 5),
                        kBasketArea.getMinY() + 50.0f + 50.0f * ((inBasket / 5) % 2)};
        traveller->runAction(engine::EaseSineOut::create(engine::MoveTo::create(0.2f, spot)));
        traveller->setScale(0.5f);
        return;
    }
    // Anywhere else: back into its slot.
    thumbnail->restoreSavedPosition(0.0f);
    // The slot is read after the thumbnail has been put back with zero duration. Read any earlier,
    // it would give the point where the drag ended.
    const Vec2 slot = convertToNodeSpace(worldPosition(thumbnail));
    // The real thumbnail reappears when the copy arrives, and the copy is removed in the same
    // step, so the two are not seen apart.
    traveller->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(kFlyBackSeconds, slot)),
        engine::CallFunc::create([thumbnail, traveller] {
            thumbnail->setVisible(true);
            traveller->removeFromParent();
        })));
}

// Takes back the latest drop first. Dropping three thumbnails and tapping three times returns them
// in reverse order, and a tap on an empty basket does nothing.
void DemoGalleryScene::putBack() {
    if (_collected.empty() || _row == nullptr) return;
    const int colour = _collected.back();
    _collected.pop_back();
    _collectedNodes.back()->removeFromParent();
    _collectedNodes.pop_back();
    // The row turns to its beginning before the insertion at index 0, so the new thumbnail slides
    // in where the player can see it.
    _row->showPage(0.0f, true, true);
    // A new thumbnail is made from the stored colour, since the dropped one was removed from the
    // row. It goes through newThumbnail and so can be dragged again.
    _row->insertItem(0, QelScrollItem::create(newThumbnail(colour), kSlot, kThumbSide),
                     kSlideSeconds, nullptr, 0.0f);
}

void DemoGalleryScene::addBasket() {
    // The basket is just a picture: drop tests kBasketArea, not this sprite. The 380 by 160 size
    // repeats that rectangle, so change both together.
    _basket = engine::Sprite::createWithTexture(
        DemoPictures::roundedBox("demo/basket", 380, 160, 40.0f, kCream, 5.0f));
    _basket->setName("basket");
    _basket->setPosition(kBasketArea.getMidX(), kBasketArea.getMidY());
    addChild(_basket);
    addChild(caption("Basket", {kBasketArea.getMidX(), kBasketArea.getMaxY() - 24.0f}));
}

// --- the free column, tiles and the animated sprite -----------------------------------------

void DemoGalleryScene::addFreeColumn() {
    QelScrollLayer::Items items;
    for (int i = 0; i < 12; ++i) {
        QelSprite* chip = QelSprite::createWithTexture(
            DemoPictures::roundedBox("demo/chip-" + std::to_string(i % kColourCount), 120, 80,
                                     20.0f, kThumbColours[i % kColourCount], 4.0f),
            nullptr);
        // The reverse of the row: x is fixed and the place along the column is left to the scroll
        // layer.
        chip->setPositionX(kColumnWindow.getMidX());
        items.emplace_back(QelScrollItem::create(chip, 120.0f, 96.0f));
    }
    QelVScrollLayer* column =
        QelVScrollLayer::create(items, kColumnWindow, std::nullopt, false, 180,
                                Color3B{166, 166, 166}, true, false, true, 0.0f, 0.0f);
    if (column == nullptr) return;
    column->setName("freeColumn");
    column->setSelectOnClick(true);
    addChild(column);
    addChild(caption("Free column", {kColumnWindow.getMidX(), kColumnWindow.getMaxY() + 30.0f}));
}

void DemoGalleryScene::addTilesAndAnimation() {
    if (QelLayerTile* tiles = QelLayerTile::create("particles/tex_star.png", 0.5f, 5, 2)) {
        tiles->setName("tiles");
        tiles->setPosition(300.0f, 420.0f);
        addChild(tiles);
        addChild(caption("Tile layer", {300.0f + tiles->getTileWidth() / 2.0f, 400.0f}));
    }
    const std::string prefix = DemoAnimationFrames::install();
    // Without the frame files the gallery still opens, just without the star.
    if (prefix.empty()) return;
    // The bare name "spin_01.png" can be found because install has put the folder on the search
    // path, so install has to come first.
    QelSpriteAni* star = QelSpriteAni::create((prefix + "01.png").c_str());
    if (star == nullptr) return;
    star->setName("animatedStar");
    star->setPosition(460.0f, 230.0f);
    star->setScale(1.5f);
    star->initAni(prefix, DemoAnimationFrames::kCount, 0.08f, 1, false, 1, 2);
    star->playAni(true, false, false);
    // A tap turns it the other way.
    star->setOnClick([star, reversed = false](engine::Node*, QelTouchEvent*) mutable {
        // The flag lives inside the callback, which is why the lambda is mutable. It starts false
        // like the playAni call above, so the first tap reverses the star and the second turns it
        // forward again.
        reversed = !reversed;
        star->playAni(true, false, reversed);
    });
    addChild(star);
    addChild(caption("Animated sprite: tap it", {460.0f, 140.0f}));
}

void DemoGalleryScene::addButtons() {
    // Popping undoes the pushScene of addOpenButton and brings back the scene beneath.
    if (QelSprite* back = DemoPillButton::create(
            "backButton", "Back", kPink, [] { engine::Director::getInstance()->popScene(); })) {
        back->setPosition(160.0f, 1280.0f);
        addChild(back, 10);
    }
    if (QelSprite* restore =
            DemoPillButton::create("putBackButton", "Put back", kMint, [this] { putBack(); })) {
        restore->setPosition(590.0f, kBasketArea.getMidY());
        addChild(restore, 10);
    }
}

}  // namespace host
