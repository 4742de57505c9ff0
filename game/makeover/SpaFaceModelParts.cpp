// The hair looks, the eyebrow hairs and the cucumber slices of the spa face.
#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBack.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/event/Touch.h"
#include "engine/math/Rect.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelPictureSheet.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr float kHairFade = 0.5f;
constexpr float kConditionerStep = 0.005f;
constexpr int64_t kPluckGapMs = 800;
constexpr float kHairHitRadius = 20.0f;
constexpr float kTouchSquare = 20.0f;
constexpr float kCukeReach = 60.0f;
constexpr int64_t kCukeClickGapMs = 1000;
constexpr float kFallSpeed = 800.0f;
constexpr int kFallZOrder = 1000;

// Sets the opacity along with the visibility, which clears what a broken-off fade or a half-done
// conditioner change left behind. A null node is accepted, since a face may lack one of the looks.
void show(engine::Node* node, bool visible, int opacity = 255) {
    if (node == nullptr) return;
    node->setVisible(visible);
    node->setOpacity(static_cast<uint8_t>(opacity));
}

// Clamping the centre to the square gives the square's nearest point, and a centre inside the
// square is its own nearest point. For a square from 90 to 110 on both axes and a radius of 20, a
// centre at (125, 100) is 15 away and touches; one at (125, 125) is about 21.2 from the corner and
// does not.
bool squareTouchesCircle(const engine::Rect& square, const engine::Vec2& centre, float radius) {
    const float nearestX = std::clamp(centre.x, square.getMinX(), square.getMaxX());
    const float nearestY = std::clamp(centre.y, square.getMinY(), square.getMaxY());
    return centre.distance({nearestX, nearestY}) <= radius;
}

}  // namespace

// --- hair -------------------------------------------------------------------------------------

void SpaFaceModel::setHairStatus(int status) {
    // Asking for the current look again does nothing, so a running fade is not restarted. The
    // field starts at 0, which lets the first call with 1 through. Numbers other than 1 to 3 are
    // stored but leave all three pictures' visibility as it was.
    if (status == _hairStatus) return;
    _hairStatus = status;
    QelSprite* unwashed = subSprite("hair02");
    QelSprite* washed = subSprite("hair01");
    QelSprite* finished = subSprite("hair03");
    // A fade from status 2 may still be running; its closing Hide would otherwise make the
    // unwashed hair vanish after a later call had shown it.
    if (unwashed != nullptr) unwashed->stopAllActions();
    switch (status) {
        case 1:
            show(unwashed, true);
            show(washed, false);
            show(finished, false);
            break;
        case 2:
            if (unwashed != nullptr) {
                unwashed->runAction(engine::Sequence::create(engine::FadeOut::create(kHairFade),
                                                             engine::Hide::create()));
            }
            // Fully shown from the start, while the unwashed hair fades over half a second, so the
            // head is not bare in between.
            show(washed, true);
            show(finished, false);
            break;
        case 3:
            show(unwashed, false);
            show(washed, false);
            show(finished, true);
            removeConditioner();
            break;
        default:
            break;
    }
}

// Each accepted move over the unwashed hair advances the change by one step. Progress stays in the
// field between strokes, so lifting the finger loses nothing. Without conditioner, or once the
// unwashed hair is hidden, moves are ignored.
void SpaFaceModel::hairChange(engine::Touch* touch) {
    QelSprite* unwashed = subSprite("hair02");
    QelSprite* washed = subSprite("hair01");
    if (touch == nullptr || unwashed == nullptr || washed == nullptr) return;
    if (unwashed->getParent() == nullptr) return;
    // A bounding box is in the space of the node's parent, so the touch is taken into that space
    // too.
    if (!unwashed->getBoundingBox().containsPoint(tipIn(unwashed->getParent(), touch))) return;
    if (!unwashed->isVisible() || !_conditionerUsed) return;
    washed->setVisible(true);
    if (QelSprite* finished = subSprite("hair03")) finished->setVisible(false);
    _hairChangeProgress += kConditionerStep;
    // Counted in whole steps, so 200 moves finish the change however the sum rounds.
    const int steps = static_cast<int>(std::lround(_hairChangeProgress / kConditionerStep));
    const float progress = std::min(1.0f, static_cast<float>(steps) * kConditionerStep);
    // The old look only thins from 255 to 205 while the new one rises from 5 to 255. Halfway, at
    // progress 0.5, they stand at 230 and 130. The rest of the old look goes in the fade that
    // setHairStatus(2) starts.
    unwashed->setOpacity(static_cast<uint8_t>((1.0f - progress) * 50.0f + 205.0f));
    washed->setOpacity(static_cast<uint8_t>(progress * 250.0f + 5.0f));
    if (progress >= 1.0f) {
        // Both are reset before the final look is set, so another change needs conditioner again
        // and starts from zero.
        _hairChangeProgress = 0.0f;
        _conditionerUsed = false;
        setHairStatus(2);
    }
}

// --- eyebrows ---------------------------------------------------------------------------------

void SpaFaceModel::initEyebrow() {
    // Emptied first, so calling this again does not list a hair twice. The list holds references,
    // which keep the hairs alive while it stands, and a missing brow is skipped.
    _browHairs.clear();
    for (const char* side : {"leftbrow", "rightbrow"}) {
        engine::Node* brow = getFaceDocument()->getSubNode(side);
        if (brow == nullptr) continue;
        for (engine::Node* hair : brow->getChildren()) _browHairs.emplace_back(hair);
    }
    // Starts the gap now, so no hair can be plucked in the first 800 ms after this call.
    _lastPluckTime = QelUtils::millisecond();
}

int SpaFaceModel::countStandingEyebrowHairs() const {
    // A plucked hair has a running action from the moment it is caught and is hidden when that
    // action ends, so it leaves the count at once and stays out.
    return static_cast<int>(std::count_if(
        _browHairs.begin(), _browHairs.end(), [](const engine::RefPtr<engine::Node>& hair) {
            return hair->isVisible() && hair->getNumberOfRunningActions() == 0;
        }));
}

// removedOut is only ever set to true; a miss leaves it untouched, so the caller must clear it
// beforehand.
void SpaFaceModel::removeEyebrow(engine::Touch* touch, bool& removedOut) {
    if (touch == nullptr || !gateOpen(_lastPluckTime, kPluckGapMs)) return;
    // Stamped before the search, so a miss costs the full gap as well.
    _lastPluckTime = QelUtils::millisecond();
    QelLayerJson* document = getFaceDocument();
    const engine::Vec2 point = tipIn(document, touch);
    const engine::Rect square(point.x - kTouchSquare / 2, point.y - kTouchSquare / 2, kTouchSquare,
                              kTouchSquare);
    for (const engine::RefPtr<engine::Node>& hair : _browHairs) {
        // A hair on its way out is no longer there to be caught.
        if (!hair->isVisible() || hair->getNumberOfRunningActions() > 0) continue;
        // A hair's position is in the space of its brow; going through world space brings it into
        // the document's space, where the touch square lies.
        const engine::Vec2 centre = document->convertToNodeSpace(
            hair->getParent()->convertToWorldSpace(hair->getPosition()));
        if (!squareTouchesCircle(square, centre, kHairHitRadius)) continue;
        removedOut = true;
        // The hair stays for 0.5 seconds, fades for 0.3 and is hidden after 0.8 in all. The
        // closing Hide matters, because visibility is what the later tests read.
        hair->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::FadeOut::create(0.3f),
                                                 engine::Hide::create()));
        QelUtils::playParticle("particles/eyebrow.plist", document, 100, true, false, centre, 0.5f);
        // The first hair in list order that is hit is taken, left brow before right, even if
        // another lies nearer.
        return;
    }
}

// --- cucumbers --------------------------------------------------------------------------------

QelSprite* SpaFaceModel::getCuke1() const {
    return subSprite("cuke01");
}

QelSprite* SpaFaceModel::getCuke2() const {
    return subSprite("cuke02");
}

void SpaFaceModel::initCuke() {
    for (QelSprite* slice : {getCuke1(), getCuke2()}) {
        if (slice == nullptr) continue;
        slice->saveCurrentPosition();
        slice->setVisible(false);
        slice->setClickAble(true);
        slice->setMoveEffect(false);
        slice->setClickEffect(false);
        // The handler holds a plain pointer to this model, so the model must be alive whenever a
        // slice can be clicked.
        slice->setOnClick(
            [this](engine::Node* node, QelTouchEvent* event) { onCukeClick(node, event); });
    }
}

void SpaFaceModel::onCukeClick(engine::Node* node, QelTouchEvent*) {
    if (node == nullptr || !node->isVisible()) return;
    if (!QelUtils::canClick(node->getName(), kCukeClickGapMs)) return;
    // Anything other than the first slice is paired with the second tray object, so this handler
    // suits the two slices only.
    engine::Node* tray = node == getCuke1() ? getCuke1Object() : getCuke2Object();
    restoreCukeObject(node, tray, true);
}

void SpaFaceModel::removeCuke(engine::Touch* touch) {
    if (touch == nullptr) return;
    const engine::Vec2 point = tipIn(getFaceDocument(), touch);
    const std::pair<QelSprite*, engine::Node*> slots[] = {{getCuke1(), getCuke1Object()},
                                                          {getCuke2(), getCuke2Object()}};
    for (const auto& [slice, tray] : slots) {
        if (slice == nullptr || !slice->isVisible()) continue;
        const engine::Vec2 centre = getFaceDocument()->convertToNodeSpace(
            slice->getParent()->convertToWorldSpace(slice->getPosition()));
        // Measured in document space from the tool's tip to the slice's position. Both slices are
        // tried, so one touch can take off both, and since the slice is then hidden, the next move
        // does not drop it again.
        if (centre.distance(point) <= kCukeReach) restoreCukeObject(slice, tray, true);
    }
}

void SpaFaceModel::removeAllCuke() {
    const std::pair<QelSprite*, engine::Node*> slots[] = {{getCuke1(), getCuke1Object()},
                                                          {getCuke2(), getCuke2Object()}};
    for (const auto& [slice, tray] : slots) {
        if (slice != nullptr && slice->isVisible()) restoreCukeObject(slice, tray, true);
    }
}

// The visible argument reaches only the falling copy; the tray slice is shown at the end whatever
// it says. If either slice or the model's parent is missing, the call returns before anything is
// changed.
void SpaFaceModel::restoreCukeObject(engine::Node* faceSlice, engine::Node* traySlice,
                                     bool visible) {
    QelBase* face = QelBase::convertToQelBase(faceSlice);
    QelBase* tray = QelBase::convertToQelBase(traySlice);
    engine::Node* parent = getParent();
    if (face == nullptr || tray == nullptr || parent == nullptr) return;
    faceSlice->setVisible(false);
    QelBase* copy = face->cloneToNode(parent, kFallZOrder, false, true);
    if (copy == nullptr) return;
    engine::Node* falling = copy->nodeInstance();
    falling->setVisible(visible);
    // Falls to y = -100 on screen, at an even speed whatever the height.
    const engine::Vec2 hopped = falling->getPosition() + engine::Vec2(0.0f, 60.0f);
    const engine::Vec2 worldHopped = parent->convertToWorldSpace(hopped);
    const engine::Vec2 landing = parent->convertToNodeSpace({worldHopped.x, -100.0f});
    // The height left to fall, divided by the speed, gives the time: from 700 it is (700 + 100) /
    // 800 = 1 second. A slice already below the landing height gets 0 instead of a negative time.
    const float seconds = std::max(0.0f, worldHopped.y + 100.0f) / kFallSpeed;
    // Keeps the tray slice alive until the copy has landed, as the callback runs well after this
    // method has returned.
    engine::RefPtr<engine::Node> trayNode(traySlice);
    falling->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.2f, {0.0f, 60.0f})),
        engine::MoveTo::create(seconds, landing),
        engine::CallFunc::create([trayNode, falling, pictures = _trayPictures] {
            QelBase* slice = QelBase::convertToQelBase(trayNode.get());
            if (auto* sprite = dynamic_cast<QelSprite*>(trayNode.get())) {
                std::string file = sprite->getSpriteFileName();
                // Only a picture whose name holds cukeTake01 is swapped. The sheet is tried first,
                // and the file is loaded only when there is no sheet or it cannot show that
                // picture.
                if (QelUtils::replace(file, "cukeTake01", "cuke01") &&
                    (pictures == nullptr || !pictures->show(sprite, file))) {
                    sprite->initWithFile(file.c_str(), true);
                    sprite->setSpriteFileName(file);
                }
            }
            trayNode->setPosition(slice->getSavedPosition());
            trayNode->setRotation(slice->getSavedRotation());
            slice->restoreSavedZOrder();
            // Set to zero before the saved scale is restored, so the slice grows back from
            // nothing.
            trayNode->setScale(0.0f);
            slice->restoreSavedScale(0.3f);
            slice->setEnabled(true, true);
            trayNode->setVisible(true);
            // Comes last because the copy may be destroyed once it leaves its parent.
            falling->removeFromParent();
        })));
}
