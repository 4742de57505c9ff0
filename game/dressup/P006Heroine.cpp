/*
 * Puts the heroine on the stage and lets the player drag and turn her. She is split over two
 * layers of the same size: the people layer shows her, while the handle layer takes the touches
 * and the people layer follows it. A press flips the handle and may start the voice, a drag is
 * held inside the visible area, and the release clears _touching. A model that loads gets her
 * makeup and clothes through inherited methods; otherwise a portrait takes her place.
 */
#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Log.h"
#include "game/dressup/P006.h"
#include "platform/QelUtils.h"
#include "toolkit/QelTouchEvent.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr int kTapsPerVoice = 4;
const engine::Vec2 kModelPosition{115.0f, 510.0f};

// Both layers share this size and anchor, so one position fits both. The anchor in the middle of
// the bottom edge places her by her feet and lets a flip turn her about her own centre line.
QelLayer* createPeopleSizedLayer(const char* name) {
    QelLayer* layer = QelLayer::create();
    layer->setName(name);
    layer->setContentSize({P006::kPeopleWidth, P006::kPeopleHeight});
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.0f});
    return layer;
}

}  // namespace

void P006::initGirlAndFriendLayer() {
    _peopleLayer = createPeopleSizedLayer("people");
    addChild(_peopleLayer, kPeopleZOrder);
    QelLayerJson* model = _modelDocument;
    if (model == nullptr) model = QelLayerJson::create(kModelDocument);
    // A document without sub nodes would show nothing, so it is treated like a missing one and the
    // portrait is used.
    if (model != nullptr && model->getSubNodeCount() == 0) model = nullptr;
    if (model != nullptr) {
        model->setIgnoreAnchorPointForPosition(false);
        model->setAnchorPoint({0.5f, 0.5f});
        model->setPosition(kModelPosition);
        _peopleLayer->addChild(model);
    } else {
        engine::logWarning("P006", "no heroine model %s: her portrait stands in", kModelDocument);
        addStandInPortrait();
    }
    dressHeroine(model);

    _handleLayer = createPeopleSizedLayer(kHandleName);
    addChild(_handleLayer, kPeopleZOrder);
    // The height centres the 950 high layer and then lowers it by 20: a visible height of 1136
    // gives 93 - 20 = 73 above the visible origin.
    _handleHome = {_visibleOrigin.x + 0.3f * _visibleSize.width,
                   _visibleOrigin.y + (_visibleSize.height - kPeopleHeight) / 2 - 20};
    _handleLayer->setPosition(_visibleRect.getMidX(), _handleHome.y);
    _handleLayer->setOnTouchAble([this](engine::Node* node, QelTouchEvent* event) {
        return doPeopleLayerClick(node, event);
    });
    _handleLayer->setOnTouchEnded([this](engine::Node*, QelTouchEvent*) { _touching = false; });
    _handleLayer->setOnMoving(
        [this](engine::Node* node, QelTouchEvent* event) { doPeopleLayerMoving(node, event); });
    _handleLayer->setClickAble(true);
    _handleLayer->setMoveAble(true);
    _peopleLayer->followNode(_handleLayer, {0, 0}, true, true);
    refreshModelPos();
}

// Brings her back to the middle at her starting height. The absolute value undoes a flip, since
// flipping only changes the sign of the scale.
void P006::refreshModelPos() {
    if (_handleLayer == nullptr) return;
    _handleLayer->setScaleX(std::abs(_handleLayer->getScaleX()));
    _handleLayer->setPosition(_visibleRect.getMidX(), _handleHome.y);
    if (_peopleLayer != nullptr) _peopleLayer->setPosition(_handleLayer->getPosition());
}

bool P006::doPeopleLayerClick(engine::Node* node, QelTouchEvent*) {
    _touching = true;
    if (node == nullptr) return true;
    if (QelUtils::startWith(node->getName(), "girl") && _peopleLayer != nullptr &&
        _peopleLayer->isVisible()) {
        // Every fourth tap also speaks.
        if (_tapCounter + 1 >= kTapsPerVoice) {
            // The counter goes 1, 2, 3 on the first three taps, and the fourth finds 3 + 1 >= 4
            // and resets it. The reset also happens while the voice is still playing, so that tap
            // adds no second voice.
            _tapCounter = 0;
            if (!Common::sound.isPlaying(kVoice)) Common::sound.play(kVoice);
        } else {
            ++_tapCounter;
        }
    }
    node->setScaleX(-node->getScaleX());
    return true;
}

// Pushes the dragged layer back when its box crosses an edge. The anchor share turns the edge into
// a position: in a visible area from 0 to 640, a box 200 wide with anchor 0.5 keeps x between 100
// and 540.
void P006::doPeopleLayerMoving(engine::Node* node, QelTouchEvent*) {
    if (node == nullptr) return;
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 anchor = node->getAnchorPoint();
    engine::Vec2 position = node->getPosition();
    const engine::Rect& visible = _visibleRect;
    if (box.getMinX() < visible.getMinX()) {
        position.x = visible.getMinX() + anchor.x * box.size.width;
    } else if (box.getMaxX() > visible.getMaxX()) {
        position.x = visible.getMaxX() - (1 - anchor.x) * box.size.width;
    }
    if (box.getMinY() < visible.getMinY()) {
        position.y = visible.getMinY() + anchor.y * box.size.height;
    } else if (box.getMaxY() > visible.getMaxY()) {
        position.y = visible.getMaxY() - (1 - anchor.y) * box.size.height;
    }
    node->setPosition(position);
}

// The stage is never empty: without the model her home-page portrait stands there.
void P006::addStandInPortrait() {
    engine::Sprite* portrait = engine::Sprite::create(kStandInPicture);
    if (portrait == nullptr) return;
    const engine::Size size = portrait->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The smaller ratio keeps the portrait within 320 by 950 without distorting it: a picture
        // of 640 by 950 gets min(0.5, 1) = 0.5. The size check above prevents a division by zero.
        portrait->setScale(std::min(kPeopleWidth * 1.6f / size.width, kPeopleHeight / size.height));
    }
    portrait->setAnchorPoint({0.5f, 0.0f});
    portrait->setPosition(kPeopleWidth / 2, 0);
    _peopleLayer->addChild(portrait);
}

void P006::dressHeroine(QelLayerJson* model) {
    if (model == nullptr) return;
    // Comes first because the two calls after it are not given the model.
    setModelDocument(model);
    initMakeupToGirl();
    initDressUpToGirl(false);
}

// Stops the idle clock for as long as the snapshot is open; onSnapshotClosed() lets it start again
// from zero.
void P006::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    _touching = true;
}

void P006::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    _touching = false;
}
