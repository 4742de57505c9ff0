// The washing hand (shampoo and conditioner) and the cucumber slices of the spa scene.
#include <algorithm>

#include "app/Common.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/event/Touch.h"
#include "game/career/MUtils.h"
#include "game/makeover/P003.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelTouchEvent.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Runs two parts of the spa that leave the ordinary tool drag: the washing hand, which works
// shampoo or conditioner into the hair, and the cucumber slices, which stick to the face or fall.
// Pressing a bottle sets _handMode, and from then on moves from the bottle or from the draw layer
// both end in handMoved. The first move freezes the interface and endRub thaws it when the finger
// lifts. A slice over the face is tested against its two places, and one that was not placed falls
// as a copy while the tray's own slice comes back.
constexpr const char* kPen = "pen/solid_brush.png";
constexpr float kHandFade = 0.2f;
// Largest distance, in world units, from the middle of a slice to a place on the face; exactly 50
// still counts as a hit.
constexpr float kCukeReach = 50.0f;
// Units a second, so that every slice falls equally fast from any height: 800 units take one
// second.
constexpr float kFallSpeed = 800.0f;

}  // namespace

// --- the washing hand -------------------------------------------------------------------------

void P003::showWashHand(const engine::Vec2& world, const std::string& userString) {
    if (_washHand == nullptr) return;
    // The fade-out of the last lift may still be running and ends in a Hide, which would take away
    // the hand that is just appearing.
    _washHand->stopAllActions();
    _washHand->setUserString(userString);
    _washHand->setPosition(convertToNodeSpace(world));
    _washHand->setOpacity(0);
    _washHand->setVisible(true);
    _washHand->runAction(engine::FadeIn::create(kHandFade));
}

// A second press on the bottle in use puts it back and ends hand mode; a press on another bottle
// swaps the two. restoreShampoo clears _shampooInUse, so the old bottle is noted first and is only
// compared afterwards.
void P003::takeShampoo(engine::Node* bottle, QelTouchEvent* event) {
    engine::Node* previous = _shampooInUse.get();
    restoreShampoo();
    if (previous == bottle) {
        _handMode = false;
        if (_washHand != nullptr) _washHand->setVisible(false);
        return;
    }
    if (_face == nullptr || event == nullptr || event->touch == nullptr) return;
    std::string mode;
    std::string number;
    getSpriteMode(bottle, mode, number);
    _shampooInUse = bottle;
    bottle->setVisible(false);
    showScrollItemShadow(bottle, false);
    // For a bottle without an open picture the lookup adds an entry holding null. restoreShampoo
    // walks the same map, so it tests for null and still finds the hidden bottle.
    if (engine::Node* open = _openPictures[bottle]) {
        open->setVisible(true);
        runActionMoveAndRotate(open);
    }
    _handMode = true;
    _face->setHairStatus(1);
    _face->setHairBubbleNumber(number);
    showWashHand(event->touch->getLocation(), "shampoo:" + number);
    // A dragged tool leaves its tip's offset in the face model. The hand works right under the
    // finger, so the offset goes back to zero.
    _face->setDrawingOffset(engine::Vec2::ZERO);
    Common::sound.play("Spa:spa_011");
    playChooseRandomSound();
    checkFirstOperation();
}

void P003::takeConditioner(engine::Node* bottle, QelTouchEvent* event) {
    if (_conditionerInUse) {
        restoreConditioner();
        _handMode = false;
        return;
    }
    if (_face == nullptr || event == nullptr || event->touch == nullptr) return;
    // Has to be read before the bottle is hidden below; it decides at the end whether hair status
    // 2 replaces status 1.
    const bool wasHidden = !bottle->isVisible();
    _conditionerInUse = true;
    if (_conditionerOpen != nullptr) {
        _conditionerOpen->setVisible(true);
        runActionMoveAndRotate(_conditionerOpen);
    }
    bottle->setVisible(false);
    // Only the word after the colon changes. getSpriteMode still reads "conditioner" as the mode,
    // so the touch handlers go on treating the node as the bottle.
    if (QelBase* base = QelBase::convertToQelBase(bottle)) base->setUserString("conditioner:open");
    _handMode = true;
    _face->setHairStatus(1);
    _face->clearRenderData();
    _face->setCurRenderType(RenderConditionerWater);
    _face->setCurSpriteImage(_face->getSpriteCloneByRenderType(RenderConditionerWater));
    _face->setCanvasPen(kPen, engine::Vec2::ZERO, 2.0f);
    // The stroke opens with the press itself, after type, picture and pen are set. It is closed by
    // restoreConditioner or by the end of a touch on the draw layer.
    _face->doCanvasTouchBegan(event->touch);
    showWashHand(event->touch->getLocation(), "conditioner");
    Common::sound.play("Spa:spa_011");
    if (wasHidden) _face->setHairStatus(2);
}

// Lifts the open bottle 30 units above its saved position, then rocks it until its actions are
// stopped. One cycle turns -5, +10 and -5 degrees in two seconds, a sum of zero, so the rocking
// does not drift.
void P003::runActionMoveAndRotate(engine::Node* bottle) {
    QelBase* base = QelBase::convertToQelBase(bottle);
    if (base == nullptr) return;
    bottle->stopAllActions();
    bottle->setPosition(base->getSavedPosition());
    engine::RefPtr<engine::Node> held(bottle);
    bottle->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, base->getSavedPosition() + engine::Vec2(0.0f, 30.0f)),
        engine::CallFunc::create([held] {
            held->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::RotateBy::create(0.5f, -5.0f), engine::RotateBy::create(1.0f, 10.0f),
                engine::RotateBy::create(0.5f, -5.0f))));
        })));
}

// Goes through all bottles rather than just the one in use, so that every hidden bottle shows
// again and every open picture rests. It may be called with no shampoo in use.
void P003::restoreShampoo() {
    for (auto& [bottle, open] : _openPictures) {
        if (open != nullptr) {
            open->stopAllActions();
            open->setVisible(false);
        }
        if (!bottle->isVisible()) {
            bottle->setVisible(true);
            restoreBaseNodeStatus(bottle, 0.3f, true);
        }
    }
    _shampooInUse.reset();
    if (_face != nullptr) _face->setHairBubbleNumber("");
}

void P003::restoreConditioner() {
    if (_conditionerOpen != nullptr) {
        _conditionerOpen->stopAllActions();
        _conditionerOpen->setVisible(false);
    }
    // Without a conditioner in use there is no bottle to bring back and no stroke to close, so a
    // call then does no more than hide the open picture.
    if (_conditioner != nullptr && _conditionerInUse) {
        _conditioner->setVisible(true);
        if (QelBase* base = QelBase::convertToQelBase(_conditioner)) {
            base->setUserString("conditioner:close");
        }
        restoreBaseNodeStatus(_conditioner, 0.3f, true);
        if (_face != nullptr) _face->doCanvasTouchEnded(nullptr);
    }
    _conditionerInUse = false;
}

// Shared by moves that began on a bottle and moves on the draw layer. Shampoo is asked first, so
// conditioner strokes are drawn only when no shampoo bottle is held.
void P003::handMoved(engine::Touch* touch) {
    // True for the first move of a rub only; later moves find the interface frozen and skip the
    // costly picture.
    if (!isInterfaceFrozen()) {
        // No hint while the hand rubs; its wait starts again when the hand lifts.
        stopTipAction();
        freezeInterface(_shampooInUse ? _shampooInUse.get() : _conditioner);
    }
    if (_washHand != nullptr) _washHand->setPosition(convertToNodeSpace(touch->getLocation()));
    playSpray(touch->getLocation());
    if (_face == nullptr) return;
    if (_shampooInUse) {
        _face->addHairBubble(touch);
    } else if (_conditionerInUse) {
        _face->doCanvasTouchMoved(touch);
        _face->setUsedConditioner(true);
        _face->playConditionerSound(touch);
    }
}

bool P003::onDrawLayerTouchAble(engine::Node*, QelTouchEvent* event) {
    if (!_handMode || event == nullptr || event->touch == nullptr || _face == nullptr) return false;
    playChooseRandomSound();
    // The hand keeps the user string of the product it already carries; just its place and its
    // fade start anew.
    showWashHand(event->touch->getLocation(),
                 _washHand != nullptr ? _washHand->getUserString() : "");
    if (_shampooInUse) _face->setDrawingOffset(engine::Vec2::ZERO);
    if (_conditionerInUse) {
        // If the face model has no pen, the same type, picture and pen as in takeConditioner are
        // set up before the stroke begins.
        if (!_face->isPenSet()) {
            _face->setCurRenderType(RenderConditionerWater);
            _face->setCurSpriteImage(_face->getSpriteCloneByRenderType(RenderConditionerWater));
            _face->setCanvasPen(kPen, engine::Vec2::ZERO, 2.0f);
        }
        _face->doCanvasTouchBegan(event->touch);
    }
    return true;
}

bool P003::onDrawLayerWillMoveTo(engine::Node*, QelTouchEvent* event) {
    if (!_handMode || event == nullptr || event->touch == nullptr) return false;
    handMoved(event->touch);
    return false;
}

// Does nothing for a press that never moved, as nothing was frozen. While a tool is dragged the
// frozen picture belongs to that drag, and dropTool releases it.
void P003::endRub() {
    if (!isInterfaceFrozen() || _dragged) return;
    thawInterface();
    startTipAction(_currentPage, _currentPage, 0.0f);
}

void P003::onDrawLayerTouchEnd(engine::Node* node, QelTouchEvent* event) {
    endRub();
    if (_washHand != nullptr && _washHand->isVisible()) {
        // The hand fades but _handMode stays set, so the next touch on the draw layer brings it
        // back with the same product.
        _washHand->runAction(
            engine::Sequence::create(engine::FadeOut::create(kHandFade), engine::Hide::create()));
    }
    if (QelBase* base = QelBase::convertToQelBase(node)) base->restoreSavedPosition(0.0f);
    // The lathering and rinsing sounds last as long as the hand is on the hair.
    Common::sound.stop("Spa:spa_002");
    Common::sound.stop("Spa:spa_004");
    if (_conditionerInUse && _face != nullptr) {
        _face->doCanvasTouchEnded(event != nullptr ? event->touch : nullptr);
    }
}

// --- cucumbers --------------------------------------------------------------------------------

void P003::checkCukeInFace(engine::Node* slice, int slot) {
    QelSprite* place = slot == 1 ? _face->getCuke1() : _face->getCuke2();
    // A slice that has finished shrinking is hidden, so later moves of the same drag pass over it.
    if (place == nullptr || slice == nullptr || !slice->isVisible()) return;
    const engine::Rect sliceBox = QelUtils::calculateAABBInWorld(slice);
    const engine::Vec2 sliceWorld(sliceBox.getMidX(), sliceBox.getMidY());
    const engine::Vec2 placeWorld = place->getParent()->convertToWorldSpace(place->getPosition());
    if (sliceWorld.distance(placeWorld) > kCukeReach) return;
    slice->stopAllActions();
    slice->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.0f), engine::Hide::create()));
    // The slice already lying here leaves first: cukeFalling needs the tray object still recorded
    // for this slot, and the lines below overwrite it.
    if (place->isVisible()) cukeFalling(place, slot);
    std::string mode;
    std::string number;
    getSpriteMode(slice, mode, number);
    _face->changeNodeTo(place, number);
    place->setOpacity(255);
    place->setVisible(true);
    Common::sound.play("Spa:spa_007");
    // Keeps dealSpriteEvent from trying the second place, and tells resetSpriteEffect that the
    // slice must not fall off.
    _cukePlaced = true;
    if (slot == 1) {
        _face->setCuke1Object(slice);
    } else {
        _face->setCuke2Object(slice);
    }
}

// Hands the face model the slice on the face together with the tray slice it came from.
void P003::cukeFalling(engine::Node* slice, int slot) {
    _face->restoreCukeObject(slice, slot == 1 ? _face->getCuke1Object() : _face->getCuke2Object(),
                             true);
}

// A copy falls in the scene's own space while the real slice waits, hidden, to return to the tray.
void P003::cukeFallsOff(engine::Node* slice) {
    QelBase* base = QelBase::convertToQelBase(slice);
    if (base == nullptr) return;
    QelBase* copy = base->cloneToNode(this, 1000, false, true);
    slice->setVisible(false);
    engine::RefPtr<engine::Node> tray(slice);
    auto comeBack = [this, tray] {
        auto* sprite = dynamic_cast<QelSprite*>(tray.get());
        if (sprite != nullptr) {
            std::string file = sprite->getSpriteFileName();
            // Undoes the change to the taken picture that setSpriteEffect made when the slice was
            // picked up.
            if (QelUtils::replace(file, "cukeTake01", "cuke01")) showPicture(sprite, file);
        }
        tray->setVisible(true);
        restoreBaseNodeStatus(tray.get(), 0.0f, true);
    };
    if (copy == nullptr) {
        comeBack();
        return;
    }
    engine::Node* falling = copy->nodeInstance();
    const engine::Vec2 world = convertToWorldSpace(falling->getPosition());
    const float bottom = _visibleOrigin.y - 100.0f;
    // With the visible origin at 0 and the copy at height 540, the way down to -100 is 640 units
    // and takes 0.8 seconds. A copy already below that line would give a negative time, hence the
    // zero.
    const float seconds = std::max(0.0f, world.y - bottom) / kFallSpeed;
    falling->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, convertToNodeSpace({world.x, bottom})),
        engine::CallFunc::create([falling, comeBack] {
            // The tray slice is restored before the copy is removed, as removal can destroy the
            // copy together with the action that is running this callback.
            comeBack();
            falling->removeFromParent();
        })));
}
