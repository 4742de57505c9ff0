// QelBase: a second finger that scales and rotates the node.
#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"
#include "toolkit/QelBase.h"

namespace {

// Turns the movement of a second finger into scale and rotation while the first finger holds the
// node. touchesBegan picks the second finger, touchesMoved compares its distance and direction
// from the first finger with the previous values, and endPinch clears them. The first finger's
// position comes from _lastWorldPoint, which the single-finger code keeps up to date, so a pinch
// can start just after that code has claimed a touch.
constexpr float kDegreesPerRadian = 57.29578f;

// Keeps the sign, so a mirrored node stays mirrored.
float clampScaleMagnitude(float scale, float minimum, float maximum) {
    // The maximum is applied last and wins if the two limits cross. With limits 0.5 and 2, a scale
    // of -3 becomes -2.
    const float magnitude = std::min(std::max(std::fabs(scale), minimum), maximum);
    return std::copysign(magnitude, scale);
}

// Direction of (dx, dy) in degrees, counter-clockwise from +x, in [0, 360); 0 for two
// fingers on one point (atan2 has no 0 / 0).
float directionDegrees(double dx, double dy) {
    const float angle =
        static_cast<float>(std::atan2(std::fabs(dy), std::fabs(dx))) * kDegreesPerRadian;
    // The angle so far ignores signs, so it is unfolded into the right quadrant: (-1, 1) gives 45
    // and then 135, (1, -1) gives 315.
    if (dy > 0 && dx < 0) return 180.0f - angle;
    if (dy < 0 && dx < 0) return 180.0f + angle;
    if (dy < 0 && dx > 0) return 360.0f - angle;
    return angle;
}

const engine::Touch* findFinger(const std::vector<engine::Touch*>& touches, int id) {
    for (const engine::Touch* touch : touches) {
        if (touch->getId() == id) return touch;
    }
    return nullptr;
}

}  // namespace

void QelBase::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // A second finger already chosen is kept, so a third one changes nothing.
    if (!_touching || !(_zoomAble || _rotateAble) || _secondTouchId != -1) return;
    for (engine::Touch* touch : touches) {
        if (touch->getId() == _firstTouchId) continue;
        _pinching = true;
        // This outlasts the pinch itself: lifting the second finger does not make the rest of the
        // touch a click again.
        _multiTouched = true;
        _secondTouchId = touch->getId();
        _click = false;
        if (_pinchAroundFingers && !nodeInstance()->isIgnoreAnchorPointForPosition()) {
            pinchAroundFingers(touch);
        }
        return;
    }
}

void QelBase::pinchAroundFingers(engine::Touch* second) {
    engine::Node* node = nodeInstance();
    const engine::Size& size = node->getContentSize();
    // The size divides the middle point below, so neither side may be zero.
    if (size.width == 0.0f || size.height == 0.0f) {
        QelUtils::log("pinchAroundFingers", "no content size: the anchor point stays");
        return;
    }
    // Both points are taken in node space under the old anchor, before anything is changed.
    const engine::Vec2 middle = (node->convertToNodeSpace(_lastWorldPoint) +
                                 node->convertToNodeSpace(second->getLocation())) *
                                0.5f;
    // The anchor moves to the middle and the position follows, so nothing moves on screen.
    node->setPosition(toParentSpace(node->convertToWorldSpace(middle)));
    // The anchor is a fraction of the size: a middle of (50, 50) in a 200 by 100 node gives (0.25,
    // 0.5).
    node->setAnchorPoint(engine::Vec2(middle.x / size.width, middle.y / size.height));
}

void QelBase::touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (!_touching || !_pinching || _touchEndedByCode) return;
    const engine::Touch* second = findFinger(touches, _secondTouchId);
    if (second == nullptr) return;
    // Against the first finger's last point, in double precision.
    const double dx = static_cast<double>(second->getLocation().x) - _lastWorldPoint.x;
    const double dy = static_cast<double>(second->getLocation().y) - _lastWorldPoint.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A distance of 0 means no earlier measurement, so the first move just records one.
    if (_pinchDistance != 0.0) {
        if (_zoomAble) zoomBy(distance);
        if (_rotateAble) rotateBy(dx, dy);
    }
    // Stored last, because zoomBy needs the previous distance.
    _pinchDistance = distance;
}

void QelBase::zoomBy(double distance) {
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    if (windowWidth <= 0.0f) return;
    // Spreading the fingers by half the visible width doubles the scale; on a width of 800, 100
    // more gives a factor of 1.25.
    const auto factor = static_cast<float>(1.0 + 2.0 * (distance - _pinchDistance) / windowWidth);
    engine::Node* node = nodeInstance();
    const float scaleX =
        clampScaleMagnitude(node->getScaleX() * factor, _zoomMinScale, _zoomMaxScale);
    // Equal axes are set through one value, so they stay equal.
    if (node->getScaleX() == node->getScaleY()) {
        node->setScale(scaleX);
        return;
    }
    const float scaleY =
        clampScaleMagnitude(node->getScaleY() * factor, _zoomMinScale, _zoomMaxScale);
    node->setScale(scaleX, scaleY);
}

void QelBase::rotateBy(double dx, double dy) {
    const float angle = directionDegrees(dx, dy);
    // An angle of 0 means none is stored yet; this call then just records one.
    if (_pinchAngle != 0.0) {
        engine::Node* node = nodeInstance();
        // The node turns with the fingers: rotation is clockwise, the angle counter-clockwise.
        float rotation = node->getRotation() - (angle - static_cast<float>(_pinchAngle));
        // Crossing the +x axis makes the difference jump by a turn: from 350 to 10 degrees, a
        // rotation of 30 becomes 370 and is brought back to 10.
        if (rotation > 360.0f) rotation -= 360.0f;
        if (rotation < 0.0f) rotation += 360.0f;
        node->setRotation(rotation);
    }
    _pinchAngle = angle;
}

void QelBase::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // Either finger of the pinch ends it; a third finger lifting elsewhere does not.
    if (findFinger(touches, _secondTouchId) == nullptr &&
        findFinger(touches, _firstTouchId) == nullptr) {
        return;
    }
    endPinch();
}

void QelBase::endPinch() {
    _pinching = false;
    _secondTouchId = -1;
    // Zeroed so that the next pinch measures anew instead of jumping from the old finger
    // positions.
    _pinchDistance = _pinchAngle = 0.0;
}

void QelBase::touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    QelUtils::log("touchesCancelled", "touches cancelled");
    touchesEnded(touches, event);
}
