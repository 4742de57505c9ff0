/*
 * Turns finger movement on the makeup screen into tool movement and paint on the face. A touch
 * that begins on a tool, on its box or on the face claims one tool through holdTool, and the
 * handlers then act only on events carrying that touch's id. All three ways in share the same
 * path: beginStroke prepares brush, effects and undo, moveStroke places the tool and then paints,
 * and endStroke puts everything back. A tool's state is -1 while it waits to be picked up and 1
 * while it paints. One table of paint rules decides both which layers a stroke changes and which
 * ones undo keeps.
 */
#include <cmath>

#include "app/Common.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/actions/Actions.h"
#include "engine/event/Touch.h"
#include "game/career/MUtils.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "game/makeover/P004.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kPen = "pen/solid_32.png";
// Seconds a finger rests on a tool before it is picked up; dragging upwards picks it up sooner.
constexpr float kPickUpWait = 0.2f;
// Added to a node's saved z-order, not used in its place, so raised nodes keep their order among
// themselves and the saved value is enough to undo it.
constexpr int kDraggedZOrder = 1000;
// The glide of a tool to the finger as it is taken up.
constexpr int kGlideToFingerTag = 4001;

// Which layer a tool paints, which it wipes, and with what pen.
struct PaintRule {
    // Compared as a whole, so "clean:eyeliner:eyeshadow" is one key and is not split at the
    // colons.
    const char* toolMode;
    RenderType painted;
    // A stroke can wipe up to two layers, as the cleaner for matte and blink lipstick does;
    // RenderNone leaves a slot unused.
    RenderType clearedFirst;
    RenderType clearedSecond;
    float penSize;  // 0: no pen
};

// The match is exact, so the order of rows has no effect. A tool mode without a row gets no pen
// and no undo layers, the same result as a row with RenderNone throughout and pen size 0.
constexpr PaintRule kPaintRules[] = {
    {"clean:foundation:powder", RenderNone, RenderFacial, RenderNone, 4.0f},
    {"clean:eyeliner:eyeshadow", RenderNone, RenderEyeLiner, RenderEyeShadow, 4.0f},
    {"clean:blusherMatte:blusherBlink", RenderNone, RenderBlusherMatte, RenderBlusherBlink, 4.0f},
    {"clean:lipMatte:lipBlink", RenderNone, RenderLipMatte, RenderLipBlink, 4.0f},
    {"clean:eyebrow", RenderNone, RenderEyeBrow, RenderNone, 4.0f},
    {"clean:mascara", RenderNone, RenderMascara, RenderNone, 4.0f},
    {"clean:paste", RenderNone, RenderPaste, RenderNone, 4.0f},
    {"clean:eyeStyle", RenderNone, RenderNone, RenderNone, 0.0f},
    {"foundation", RenderFacial, RenderNone, RenderNone, 4.5f},
    {"powder", RenderNone, RenderNone, RenderNone, 0.0f},
    {"eyebrow", RenderEyeBrow, RenderNone, RenderNone, 1.2f},
    {"eyeliner", RenderEyeLiner, RenderNone, RenderNone, 0.8f},
    {"eyeshadow", RenderEyeShadow, RenderNone, RenderNone, 1.8f},
    {"mascara", RenderMascara, RenderNone, RenderNone, 1.8f},
    {"blusherMatte", RenderBlusherMatte, RenderNone, RenderNone, 1.8f},
    {"blusherBlink", RenderBlusherBlink, RenderNone, RenderNone, 1.5f},
    {"lipMatte", RenderLipMatte, RenderNone, RenderNone, 1.2f},
    {"lipBlink", RenderLipBlink, RenderNone, RenderNone, 1.2f},
    {"paste", RenderPaste, RenderNone, RenderNone, 1.8f},
};

// The result points into the constant table, so it stays valid and must not be freed. Callers have
// to handle nullptr for a mode without a rule.
const PaintRule* paintRuleOf(const std::string& toolMode) {
    for (const PaintRule& rule : kPaintRules) {
        if (toolMode == rule.toolMode) return &rule;
    }
    return nullptr;
}

// Pads with a zero: 3 gives "03" and 12 gives "12". snprintf cuts the text to fit the eight bytes,
// end mark included.
std::string twoDigits(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

// Clamping the centre to the rectangle gives the rectangle's nearest point, and its distance
// decides. For a rectangle from 0 to 20 on both axes and a centre at (50, 10), that point is (20,
// 10), so a radius of 30 just touches. A centre inside gives distance 0.
bool rectTouchesCircle(const engine::Rect& rect, const engine::Vec2& centre, float radius) {
    const float x = std::clamp(centre.x, rect.getMinX(), rect.getMaxX());
    const float y = std::clamp(centre.y, rect.getMinY(), rect.getMaxY());
    return centre.distance({x, y}) <= radius;
}

}  // namespace

// The offset is added to the finger's position in the space of the tool's parent, so the tool
// stands beside the finger. With the finger at (300, 200) there, the eyebrow tool goes to (235,
// 215). Modes not in the map, such as foundation, sit right at the finger.
engine::Vec2 P004::getSpriteOffsetPos(const std::string& mode) {
    static const std::map<std::string, engine::Vec2> offsets = {
        {"eyebrow", {-65, 15}},  {"eyeliner", {-40, 40}},     {"eyeshadow", {-50, 40}},
        {"mascara", {-70, 0}},   {"blusherMatte", {-80, 40}}, {"blusherBlink", {-80, 40}},
        {"lipMatte", {-50, 25}}, {"lipBlink", {-60, 30}},     {"paste", {-50, 40}},
    };
    auto found = offsets.find(mode);
    return found == offsets.end() ? engine::Vec2::ZERO : found->second;
}

// Degrees added to the tool's saved rotation while it paints; a mode not listed keeps its saved
// angle.
float P004::getToolTurn(const std::string& mode) {
    static const std::map<std::string, float> turns = {
        {"powder", 30},       {"eyebrow", 30},      {"eyeliner", 45}, {"eyeshadow", 30},
        {"blusherMatte", 10}, {"blusherBlink", 20}, {"mascara", -90}, {"lipMatte", -60},
        {"lipBlink", -60},    {"paste", -135},
    };
    auto found = turns.find(mode);
    return found == turns.end() ? 0.0f : found->second;
}

// The base status is saved before anything can move the node, because later restores depend on it.
// Tapped tools get a click handler only and cannot be dragged. The handlers keep the bare tool
// pointer, so the tool must outlive them.
void P004::attachTool(MakeupTool* tool) {
    QelSprite* node = tool->node;
    saveBaseNodeStatus(node);
    node->noClickMoveEffect();
    node->setTouchSwallowsTouches(false);
    if (tool->isTapped()) {
        node->setOnClick([this, tool](engine::Node*, QelTouchEvent*) { onScrollItemClick(tool); });
        return;
    }
    node->setRelativeMove(true);
    node->setOnTouchAble(
        [this, tool](engine::Node*, QelTouchEvent* e) { return onScrollItemTouchAble(tool, e); });
    // The handler answers false on every path, because placeToolAtFinger sets the position itself.
    node->setOnWillMoveTo(
        [this, tool](engine::Node*, QelTouchEvent* e) { return onScrollItemWillMoveTo(tool, e); });
    node->setOnTouchEnded(
        [this, tool](engine::Node*, QelTouchEvent* e) { onScrollItemTouchEnd(tool, e, false); });
}

// A box hands the touch to its tool: the tool is picked up and follows the finger.
void P004::attachBox(QelSprite* box, MakeupTool* tool) {
    saveBaseNodeStatus(box);
    box->noClickMoveEffect();
    box->setTouchSwallowsTouches(false);
    box->setOnTouchAble(
        [this, tool](engine::Node*, QelTouchEvent* e) { return onScrollItemTouchAble(tool, e); });
    // False is returned whatever happens to the tool, so the box stays where it is while the tool
    // follows the finger.
    box->setOnWillMoveTo([this, tool](engine::Node*, QelTouchEvent* e) {
        onScrollItemWillMoveTo(tool, e);
        return false;
    });
    // The last argument marks the touch as coming from the box, which makes a tap open or close
    // it.
    box->setOnTouchEnded(
        [this, tool](engine::Node*, QelTouchEvent* e) { onScrollItemTouchEnd(tool, e, true); });
}

// Claims the tool but does not paint yet: the stroke starts when the wait runs out or the finger
// drags upwards. A disabled tool is refused, which also covers one still hopping after a tap.
bool P004::onScrollItemTouchAble(MakeupTool* tool, QelTouchEvent* event) {
    // One finger paints at a time.
    if (_heldTool != nullptr || !tool->node->isEnabled()) return false;
    commonCheck(tool->node);
    holdTool(tool);
    _heldTouchId = event->touch->getId();
    tool->state = -1;
    // The timer outlives this event, so it holds its own reference to the touch.
    engine::RefPtr<engine::Touch> touch(event->touch);
    tool->node->runActionDelay(kPickUpWait, [this, tool, touch] {
        // By now the finger may have lifted or an upward drag may have started the stroke; either
        // one fails this test, so a stroke is not started twice.
        if (_heldTool == tool && tool->state == -1) onScrollItemDragActionTimer(tool, touch.get());
    });
    if (tool->isClean()) {
        if (isScrollThumbVisible()) hideScrollThumb();
        if (tool->page == 9) hidePasteSticker();
    }
    closeFirstPageBoxesExcept(tool->mode());
    return true;
}

// Reached from the timer or from an upward drag. State 1 is set first, so moves from here on paint
// and the release goes to endStroke.
void P004::onScrollItemDragActionTimer(MakeupTool* tool, engine::Touch* touch) {
    tool->state = 1;
    tool->node->setLocalZOrder(tool->node->getSavedZOrder() + kDraggedZOrder);
    // This must come before beginStroke: a glide with a duration stops all the node's actions and
    // would cancel the turn that setSpriteEffect starts.
    placeToolAtFinger(tool, touch, 0.2f);
    Common::sound.play("MakeUp:002");
    // The menu holds still while the finger paints; endStroke lets it scroll again.
    if (_menu != nullptr) {
        _menu->showCurrPage(false);
        _menu->pauseScroll();
    }
    beginStroke(tool, touch);
    playChooseRandomSound();
    checkFirstOperation();
}

// Puts the tool beside the finger and tells the face how far the tool's tip is from the touch. A
// positive duration glides there, zero jumps there.
void P004::placeToolAtFinger(MakeupTool* tool, engine::Touch* touch, float duration) {
    engine::Node* parent = tool->node->getParent();
    const engine::Vec2 target =
        parent->convertToNodeSpace(touch->getLocation()) + getSpriteOffsetPos(tool->mode());
    if (duration > 0.0f) {
        tool->node->stopAllActions();
        tool->node->runActionMoveTo(duration, target, 0.0f)->setTag(kGlideToFingerTag);
    } else {
        // Following the finger ends only the glide: the tool's turn goes on while it moves.
        tool->node->stopActionByTag(kGlideToFingerTag);
        tool->node->setPosition(target);
    }
    // The tip as it will be once the tool is there.
    const engine::Vec2 tipNow = tool->tipWorld();
    // The offset is worked out for the end of the glide, since the node may not have moved yet.
    // With the touch at (300, 400), the tip at (90, 95) and a remaining move of (160, 315), the
    // tip will be at (250, 410) and the offset is (-50, 10). After a jump the remaining move is
    // zero.
    const engine::Vec2 moveWorld = parent->convertToWorldSpace(target) -
                                   parent->convertToWorldSpace(tool->node->getPosition());
    if (_face != nullptr) _face->setDrawingOffset(tipNow + moveWorld - touch->getLocation());
}

// Order matters here: the brush has to be chosen before the face receives the touch, and the
// layers go to undo before the stroke can change them.
void P004::beginStroke(MakeupTool* tool, engine::Touch* touch) {
    setSpriteBrush(tool);
    setSpriteEffect(tool);
    showScrollItemShadow(tool, false);
    _undo.pushLayers(layersTouchedBy(tool));
    if (_face != nullptr) _face->doCanvasTouchBegan(touch);
    // Nothing but the tool moves in the interface while it paints.
    _interfaceSnapshot.take(_interfaceLayer, tool->node, _winSize);
}

// Moves from any other finger, or for a tool that is not held, are ignored.
bool P004::onScrollItemWillMoveTo(MakeupTool* tool, QelTouchEvent* event) {
    if (_heldTool != tool || event->touch->getId() != _heldTouchId) return false;
    if (tool->state == -1) {
        // A finger that has left the tap is no longer waiting to pick the tool up: sideways
        // it turns the menu's page, upwards it takes the tool out.
        if (!event->isClick()) tool->node->stopAllActions();
        // Asked again on each move, so a finger that first went sideways can still lift the tool
        // out later in the same touch.
        if (!event->isDragOutUp(30, 50, 10)) return false;
        tool->node->stopAllActions();
        onScrollItemDragActionTimer(tool, event->touch);
        return false;
    }
    moveStroke(tool, event->touch);
    return false;
}

// The tool is placed first because that refreshes the drawing offset the face needs for this move.
void P004::moveStroke(MakeupTool* tool, engine::Touch* touch) {
    placeToolAtFinger(tool, touch, 0.0f);
    if (_face != nullptr) _face->doCanvasTouchMoved(touch);
    dealSpriteEvent(tool);
    playSpriteSound(tool);
}

// Ends either a stroke or a touch that did not become one. In the second case a tap selects the
// tool and makes it hop, while a drag only puts it back.
void P004::onScrollItemTouchEnd(MakeupTool* tool, QelTouchEvent* event, bool fromBox) {
    if (_heldTool != tool || event->touch->getId() != _heldTouchId) return;
    holdTool(nullptr);
    _heldTouchId = -1;
    if (tool->state == 1) {
        endStroke(tool, event->touch);
        return;
    }
    // Cancels the pick-up timer if it is still waiting.
    tool->node->stopAllActions();
    restoreBaseNodeStatus(tool->node, 0, false);
    if (!event->isClick()) return;
    if (fromBox) {
        QelSprite* box = dynamic_cast<QelSprite*>(event->owner->nodeInstance());
        toggleBox(box, tool);
    }
    playChooseRandomSound();
    // Once this is set, a touch on the face paints with this tool without dragging it from the
    // menu.
    _currentTool = tool;
    normalJumpHideShadow(tool);
    Common::sound.play("MakeUp:002");
    startTipAction(tool->page, -1, 0);
    if (tool->mode() == "eyeliner" || tool->mode() == "mascara") {
        const ScrollThumbType type = tool->mode() == "eyeliner" ? ThumbEyeLiner : ThumbMascara;
        // A second tap on the same tool closes its thumbnails. The tool is compared as well as the
        // type, so tapping another mascara shows that one's choices instead.
        if (_shownThumb == type && _thumbTool == tool) {
            hideScrollThumb();
        } else {
            refreshScrollThumb(type, tool);
        }
    }
}

// Counterpart of beginStroke. The tool stays current, so the next touch on the face goes on with
// it.
void P004::endStroke(MakeupTool* tool, engine::Touch* touch) {
    _interfaceSnapshot.release();
    if (_face != nullptr) _face->doCanvasTouchEnded(touch);
    restoreBaseNodeStatus(tool->node, 0.3f, true);
    resetSpriteEffect(tool);
    _currentTool = tool;
    tool->state = -1;
    startTipAction(tool->page, -1, 0);
    // A stroke started on the face does not pause the menu, so there may be nothing to resume.
    if (_menu != nullptr && _menu->isScrollPaused()) _menu->resumeScroll();
}

// Tapped tools only open choices. Clearing the current tool keeps later touches on the face from
// painting with the one used before.
void P004::onScrollItemClick(MakeupTool* tool) {
    if (!QelUtils::canClick("makeupClick", 500)) return;
    commonCheck(tool->node);
    const std::string& mode = tool->mode();
    if (mode == "eye" || mode == "eyeStyle") {
        _currentTool = nullptr;
        toggleBox(tool->node, tool);
        // Read after toggleBox, because the node's name then tells which state the box is in.
        const bool opened = tool->node->getName().find("_close") != std::string::npos;
        const ScrollThumbType type = mode == "eye" ? ThumbEye : ThumbMascaraStyle;
        if (opened) {
            refreshScrollThumb(type, tool);
        } else {
            hideScrollThumb();
        }
    } else {
        _currentTool = nullptr;
        normalJumpHideShadow(tool);
        // Every tapped mode other than "eye", "eyeStyle" and "hair" shows the hair dye choices.
        const ScrollThumbType type = mode == "hair" ? ThumbHair : ThumbHairDye;
        if (_shownThumb == type && _thumbTool == tool) {
            hideScrollThumb();
        } else {
            refreshScrollThumb(type, tool);
        }
    }
    Common::sound.play("MakeUp:002");
    startTipAction(tool->page, -1, 0);
    playChooseRandomSound();
}

// Starts a stroke with the current tool straight from the face. There is no waiting state here:
// the tool flies to the finger in 0.1 seconds and painting begins at once.
bool P004::onDrawLayerTouchAble(QelTouchEvent* event) {
    MakeupTool* tool = _currentTool;
    if (tool == nullptr || _heldTool != nullptr || !tool->node->isEnabled()) return false;
    if (isOverInterface(event->touch->getLocation())) return false;
    if (!QelUtils::canClick("faceRect", 500)) return false;
    commonCheck(tool->node);
    checkFirstOperation();
    playChooseRandomSound();
    holdTool(tool);
    _heldTouchId = event->touch->getId();
    // Tells the draw layer's move and end handlers that this stroke is theirs; strokes started in
    // the menu are handled by the tool's own callbacks.
    _paintingFromFace = true;
    tool->state = 1;
    tool->node->setLocalZOrder(tool->node->getSavedZOrder() + kDraggedZOrder);
    placeToolAtFinger(tool, event->touch, 0.1f);
    beginStroke(tool, event->touch);
    return true;
}

bool P004::onDrawLayerWillMoveTo(QelTouchEvent* event) {
    if (!_paintingFromFace || _heldTool == nullptr || event->touch->getId() != _heldTouchId) {
        return false;
    }
    moveStroke(_heldTool, event->touch);
    return false;
}

void P004::onDrawLayerTouchEnd(QelTouchEvent* event) {
    if (!_paintingFromFace || _heldTool == nullptr || event->touch->getId() != _heldTouchId) {
        return;
    }
    // Kept in a local because holdTool(nullptr) clears _heldTool, and endStroke still needs the
    // tool.
    MakeupTool* tool = _heldTool;
    holdTool(nullptr);
    _heldTouchId = -1;
    _paintingFromFace = false;
    endStroke(tool, event->touch);
    if (QelBase* rect = _girl->getSubBase("faceRect")) rect->restoreSavedPosition(0);
}

// The thumbnails and the undo button lie over the face; a touch on them paints nothing.
bool P004::isOverInterface(const engine::Vec2& world) const {
    // The cast gives both entries the same type, which the braced list needs to be deduced.
    for (engine::Node* node : {static_cast<engine::Node*>(_undoButton), _thumbLayer}) {
        if (node == nullptr || !node->isVisible() || node->getParent() == nullptr) continue;
        // A bounding box is in the parent's space, so the point is converted to that space first.
        if (node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world))) {
            return true;
        }
    }
    return false;
}

// Lists what a stroke may change, for undo. The foundation gives one layer, the cleaner for both
// blushers gives two, and powder gives none.
std::vector<engine::RenderTexture*> P004::layersTouchedBy(const MakeupTool* tool) const {
    std::vector<engine::RenderTexture*> layers;
    const PaintRule* rule = paintRuleOf(tool->toolMode());
    if (_face == nullptr || rule == nullptr) return layers;
    for (RenderType type : {rule->painted, rule->clearedFirst, rule->clearedSecond}) {
        if (type != RenderNone) layers.push_back(_face->getRenderByType(type));
    }
    return layers;
}

// Sets layers, picture and pen anew for each stroke, so nothing from the previous tool carries
// over. Cleaners keep a null picture but still get a pen, because their strokes wipe the cleared
// layers.
void P004::setSpriteBrush(MakeupTool* tool) {
    if (_face == nullptr) return;
    _face->clearRenderData();
    const PaintRule* rule = paintRuleOf(tool->toolMode());
    _face->setCurRenderType(rule != nullptr ? rule->painted : RenderNone);
    _face->setBeClearedRender(rule != nullptr ? rule->clearedFirst : RenderNone,
                              rule != nullptr ? rule->clearedSecond : RenderNone);
    _face->setCurSpriteImage(nullptr);
    // The powder brush and the eyelash cotton paint nothing.
    if (rule == nullptr || rule->penSize <= 0.0f) return;
    if (rule->painted != RenderNone) {
        QelSprite* image = _face->getSpriteCloneByRenderType(rule->painted);
        std::string variant;
        const std::string& mode = tool->mode();
        if (mode == "eyebrow") variant = _eyebrowChoice;
        if (mode == "eyeliner") variant = _eyelinerChoice;
        if (mode == "eyeshadow") variant = _eyeshadowChoice;
        if (mode == "paste") variant = _pasteChoice;
        if (mode == "mascara") {
            // The clamp limits only the lookup to 0 to 3; the picture name uses the index plus
            // one. Index 0 with the choice "02" gives "01facail_002", and with no choice
            // "01facail_001".
            const std::string& choice = _mascaraChoice[std::clamp(tool->index, 0, 3)];
            variant = twoDigits(tool->index + 1) + "facail_0" + (choice.empty() ? "01" : choice);
        }
        // These tools have no separate choice: the tool's own number picks the picture, so index 2
        // gives "03".
        if (mode == "blusherMatte" || mode == "blusherBlink" || mode == "lipMatte" ||
            mode == "lipBlink") {
            variant = twoDigits(tool->index + 1);
        }
        if (image != nullptr) {
            image->setVisible(true);
            // With an empty variant the picture keeps the look it already has.
            if (!variant.empty()) _face->changeNodeTo(image, variant);
        }
        _face->setCurSpriteImage(image);
    }
    _face->setCanvasPen(kPen, engine::Vec2::ZERO, rule->penSize);
}

void P004::setSpriteEffect(MakeupTool* tool) {
    _loopingSound.clear();
    if (tool->particle != nullptr && !tool->particle->isActive()) tool->particle->resetSystem();
    const std::string& mode = tool->mode();
    // The turn is measured from the saved rotation, so repeated strokes do not add up.
    tool->node->runAction(
        engine::RotateTo::create(0.2f, tool->node->getSavedRotation() + getToolTurn(mode)));
    if (mode == "foundation" || mode == "powder" || mode == "eyebrow" || mode == "eyeshadow" ||
        mode == "paste") {
        setBoxOpen(tool, true);
    }
    if (mode == "eyebrow") refreshScrollThumb(ThumbEyebrow, tool);
    if (mode == "eyeliner") refreshScrollThumb(ThumbEyeLiner, tool);
    if (mode == "eyeshadow") refreshScrollThumb(ThumbEyeShadow, tool);
    if (mode == "mascara") refreshScrollThumb(ThumbMascara, tool);
    if (mode == "paste") refreshScrollThumb(ThumbPaste, tool);
    if ((mode == "mascara" || mode == "blusherMatte" || mode == "blusherBlink") &&
        tool->box != nullptr) {
        // The box is raised by the same amount as the tool, so it is not left behind other nodes
        // while the tool is out.
        tool->box->setLocalZOrder(tool->box->getSavedZOrder() + kDraggedZOrder);
    }
    if (mode == "paste") showPasteSticker(false);
}

void P004::resetSpriteEffect(MakeupTool* tool) {
    if (!_loopingSound.empty()) Common::sound.stop(_loopingSound);
    _loopingSound.clear();
    if (tool->particle != nullptr) tool->particle->stopSystem();
    const std::string& mode = tool->mode();
    if ((mode == "mascara" || mode == "blusherMatte" || mode == "blusherBlink") &&
        tool->box != nullptr) {
        QelSprite* box = tool->box;
        // The wait equals the 0.3 seconds that endStroke gives the tool to go home, so the box
        // drops back only when the tool has arrived.
        box->runActionDelay(0.3f, [box] { box->setLocalZOrder(box->getSavedZOrder()); });
    }
    if (mode == "paste") hidePasteSticker();
}

// Takes off the lash style once the middle of the tool enters "r1" or "r2". The style is then
// empty, so later moves of the stroke stop at the first test and a single undo entry is made.
void P004::dealSpriteEvent(MakeupTool* tool) {
    if (tool->toolMode() != "clean:eyeStyle" || g_flagMascaraStyle.empty() || _girl == nullptr) {
        return;
    }
    const engine::Vec2 at = tool->node->convertToWorldSpace(
        {tool->node->getContentSize().width / 2, tool->node->getContentSize().height / 2});
    for (const char* name : {"r1", "r2"}) {
        engine::Node* area = _girl->getSubNode(name);
        if (area == nullptr || area->getParent() == nullptr) continue;
        if (area->getBoundingBox().containsPoint(area->getParent()->convertToNodeSpace(at))) {
            // Copied before the style is cleared, as the undo step needs the old value.
            const std::string before = g_flagMascaraStyle;
            _undo.pushChoice([this, before] {
                g_flagMascaraStyle = before;
                if (_face != nullptr) _face->changeMascaraStyleTo(before);
            });
            g_flagMascaraStyle.clear();
            if (_face != nullptr) _face->changeMascaraStyleTo("");
            return;
        }
    }
}

// Plays a sound only while a 20 by 20 square around the tip touches the face circle. Lip tools
// must also touch a circle of radius 60 at the lips, so elsewhere on the face they are silent.
void P004::playSpriteSound(MakeupTool* tool) {
    if (_face == nullptr || _girl == nullptr) return;
    const engine::Vec2 tipAt = tool->tipWorld();
    const engine::Rect tip(tipAt.x - 10, tipAt.y - 10, 20, 20);
    const engine::Rect face = _face->getFaceRect();
    const engine::Vec2 centre = _face->convertToWorldSpace({face.getMidX(), face.getMidY()});
    if (!rectTouchesCircle(tip, centre, 150 * _girlScale)) return;
    const std::string& mode = tool->mode();
    std::string key;
    if (mode == "foundation" || mode == "blusherMatte" || mode == "blusherBlink")
        key = "MakeUp:007";
    if (mode == "powder") key = "MakeUp:004";
    if (mode == "lipMatte" || mode == "lipBlink") {
        const engine::Vec2 lips = engine::Vec2(384, 377 * _girlScale) + _visibleOrigin;
        if (rectTouchesCircle(tip, lips, 60)) key = "MakeUp:005";
    }
    // Moves arrive continuously, so a sound already playing is left to run. The key is kept so
    // that resetSpriteEffect can stop it at the end of the stroke.
    if (key.empty() || Common::sound.isPlaying(key)) return;
    Common::sound.play(key);
    _loopingSound = key;
}

// Stops the running hint and, if it was moving some other node, sends that node home; the caller's
// own node is left for the caller to place.
void P004::commonCheck(engine::Node* node) {
    stopTipAction(_tipPage);
    if (_tipNode != nullptr && _tipNode != node) restoreBaseNodeStatus(_tipNode, 0.3f, false);
}

// A hop of 20 points up and back, 0.6 seconds in all. The node is reset first so it starts from
// home, and disabled so it cannot be taken up midway; the final callback shows the shadow and
// enables it again.
void P004::normalJumpHideShadow(MakeupTool* tool) {
    QelSprite* node = tool->node;
    restoreBaseNodeStatus(node, 0, false);
    showScrollItemShadow(tool, false);
    node->setEnabled(false, true);
    const engine::Vec2 home = node->getSavedPosition();
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, home + engine::Vec2(0, 20)),
        engine::MoveTo::create(0.3f, home), engine::CallFunc::create([this, tool] {
            showScrollItemShadow(tool, true);
            tool->node->setEnabled(true, true);
        })));
}

void P004::showScrollItemShadow(MakeupTool* tool, bool visible) {
    if (tool->shadow != nullptr) tool->shadow->setVisible(visible);
}

// Change _heldTool only through here, so the menu picture is live exactly while a tool is held.
void P004::holdTool(MakeupTool* tool) {
    _heldTool = tool;
    // A held tool may stand still outside the menu's picture.
    if (_menuPicture != nullptr) _menuPicture->setLive(tool != nullptr);
}
