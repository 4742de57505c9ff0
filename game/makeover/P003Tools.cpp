// Dragging the spa tools onto the face: picking a tool up, what each tool does while it moves,
// and putting it back.
#include <algorithm>

#include "app/Common.h"
#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/event/Touch.h"
#include "engine/renderer/TextureCache.h"
#include "game/career/MUtils.h"
#include "game/makeover/P003.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelTouchEvent.h"
#include "toolkit/QelTrackBar.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

// Takes a spa tool from the press to its return to the tray. A press starts a short timer; when it
// runs out, or when the finger drags the tool upward sooner, the tool becomes _dragged, gets its
// brush and effect, opens a stroke on the face and freezes the interface. Each move then places
// the tool, draws at its tip and triggers what that tool does, and dropTool undoes it all. The
// words of the tool's user string choose the branch at every stage, and one tool at most is out at
// a time. Taps take another path, for flowers, mask bowls and a small hop.
constexpr int kPickTag = 200;
// Both the wait before a held tool is picked up and the length of its glide to the finger.
constexpr float kPickSeconds = 0.2f;
// The glide of a tool to the finger as it is taken up.
constexpr int kGlideToFingerTag = 4001;
// Added to the saved order, so dragged tools keep their order among themselves.
constexpr int kDraggedZOrder = 1000;
constexpr const char* kPen = "pen/solid_brush.png";
// Measured from the middle of the face to the nearest point of the tool's box.
constexpr float kFaceSoundRadius = 150.0f;
constexpr int64_t kSprayGapMs = 300;

// The cleaning tools: which layers their stroke wipes and the pen that marks it.
struct BrushRule {
    // Both words of the user string joined by the colon, or the first word alone for a tool that
    // has no second.
    const char* mode;
    // The layers the stroke wipes; RenderNone fills a slot that is not needed.
    RenderType first;
    RenderType second;
    // The layer made current for the stroke. Only the conditioner kettle names one here.
    RenderType current;
    float penSize;
};
// Searched from the top for an exact match. A tool without a row falls through to the mask and
// cream brushes, which load a picture as well as a pen.
const BrushRule kBrushRules[] = {
    {"kettle:conditioner", RenderNone, RenderNone, RenderConditionerWater, 0.01f},
    {"kettle:cleanser", RenderSoot, RenderNone, RenderNone, 0.01f},
    {"kettle:mask", RenderFaceMask, RenderSoot, RenderNone, 0.01f},
    {"sponge:soap", RenderSoot, RenderNone, RenderNone, 1.0f},
    {"sponge:mask", RenderFaceMask, RenderSoot, RenderNone, 1.0f},
    {"neat:soap", RenderSoot, RenderNone, RenderNone, 2.0f},
    {"neat:steamer", RenderSoot, RenderNone, RenderNone, 2.0f},
    {"neat:mask", RenderFaceMask, RenderSoot, RenderNone, 2.0f},
    {"pouchbrush", RenderEyePouch, RenderNone, RenderNone, 1.0f},
};

// Tools whose second word is a picture variant or colour, not a kind of stroke.
bool numberedMode(const std::string& mode) {
    // Keeps the number out of the table lookup: "creambrush:02" is looked up as "creambrush",
    // while "sponge:mask" keeps both words.
    return mode == "maskbrush" || mode == "creambrush" || mode == "cuke" || mode == "flower" ||
           mode == "shampoo" || mode == "maskbowl" || mode == "creambox";
}

engine::Vec2 worldOf(const engine::Node* node) {
    return node->getParent() != nullptr
               ? node->getParent()->convertToWorldSpace(node->getPosition())
               : node->getPosition();
}

}  // namespace

// Only the first colon splits. "kettle:mask" gives "kettle" and "mask", "kelp" gives "kelp" and an
// empty second word, and a node that is no QelBase gives two empty words.
void P003::getSpriteMode(engine::Node* tool, std::string& mode, std::string& second) {
    mode.clear();
    second.clear();
    QelBase* base = QelBase::convertToQelBase(tool);
    if (base == nullptr) return;
    const std::string& text = base->getUserString();
    const size_t colon = text.find(':');
    mode = text.substr(0, colon);
    if (colon != std::string::npos) second = text.substr(colon + 1);
}

// Shift from the finger to the tool's position, in the space of the tool's parent. The glide and
// the later moves both add it, so the tool does not jump between them. A kettle with the finger at
// (300, 200) stands at (245, 270).
engine::Vec2 P003::getSpriteOffsetPos(const std::string& mode) {
    if (mode == "kettle") return {-55.0f, 70.0f};
    if (mode == "maskbrush") return {-35.0f, 45.0f};
    if (mode == "tweezers") return {-40.0f, 24.0f};
    if (mode == "pouchbrush") return {-40.0f, 25.0f};
    if (mode == "creambrush") return {-20.0f, 45.0f};
    return engine::Vec2::ZERO;
}

// --- touches on the tools ---------------------------------------------------------------------

bool P003::onScrollItemTouchAble(engine::Node* node, QelTouchEvent* event) {
    std::string mode;
    std::string second;
    getSpriteMode(node, mode, second);
    // Bottles act on the press itself and are never dragged; the touch goes on to move the washing
    // hand.
    if (mode == "shampoo") {
        takeShampoo(node, event);
        return true;
    }
    if (mode == "conditioner") {
        takeConditioner(node, event);
        return true;
    }
    if (_dragged || event == nullptr || event->touch == nullptr) return false;
    // While the menu is still sliding, a press must not pick up a tool that is passing under the
    // finger.
    if (_scroll != nullptr && _scroll->getNumberOfRunningActions() > 0) return false;
    _pendingTouch = event->touch;
    // These are used by tapping, so holding them still starts no pick-up.
    if (mode == "flower" || mode == "maskbowl" || mode == "creambox") return true;
    engine::RefPtr<engine::Node> tool(node);
    engine::Action* pick = engine::Sequence::create(
        engine::DelayTime::create(kPickSeconds), engine::CallFunc::create([this, tool] {
            // The touch is cleared when the finger lifts or another path has already taken the
            // tool, and the timer then does nothing.
            if (_pendingTouch) onScrollItemDragActionTimer(tool.get(), _pendingTouch.get());
        }));
    pick->setTag(kPickTag);
    node->runAction(pick);
    return true;
}

bool P003::onScrollItemWillMoveTo(engine::Node* node, QelTouchEvent* event) {
    if (event == nullptr || event->touch == nullptr) return false;
    std::string mode;
    std::string second;
    getSpriteMode(node, mode, second);
    if (mode == "shampoo" || mode == "conditioner") {
        if (_handMode) {
            handMoved(event->touch);
            if (_face != nullptr) _face->closeEyes();
        }
        return false;
    }
    if (_dragged.get() == node) {
        moveDraggedTool(node, event->touch);
        return false;
    }
    // Movement ends the waiting pick-up, so a sideways swipe can page the menu. A clear pull
    // upward takes the tool at once instead.
    node->stopAllActionsByTag(kPickTag);
    if (event->isDragOutUp(30.0f, 50.0f, 10.0f)) onScrollItemDragActionTimer(node, event->touch);
    return false;
}

void P003::onScrollItemTouchEnd(engine::Node* node, QelTouchEvent* event) {
    node->stopAllActionsByTag(kPickTag);
    // A touch that began on a bottle was moving the hand, so its end is the end of a rub.
    if (node == _shampooInUse.get() || node == _conditioner) endRub();
    _pendingTouch.reset();
    // Also true for kelp that useKelp has already put down in the middle of the touch; it must not
    // be dropped twice.
    if (_dragged.get() != node) return;
    // The release of a drag must not also count as a tap, which would make the tool hop.
    if (event != nullptr) event->setIsClick(false);
    dropTool(node, event != nullptr ? event->touch : nullptr);
}

// Reached from the timer and from the upward pull. Whichever comes first sets _dragged, and the
// other then returns at the check below.
void P003::onScrollItemDragActionTimer(engine::Node* tool, engine::Touch* touch) {
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    if (mode == "shampoo" || mode == "conditioner" || _dragged || touch == nullptr) return;
    if (_face == nullptr) return;
    _dragged = tool;
    _pendingTouch.reset();
    QelBase* base = QelBase::convertToQelBase(tool);
    tool->setLocalZOrder(base->getSavedZOrder() + kDraggedZOrder);
    const engine::Vec2 target =
        tool->getParent()->convertToNodeSpace(touch->getLocation()) + getSpriteOffsetPos(mode);
    // The tag lets moveDraggedTool end this glide alone and leave a turn started by
    // setSpriteEffect running.
    tool->runAction(engine::MoveTo::create(kPickSeconds, target))->setTag(kGlideToFingerTag);
    Common::sound.play("Spa:spa_011");
    // Brush and effect come before the stroke is opened, so that it begins with this tool's layers
    // and pen and not with those of the tool before.
    setSpriteBrush(tool);
    setSpriteEffect(tool);
    _face->doCanvasTouchBegan(touch);
    showScrollItemShadow(tool, false);
    if (_scroll != nullptr) {
        _scroll->showCurrPage(false);
        // Balanced by resumeScroll in dropTool.
        _scroll->pauseScroll();
        // The menu cannot be paged while a tool is out, so its page dots rest.
        if (engine::Node* dots = _scroll->getPageChangedTrackbar()) dots->setVisible(false);
    }
    commonCheck();
    playChooseRandomSound();
    checkFirstOperation();
    freezeInterface(tool);
}

// The order matters: the tool and its followers are placed first, then the tip is measured, then
// the stroke is drawn with that offset, and the tool's own work reads the offset last.
void P003::moveDraggedTool(engine::Node* tool, engine::Touch* touch) {
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    // Following the finger ends only the glide to it: the tool's turn goes on while it moves.
    tool->stopActionByTag(kGlideToFingerTag);
    tool->setPosition(tool->getParent()->convertToNodeSpace(touch->getLocation()) +
                      getSpriteOffsetPos(mode));
    for (engine::Node* follower : {_tweezersOpen, _tweezersClose}) {
        if (mode == "tweezers" && follower != nullptr) follower->setPosition(tool->getPosition());
    }
    auto marker = _emptyMarkers.find(tool);
    if (marker != _emptyMarkers.end() && marker->second != nullptr) {
        // Keeps the empty marker 56 units above the brush's position.
        marker->second->setPosition(tool->getPosition() + engine::Vec2(0.0f, 56.0f));
    }
    engine::Node* tip = tipOf(tool);
    const engine::Vec2 tipWorld =
        tip != nullptr ? tip->getParent()->convertToWorldSpace(tip->getPosition()) : worldOf(tool);
    // Makes the stroke run at the tip rather than under the finger. With the finger at (300, 200)
    // and the tip at (280, 245) the offset is (-20, 45). A tool without a tip uses its own
    // position.
    _face->setDrawingOffset(tipWorld - touch->getLocation());
    _face->doCanvasTouchMoved(touch);
    dealSpriteEvent(tool, touch);
    playSpriteSound(tool);
    // The slice and the pouch brush work at the eyes, so they leave them as they are.
    if (mode != "cuke" && mode != "pouchbrush") _face->closeEyes();
}

// The counterpart of onScrollItemDragActionTimer. The touch may be null, as when useKelp ends the
// drag by itself.
void P003::dropTool(engine::Node* tool, engine::Touch* touch) {
    thawInterface();
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    // A slice does not glide back: it either stays hidden because it was placed, or returns
    // through cukeFallsOff after its fall.
    if (mode != "cuke") restoreBaseNodeStatus(tool, 0.3f, true);
    startTipAction(_currentPage, _currentPage, 0.0f);
    _face->relaxEyes();
    // The stroke is closed before resetSpriteEffect takes away wash mode and the effective-drawing
    // state it was made under.
    _face->doCanvasTouchEnded(touch);
    resetSpriteEffect(tool);
    // Set only when the steamer has been over the face; the last drops are added once for each
    // such drag.
    if (_steamed) {
        _face->addWaterRandom(3);
        _steamed = false;
    }
    if (_scroll != nullptr) {
        _scroll->resumeScroll();
        if (engine::Node* dots = _scroll->getPageChangedTrackbar()) dots->setVisible(true);
    }
    // Cleared at the end, so the tool counts as out, and is kept alive, until everything around it
    // has been put back.
    _dragged.reset();
}

void P003::onScrollItemClick(engine::Node* node, QelTouchEvent* event) {
    std::string mode;
    std::string second;
    getSpriteMode(node, mode, second);
    if (mode == "flower") {
        if (!QelUtils::canClick("spaclick", 500)) return;
        commonCheck();
        // The old flower goes before the new one shows. Tapping the same flower again therefore
        // hides it, shows it and lets its parts drop in once more.
        if (!_flowerNumber.empty()) {
            if (engine::Node* old = _document->getSubNode("flower" + _flowerNumber))
                old->setVisible(false);
        }
        _flowerNumber = second;
        if (engine::Node* flower = _document->getSubNode("flower" + second)) {
            for (engine::Node* part : flower->getChildren()) {
                QelBase* base = QelBase::convertToQelBase(part);
                if (base == nullptr) continue;
                // The node's tag marks parts whose resting place is already saved. Saving again on
                // a later tap could record a part halfway through its fall as its resting place.
                if (part->getTag() != kPickTag) {
                    part->setTag(kPickTag);
                    base->saveCurrentPosition();
                    base->saveCurrentRotation();
                }
                part->stopAllActions();
                part->setPosition(base->getSavedPosition() + engine::Vec2(0.0f, 100.0f));
                // Each part gets its own time, so they do not land together: a roll of 10 gives
                // 0.4 + 0.10 = 0.5 seconds.
                const float seconds = 0.4f + static_cast<float>(QelUtils::randomInt(21)) / 100.0f;
                base->restoreSavedPosition(seconds);
            }
            flower->setVisible(true);
        }
        Common::sound.play("Spa:spa_001");
        startTipAction(_currentPage, _currentPage, 0.0f);
        playChooseRandomSound();
        checkFirstOperation();
        return;
    }
    if (mode == "maskbowl") {
        // std::stoi throws on an empty string, so a bowl without a second word is read as 0.
        engine::Node* brush = pageOf(node)->getChildByName(
            "brush" + QelUtils::stringAddInt("", std::stoi(second.empty() ? "0" : second), 2));
        // A brush being dragged is dipped through checkMaskBowl instead, which also restarts its
        // stroke.
        if (brush == nullptr || brush == _dragged.get()) return;
        auto marker = _emptyMarkers.find(brush);
        if (marker != _emptyMarkers.end() && marker->second != nullptr &&
            marker->second->isVisible()) {
            _maskColour = second;
            // With the marker hidden, the next setSpriteBrush finds the brush full and loads its
            // colour at once.
            marker->second->setVisible(false);
        }
        return;
    }
    if (mode == "shampoo" || mode == "conditioner" || node == _dragged.get()) return;
    (void)event;
    // Put back in zero seconds before the hop, so quick repeated taps all start from the tool's
    // saved place.
    restoreBaseNodeStatus(node, 0.0f, false);
    normalJumpHideShadow(node);
    Common::sound.play("Spa:spa_011");
    startTipAction(_currentPage, _currentPage, 0.0f);
}

// The shadow is away for the 0.4 seconds in the air. The callback holds a reference, so the tool
// is still there when the shadow returns.
void P003::normalJumpHideShadow(engine::Node* tool) {
    showScrollItemShadow(tool, false);
    engine::RefPtr<engine::Node> held(tool);
    tool->runAction(engine::Sequence::create(
        engine::JumpBy::create(0.4f, engine::Vec2::ZERO, 30.0f, 1),
        engine::CallFunc::create([this, held] { showScrollItemShadow(held.get(), true); })));
}

void P003::showScrollItemShadow(engine::Node* tool, bool visible) {
    if (engine::Node* shadow = shadowOf(tool)) shadow->setVisible(visible);
}

// The tool has landed, so its shadow belongs under it again, and a picture changed for use is
// exchanged for a resting one.
void P003::onRestoreBaseNodeComplete(engine::Node* node) {
    showScrollItemShadow(node, true);
    auto* sprite = dynamic_cast<QelSprite*>(node);
    if (sprite == nullptr) return;
    std::string mode;
    std::string second;
    getSpriteMode(node, mode, second);
    const std::string& file = sprite->getSpriteFileName();
    // Soap goes back as variant 02 if the drawing still counts as effective and as 01 otherwise.
    if (mode == "soap" && QelUtils::endWith(file, "03.png")) {
        showPictureVariant(node, _face != nullptr && _face->isEffectiveDrawing() ? "02" : "01");
    } else if (mode == "sponge" && QelUtils::endWith(file, "02.png")) {
        showPictureVariant(node, "01");
    }
}

// --- what a tool does -------------------------------------------------------------------------

void P003::setSpriteBrush(engine::Node* tool) {
    engine::TextureCache::getInstance()->removeUnusedTextures();
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    // "neat:steamer" stays whole to match its row, while "maskbrush:03" is cut to "maskbrush" and
    // its number is used further down as the colour.
    const std::string full = numberedMode(mode) || second.empty() ? mode : mode + ":" + second;
    _face->clearRenderData();
    _face->setDrawingOffset(engine::Vec2::ZERO);
    // Rinsing shampoo draws no stroke; dealSpriteEvent removes the bubbles directly.
    if (full == "kettle:shampoo") return;
    for (const BrushRule& rule : kBrushRules) {
        if (full != rule.mode) continue;
        _face->setBeClearedRender(rule.first, rule.second);
        _face->setCurRenderType(rule.current);
        _face->setCanvasPen(kPen, engine::Vec2::ZERO, rule.penSize);
        return;
    }
    if (mode == "maskbrush") {
        // A brush still showing its empty marker gets no pen and so paints nothing. The cleared
        // colour is what later allows checkMaskBowl to fill it.
        auto marker = _emptyMarkers.find(tool);
        if (marker != _emptyMarkers.end() && marker->second != nullptr &&
            marker->second->isVisible()) {
            _maskColour.clear();
            return;
        }
        loadMaskBrush(tool, second);
    } else if (mode == "creambrush") {
        // Cream wipes the soot in the same stroke that paints the facial layer.
        _face->setBeClearedRender(RenderSoot, RenderNone);
        _face->setCurRenderType(RenderSpaFacial);
        QelSprite* cream = _face->getSpriteCloneByRenderType(RenderSpaFacial);
        if (cream != nullptr) _face->changeNodeTo(cream, second);
        _face->setCurSpriteImage(cream);
        _face->setCanvasPen(kPen, engine::Vec2::ZERO, 1.0f);
    }
}

// A filled _maskColour stands for a loaded brush, and checkMaskBowl relies on it to load only once
// a drag.
void P003::loadMaskBrush(engine::Node*, const std::string& colour) {
    _maskColour = colour;
    _face->setCurRenderType(RenderFaceMask);
    QelSprite* mask = _face->getSpriteCloneByRenderType(RenderFaceMask);
    if (mask != nullptr) _face->changeNodeTo(mask, colour);
    _face->setCurSpriteImage(mask);
    _face->setCanvasPen(kPen, engine::Vec2::ZERO, 1.0f);
}

// What the tool shows and sounds like from the moment it is taken; resetSpriteEffect undoes it.
// Effective drawing starts off and is switched on by dealSpriteEvent once the touch reaches the
// face.
void P003::setSpriteEffect(engine::Node* tool) {
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    _loopSoundKey.clear();
    _face->setEffectiveDrawing(false, 0.0f);
    auto particle = _particles.find(tool);
    if (particle != _particles.end()) particle->second->resetSystem();
    if (mode == "kettle") {
        tool->runAction(engine::RotateTo::create(0.2f, 15.0f));
        Common::sound.play("Spa:spa_003");
        if (second == "shampoo") _face->setHairStatus(1);
        if (second == "conditioner") {
            _face->setWashModeEnable(true);
            _face->setHairStatus(1);
            if (_conditioner != nullptr) _conditioner->setVisible(true);
        }
        if (second == "cleanser") _face->setWashModeEnable(true);
        if (second == "mask") {
            tool->setScaleX(1.0f);
            _face->setWashModeEnable(true);
        }
    } else if (mode == "cleanser" || mode == "sponge") {
        showPictureVariant(tool, "02");
    } else if (mode == "neat") {
        showPicture(tool, "game/03_spa/03_towel/take.png");
    } else if (mode == "steamer") {
        Common::sound.play("Spa:spa_005");
        liftSteamerNodes(true);
    } else if (mode == "maskbrush") {
        tool->runAction(engine::RotateTo::create(0.2f, 45.0f));
        auto marker = _emptyMarkers.find(tool);
        if (marker != _emptyMarkers.end() && marker->second != nullptr) {
            // The marker has to stay above the brush, whose order was just raised for the drag.
            marker->second->setLocalZOrder(tool->getLocalZOrder() + 1);
        }
    } else if (mode == "cuke") {
        auto* sprite = dynamic_cast<QelSprite*>(tool);
        if (sprite != nullptr) {
            std::string file = sprite->getSpriteFileName();
            if (QelUtils::replace(file, "cuke01", "cukeTake01")) showPicture(tool, file);
        }
        // Each slice taken starts as not placed; if no place accepts it, dropping it makes it
        // fall.
        _cukePlaced = false;
    } else if (mode == "tweezers") {
        // The tweezers stay the dragged node although hidden. The open and closed pictures copy
        // their position on each move.
        tool->setVisible(false);
        if (_tweezersOpen != nullptr) {
            _tweezersOpen->setPosition(tool->getPosition());
            _tweezersOpen->setLocalZOrder(tool->getLocalZOrder() + 1);
            _tweezersOpen->setVisible(true);
        }
        if (_tweezersClose != nullptr) {
            _tweezersClose->setLocalZOrder(tool->getLocalZOrder() + 1);
            _tweezersClose->setVisible(false);
        }
    } else if (mode == "creambrush") {
        tool->runAction(engine::RotateTo::create(0.2f, 60.0f));
    }
}

// Runs on each move, after the tool and the drawing offset are up to date. Kettles, kelp, foam and
// the mask brush work wherever the finger is, partly because their targets, the hair and the
// bowls, are not the face; the rest need the touch on it.
void P003::dealSpriteEvent(engine::Node* tool, engine::Touch* touch) {
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    const bool inFace = _face->isTouchInFace(touch);
    if (inFace && !_face->isEffectiveDrawing()) _face->setEffectiveDrawing(true, 0.0f);
    if (mode == "kettle") {
        if (second == "shampoo") _face->removeHairBubble(touch);
        if (second == "conditioner") _face->hairChange(touch);
        if (second == "cleanser") {
            _face->removeBubble(touch);
            _face->addWater(touch, 2.0f);
        }
        if (second == "mask") {
            _face->addWater(touch, 2.0f);
            _face->removeCuke(touch);
        }
        // The spray lands at the finger plus the offset scaled as _girl is: an offset of (-40, 60)
        // at scale 0.5 adds (-20, 30). It is drawn one step above the kettle.
        playSpray(touch->getLocation() + _face->getDrawingOffset() * _girl->getScale(),
                  tool->getParent(), tool->getLocalZOrder() + 1);
    } else if (mode == "kelp") {
        useKelp(tool);
    } else if (mode == "cleanser") {
        _face->addBubble(touch);
    } else if (mode == "sponge" && inFace) {
        _face->addWater(touch, 2.0f);
    } else if (mode == "neat" && inFace) {
        _face->removeWater(touch);
        if (second == "soap") _face->removeBubble(touch);
        if (second == "mask") _face->removeCuke(touch);
    } else if (mode == "steamer" && inFace) {
        // Remembered for dropTool, which adds the final drops when the steamer is put down.
        _steamed = true;
        _face->addWaterRandom(2);
    } else if (mode == "maskbrush") {
        checkMaskBowl(tool, second, touch);
    } else if (mode == "cuke" && inFace) {
        checkCukeInFace(tool, 1);
        // The second place is tried only if the first did not take the slice, so one slice does
        // not fill both.
        if (!_cukePlaced) checkCukeInFace(tool, 2);
    } else if (mode == "tweezers" && inFace) {
        pluckWithTweezers(tool, touch);
    }
}

// Lets an empty brush be filled in the middle of a drag by dipping its tip into the bowl of its
// own colour.
void P003::checkMaskBowl(engine::Node* brush, const std::string& colour, engine::Touch* touch) {
    engine::Node* bowl =
        getScrollItemByKey(5, "bowl" + QelUtils::stringAddInt("", std::atoi(colour.c_str()), 2));
    engine::Node* tip = tipOf(brush);
    if (bowl == nullptr) return;
    const engine::Vec2 tipWorld =
        tip != nullptr ? tip->getParent()->convertToWorldSpace(tip->getPosition()) : worldOf(brush);
    // The bowl's dish against a small square around the brush's tip.
    const engine::Rect tipSquare(tipWorld.x - 10.0f, tipWorld.y - 10.0f, 20.0f, 20.0f);
    const engine::Rect dish = QelUtils::calculateAABBInWorld(bowl);
    if (!tipSquare.intersectsRect(dish)) {
        // A negative angle means the brush is still tilted into the bowl; once outside it turns
        // back to its painting angle.
        if (brush->getRotation() < 0.0f) brush->runAction(engine::RotateTo::create(0.1f, 45.0f));
        return;
    }
    // Already loaded, so further moves over the dish change nothing.
    if (!_maskColour.empty()) return;
    brush->runAction(engine::RotateTo::create(0.1f, -45.0f));
    auto marker = _emptyMarkers.find(brush);
    if (marker != _emptyMarkers.end() && marker->second != nullptr) {
        engine::RefPtr<engine::Node> held(marker->second);
        marker->second->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f),
            engine::CallFunc::create([held] { held->setVisible(false); })));
    }
    // The open stroke began without a pen. It is closed, the colour is loaded, and a new stroke
    // starts from the same touch, so that painting works without lifting the finger.
    _face->doCanvasTouchEnded(nullptr);
    loadMaskBrush(brush, colour);
    _face->doCanvasTouchBegan(touch);
}

// The face model reports through `plucked` whether a hair came out; without one there is neither
// sound nor pinch.
void P003::pluckWithTweezers(engine::Node*, engine::Touch* touch) {
    bool plucked = false;
    _face->removeEyebrow(touch, plucked);
    if (!plucked) return;
    Common::sound.play("Spa:spa_008");
    if (_tweezersOpen == nullptr || _tweezersClose == nullptr) return;
    engine::RefPtr<engine::Node> open(_tweezersOpen);
    engine::RefPtr<engine::Node> closed(_tweezersClose);
    auto pinch = [open, closed](bool shut) {
        return engine::CallFunc::create([open, closed, shut] {
            // The position is copied when the callback runs, not when it is made, so the closed
            // picture appears where the tweezers have moved to since.
            closed->setPosition(open->getPosition());
            closed->setVisible(shut);
            open->setVisible(!shut);
        });
    };
    // Two pinches, each 0.15 seconds shut and 0.15 open, 0.6 seconds in all. The last step shows
    // the open picture again.
    _tweezersOpen->runAction(engine::Repeat::create(
        engine::Sequence::create(pinch(true), engine::DelayTime::create(0.15f), pinch(false),
                                 engine::DelayTime::create(0.15f)),
        2));
}

// Works on the first overlap of the kelp's box with the hair's. The kelp is hidden then, so a
// later call returns at once.
void P003::useKelp(engine::Node* kelp) {
    QelSprite* hair = _face->getHair3();
    if (hair == nullptr || !kelp->isVisible()) return;
    if (!QelUtils::calculateAABBInWorld(kelp).intersectsRect(
            QelUtils::calculateAABBInWorld(hair))) {
        return;
    }
    Common::sound.play("Common:Effect");
    _face->setHairStatus(3);
    kelp->setVisible(false);
    showScrollItemShadow(kelp, false);
    const engine::Size size = hair->getContentSize();
    // Centred across the hair and 150 units below its top: for a picture of 400 by 600 that is
    // (200, 450).
    QelUtils::playParticle("particles/spa_001.plist", hair, 100, true, false,
                           {size.width / 2, size.height - 150.0f});
    // The kelp's part is done: it is put down at once.
    dropTool(kelp, nullptr);
}

// Called on each move of the hand or a kettle. Without a parent the spray goes on the scene
// itself, which is how the washing hand uses it.
void P003::playSpray(const engine::Vec2& world, engine::Node* parent, int zOrder) {
    // A clock gate rather than a timed action: nothing is made for the many moves between.
    const int64_t now = QelUtils::millisecond();
    // After a spray at 1000 ms, a call at 1299 is ignored and one at 1300 is taken.
    if (now - _lastSprayTime < kSprayGapMs) return;
    _lastSprayTime = now;
    if (parent == nullptr) parent = this;
    // One spray at a time, started again where the water now lands; drawn next to the tool's
    // own shower, which uses the same drops, so the two draw together.
    if (_spray == nullptr) {
        _spray = QelUtils::playParticle("particles/spa_002.plist", parent, zOrder, false, false,
                                        parent->convertToNodeSpace(world));
        // The extra reference keeps the spray alive when it is taken off one parent below and
        // added to the next.
        if (_spray != nullptr) _spray->retain();
    } else {
        if (_spray->getParent() != parent) {
            _spray->removeFromParent();
            parent->addChild(_spray, zOrder);
        }
        _spray->setLocalZOrder(zOrder);
        // Converted after the move to the new parent, since the same world point has other
        // coordinates there.
        _spray->setPosition(parent->convertToNodeSpace(world));
        _spray->resetSystem();
    }
}

// Only tools with a key here make a sound while moving; the sounds of kettle and steamer start in
// setSpriteEffect.
void P003::playSpriteSound(engine::Node* tool) {
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    const char* key = nullptr;
    if (mode == "cleanser") key = "Spa:spa_004";
    if (mode == "neat" || mode == "maskbrush") key = "Spa:spa_006";
    if (mode == "pouchbrush") key = "Spa:spa_009";
    if (mode == "creambrush") key = "Spa:spa_010";
    if (key == nullptr) return;
    const engine::Rect face = _face->getFaceRect();
    const engine::Vec2 centre = _face->convertToWorldSpace({face.getMidX(), face.getMidY()});
    const engine::Rect box = QelUtils::calculateAABBInWorld(tool);
    // Clamping the face's middle to the tool's box gives the box's nearest point. For a middle at
    // (300, 500) and a box from (350, 400) to (450, 480) that is (350, 480), about 54 units away,
    // so the sound plays.
    const float nearestX = std::clamp(centre.x, box.getMinX(), box.getMaxX());
    const float nearestY = std::clamp(centre.y, box.getMinY(), box.getMaxY());
    if (centre.distance({nearestX, nearestY}) > kFaceSoundRadius) return;
    // Moves come many times a second; a sound still playing is left to run rather than started
    // over.
    if (!Common::sound.isPlaying(key)) Common::sound.play(key);
    // Kept so that resetSpriteEffect knows which sound to stop when the tool is put down.
    _loopSoundKey = key;
}

void P003::resetSpriteEffect(engine::Node* tool) {
    std::string mode;
    std::string second;
    getSpriteMode(tool, mode, second);
    if (!_loopSoundKey.empty()) Common::sound.stop(_loopSoundKey);
    _loopSoundKey.clear();
    auto particle = _particles.find(tool);
    if (particle != _particles.end()) particle->second->stopSystem();
    _face->setEffectiveDrawing(false, 0.3f);
    engine::RefPtr<engine::Node> held(tool);
    // Runs work 0.3 seconds from now, the same time dropTool gives the tool for its way back, so
    // the picture changes as it arrives. The reference keeps the tool alive until then.
    auto later = [held](std::function<void()> work) {
        held->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                 engine::CallFunc::create(std::move(work))));
    };
    if (mode == "kettle") {
        // Ends the water sound that setSpriteEffect started when the kettle was taken up.
        Common::sound.stop("Spa:spa_003");
        _face->setWashModeEnable(false);
    } else if (mode == "cleanser" || mode == "sponge") {
        later([this, held] { showPictureVariant(held.get(), "01"); });
    } else if (mode == "neat") {
        if (engine::Node* shadow = shadowOf(tool))
            showPicture(shadow, "game/03_spa/03_towel/messShadow.png");
        later([this, held] { showPicture(held.get(), "game/03_spa/03_towel/towel01.png"); });
    } else if (mode == "steamer") {
        Common::sound.stop("Spa:spa_005");
        later([this] { liftSteamerNodes(false); });
    } else if (mode == "maskbrush") {
        auto marker = _emptyMarkers.find(tool);
        if (marker != _emptyMarkers.end() && marker->second != nullptr) {
            engine::RefPtr<engine::Node> shown(marker->second);
            later([shown] {
                if (QelBase* base = QelBase::convertToQelBase(shown.get()))
                    base->restoreSavedPosition(0.0f);
            });
        }
    } else if (mode == "cuke") {
        // A placed slice is left to the face, and the flag is cleared for the next one.
        if (_cukePlaced) {
            _cukePlaced = false;
        } else {
            cukeFallsOff(tool);
        }
    } else if (mode == "tweezers") {
        // Both pictures glide back beside the hidden tweezers node, in the same 0.3 seconds.
        for (engine::Node* picture : {_tweezersOpen, _tweezersClose}) {
            if (QelBase* base = QelBase::convertToQelBase(picture))
                base->restoreSavedPosition(0.3f);
        }
    }
}

// Raises the steamer's water, its second picture and the chosen flower above the rest of page 3,
// or lowers them again. Names the page does not have, such as the flower when none was chosen, are
// skipped.
void P003::liftSteamerNodes(bool lift) {
    engine::Node* page = getPage(3);
    if (page == nullptr) return;
    const std::string flower =
        "flower" + QelUtils::stringAddInt("", std::atoi(_flowerNumber.c_str()), 3);
    for (const std::string& name : {std::string("water"), std::string("steamer_02"), flower}) {
        QelBase* base = QelBase::convertToQelBase(page->getChildByName(name));
        if (base == nullptr) continue;
        if (lift) {
            // The order is saved before it is raised: 5 is saved, 1005 is shown and lowering gives
            // 5 back. A lift has to be followed by a lowering before the next one, or the raised
            // order would be saved.
            base->saveCurrentZOrder();
            base->nodeInstance()->setLocalZOrder(base->getSavedZOrder() + 1000);
        } else {
            base->restoreSavedZOrder();
        }
    }
}
