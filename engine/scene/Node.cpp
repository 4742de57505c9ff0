/*
 * Keeps a tree of nodes in which a parent holds a reference to each child, and walks it for
 * drawing, enter and exit callbacks and inherited colours. Setters mark cached results out of
 * date: the local matrix is rebuilt when next asked for, while visit refreshes the model-view
 * matrix and the child order. visit then draws the node between its children of negative and
 * non-negative z-order. onEnter and onExit switch _running, which decides whether new actions and
 * schedules start paused. Callback walks use snapshots, since a callback may change the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kTag = "Node";

// Shared by every node so that equal z-orders keep the order in which children arrived.
uint32_t s_nextOrderOfArrival = 1;

// Turns off the shortcut in processParentFlags. Products are still compared with the previous
// ones, so an unmoved node is not flagged as changed by this.
bool s_recomputeAllTransforms = false;

// How many children ahead of the visit their own children are asked for.
constexpr size_t kPrefetchDistance = 2;

// Multiplies two fractions of 255 and rounds to nearest. A factor of 255 returns the value
// unchanged, and 200 with 100 gives (20000 + 127) / 255 = 78.
uint8_t multiplyChannel(uint8_t value, uint8_t factor) {
    return static_cast<uint8_t>((value * factor + 127) / 255);
}

Color3B multiplyColor(const Color3B& color, const Color3B& factor) {
    return {multiplyChannel(color.r, factor.r), multiplyChannel(color.g, factor.g),
            multiplyChannel(color.b, factor.b)};
}

template <typename T>
void replaceRetained(T*& slot, T* value) {
    if (slot == value) return;
    // The new object is retained before the old one is released, in case the old one holds the
    // last other reference to it.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace

// --- construction ---------------------------------------------------------------------------

// A node made before any director has no scheduler, actions or events until one is given.
Node::Node() {
    if (!Director::hasInstance()) return;
    Director* director = Director::getInstance();
    setScheduler(director->getScheduler());
    setActionManager(director->getActionManager());
    replaceRetained(_eventDispatcher, director->getEventDispatcher());
}

Node* Node::create() {
    return initAndAutorelease(new Node());
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Children may outlive this node through other references, so their parent pointer is cleared
    // before the release. No exit callbacks are sent from here.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // Entries filed under this node are removed while the managers are still held; left behind,
    // they would refer to a destroyed object.
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this, false);
    replaceRetained(_actionManager, static_cast<ActionManager*>(nullptr));
    replaceRetained(_scheduler, static_cast<Scheduler*>(nullptr));
    replaceRetained(_eventDispatcher, static_cast<EventDispatcher*>(nullptr));
}

// --- hierarchy ------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child gets a z-order of 0 here and is then refused and logged by canAdopt.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (canAdopt(child)) insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child)) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

// Runs before the tag or name is written, so a refused child is left as it was.
bool Node::canAdopt(const Node* child) const {
    if (!child) {
        logError(kTag, "addChild: null child");
        return false;
    }
    if (child->_parent) {
        logError(kTag, "addChild: \"%s\" already has a parent", child->_name.c_str());
        return false;
    }
    // The walk starts at this node, so adding a node to itself is refused as well as adding one of
    // its ancestors. Either would make a cycle, and walks up the parents would not end.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            logError(kTag, "addChild: \"%s\" cannot be its own descendant", child->_name.c_str());
            return false;
        }
    }
    return true;
}

// Appends the child and leaves sorting to the next visit. Parent and inherited colours are set
// before onEnter, so the callback already sees the child in place.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    _children.push_back(child);
    _reorderChildDirty = true;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = s_nextOrderOfArrival++;
    child->setParent(this);
    child->inheritDisplayedColors();
    // Under a running parent the child enters at once. The second callback follows only if this
    // node's own transition has finished; otherwise onEnterTransitionDidFinish reaches the child
    // later.
    if (!_running || child->_running) return;
    child->onEnter();
    if (_isTransitionFinished) child->onEnterTransitionDidFinish();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        logDebug(kTag, "removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        logDebug(kTag, "removeChildByName: no child named \"%s\"", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may remove siblings. removeChild looks each one up again, so one that has
    // already gone is skipped.
    for (const RefPtr<Node>& child : childrenSnapshot()) removeChild(child.get(), cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The child's exit callbacks may drop other references to it, or remove it themselves.
    RefPtr<Node> keepAlive(child);
    // Checked on the child: this node may be halfway through its own exit.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Callbacks may have moved the child: if a sibling before index 3 was removed, it is now at 2.
    // If it is not found, a nested call has already detached it and dropped the parent's
    // reference, so going on would release it twice.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it == _children.end()) return;
        index = static_cast<size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->setParent(nullptr);
    // With no parent the inherited factors are 255 and white, so the child shows its own colour
    // and opacity again.
    child->inheritDisplayedColors();
    child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) {
        logError(kTag, "reorderChild: not a child of this node");
        return;
    }
    // An unchanged z-order keeps the child's place among its equals. A changed one takes a new
    // arrival number, which puts it after the siblings already at that z-order.
    if (child->_localZOrder == localZOrder) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = s_nextOrderOfArrival++;
    _reorderChildDirty = true;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // The order of arrival is unique, so an unstable sort gives the stable result.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        // Negative z-orders come first, which visit relies on to split the list in two.
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// With duplicate tags the first match in the current list order wins, and sorting can change that
// order. INVALID_TAG marks an untagged node and is not searched for.
Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::setParent(Node* parent) {
    _parent = parent;
    // A position given as a fraction depends on the new parent's size. When detached, the node
    // keeps the last position worked out.
    if (_usingNormalizedPosition) resolveNormalizedPosition();
    // Needed even if the position is the same: the new parent's version number may equal the one
    // last seen from the old parent, and the old product would then be reused.
    markTransformDirty();
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // A tree whose root is not a Scene, such as a detached branch, gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Each entry holds a reference, so a child removed during the walk stays alive until the walk
// ends. Walks therefore check that it still belongs to this node before calling it.
std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    return {_children.begin(), _children.end()};
}

// --- geometry -------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags are needed because they are cleared at different times. getNodeToParentTransform
    // may rebuild the local matrix between frames, while the model-view product still has to be
    // refreshed at the next visit.
    _transformDirty = true;
    _modelViewStale = true;
}

void Node::setRecomputeAllTransforms(bool always) {
    s_recomputeAllTransforms = always;
}

void Node::setPosition(const Vec2& position) {
    // An explicit position ends the fractional mode even when it equals the current one; otherwise
    // the next parent resize would move the node.
    _usingNormalizedPosition = false;
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& fraction) {
    _usingNormalizedPosition = true;
    _normalizedPosition = fraction;
    resolveNormalizedPosition();
}

void Node::resolveNormalizedPosition() {
    if (!_parent) return;
    const Size& size = _parent->_contentSize;
    // A fraction of (0.5, 1) in a parent of 480 x 320 gives (240, 320).
    Vec2 position{_normalizedPosition.x * size.width, _normalizedPosition.y * size.height};
    if (position == _position) return;
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    // Kept in step with both the anchor and the content size: an anchor of (0.5, 0.5) on 200 x 100
    // is (100, 50).
    _anchorPointInPoints = {_contentSize.width * anchor.x, _contentSize.height * anchor.y};
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) return;
    _contentSize = size;
    _anchorPointInPoints = {size.width * _anchorPoint.x, size.height * _anchorPoint.y};
    _contentSizeDirty = true;
    markTransformDirty();
    // Children placed by fraction depend on this size; the others keep their positions.
    for (Node* child : _children) {
        if (child->_usingNormalizedPosition) child->resolveNormalizedPosition();
    }
}

void Node::coverDesignArea() {
    // Ignoring the anchor puts the bottom-left corner at the position, while scaling and rotation
    // still turn about the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, _scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    // Equal skews on both axes make a plain rotation; different ones tilt the axes against each
    // other.
    _rotationSkewX = degrees;
    _rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    _rotationSkewX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    _rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    _visible = visible;
}

// The result is in the parent's coordinates and covers this node's content size, not its children.
// A rotated node gets the upright box around its turned corners.
Rect Node::getBoundingBox() const {
    Rect content{0.0f, 0.0f, _contentSize.width, _contentSize.height};
    return AffineTransform::fromMat4(getNodeToParentTransform()).apply(content);
}

// Content is sheared first (x += tan(skewX) * y, y += tan(skewY) * x), then scaled, then
// rotated clockwise (each axis by its own rotation skew) about the anchor, which lands on
// the position (on position + anchor when the anchor is ignored for positioning).
const Mat4& Node::getNodeToParentTransform() const {
    // The matrix is cached, and the returned reference shows new values after a later change and
    // call.
    if (!_transformDirty) return _transform;
    const Vec2& anchor = _anchorPointInPoints;
    Vec2 pivot = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    if (_rotationSkewX == 0.0f && _rotationSkewY == 0.0f && _skewX == 0.0f && _skewY == 0.0f) {
        // Without rotation or skew no trigonometry is needed. With scale 2, anchor (50, 50) and
        // position (100, 100), the translation is 100 - 2 * 50 = 0, and the anchor lands on 2 * 50
        // + 0 = 100.
        AffineTransform t{_scaleX,
                          0.0f,
                          0.0f,
                          _scaleY,
                          pivot.x - _scaleX * anchor.x,
                          pivot.y - _scaleY * anchor.y};
        _transform = t.toMat4();
        _transformDirty = false;
        return _transform;
    }
    float rotationX = degreesToRadians(_rotationSkewX);
    float rotationY = degreesToRadians(_rotationSkewY);
    // Images of the two unit axes after scaling and rotation. At 90 degrees and scale 1, x becomes
    // (0, -1) and y becomes (1, 0), a clockwise turn.
    Vec2 xAxis{std::cos(rotationX) * _scaleX, -std::sin(rotationX) * _scaleX};
    Vec2 yAxis{std::sin(rotationY) * _scaleY, std::cos(rotationY) * _scaleY};
    float shearX = std::tan(degreesToRadians(_skewX));
    float shearY = std::tan(degreesToRadians(_skewY));

    AffineTransform t;
    // Shearing comes first, so the unit x vector is (1, shearY) when it meets the axes: its image
    // is xAxis + shearY * yAxis. The unit y vector is (shearX, 1) in the same way.
    t.a = xAxis.x + shearY * yAxis.x;
    t.b = xAxis.y + shearY * yAxis.y;
    t.c = shearX * xAxis.x + yAxis.x;
    t.d = shearX * xAxis.y + yAxis.y;
    // Picks the translation that sends the anchor exactly to the pivot, whatever the other four
    // terms are.
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    _transform = t.toMat4();
    _transformDirty = false;
    return _transform;
}

Mat4 Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inversed();
}

Mat4 Node::getNodeToWorldTransform() const {
    // Built from the local matrices up to the root, not from the model-view matrix of the last
    // visit, so it is right between frames and for nodes that have not been drawn. Each ancestor
    // multiplies from the left because it applies after its child.
    Mat4 transform = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        transform = p->getNodeToParentTransform() * transform;
    }
    return transform;
}

Mat4 Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inversed();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    // The chain of matrices is multiplied and inverted on each call; for many points, keep the
    // result of getWorldToNodeTransform.
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the bottom-left corner: with an anchor at (100, 50), the
    // node point (120, 50) becomes (20, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) {
        logError(kTag, "convertTouchToNodeSpace: null touch");
        return Vec2::ZERO;
    }
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    if (!touch) {
        logError(kTag, "convertTouchToNodeSpaceAR: null touch");
        return Vec2::ZERO;
    }
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- z-order, identity ----------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // Goes through the parent so that the arrival number changes and the list is marked for
        // sorting.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setGlobalZOrder(float z) {
    _globalZOrder = z;
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    _cameraMask = mask;
    if (!applyChildren) return;
    // Reaches the children present now; insertChild does not pass the mask to ones added later.
    for (Node* child : _children) child->setCameraMask(mask, true);
}

// --- colour and opacity ---------------------------------------------------------------------

uint8_t Node::inheritedOpacity() const {
    // 255 is the neutral factor, used at the root and under a parent that does not cascade. The
    // parent's displayed value already contains its own ancestors.
    return _parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255;
}

Color3B Node::inheritedColor() const {
    return _parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE;
}

void Node::inheritDisplayedColors() {
    updateDisplayedOpacity(inheritedOpacity());
    updateDisplayedColor(inheritedColor());
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(inheritedOpacity());
}

// Takes the inherited factor as an argument so the walk down need not read it again from each
// parent. The node's own setting in _realOpacity stays untouched, so repeated updates do not
// darken it further.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyChannel(_realOpacity, parentOpacity);
    updateColor();
    // Without cascading the children do not depend on this value, so the walk stops here.
    if (!_cascadeOpacityEnabled) return;
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // Switching cascading off hands the children a neutral factor, which brings back their own
    // opacity.
    uint8_t passedOn = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passedOn);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(inheritedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = multiplyColor(_realColor, parentColor);
    updateColor();
    if (!_cascadeColorEnabled) return;
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    // White leaves each channel unchanged, so the children return to their own colours.
    Color3B passedOn = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passedOn);
}

// --- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    _isTransitionFinished = false;
    // Set before the children are walked: a child added by a callback enters at once through
    // insertChild, and the check on _running below keeps it from entering twice.
    _running = true;
    resume();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    _isTransitionFinished = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        // A child that an earlier sibling's callback moved elsewhere is skipped; its new parent
        // looks after it.
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by their callbacks does not enter a tree
    // that is leaving.
    _running = false;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->_parent == this && child->_running) child->onExit();
    }
}

// Unlike pause, this cannot be undone by resume: actions, schedules and listeners are removed, so
// a node used again has to set them up anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this, false);
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->_parent == this) child->cleanup();
    }
}

// --- drawing --------------------------------------------------------------------------------

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    // Comes before the stale check, since a changed position marks the transform.
    if (_usingNormalizedPosition) resolveNormalizedPosition();
    uint32_t flags = parentFlags;
    // Compares addresses, not values: visitChild passes the parent's own matrix by reference, so a
    // match shows the call came from the parent, whose version number can then be trusted to
    // describe that matrix.
    const bool fromParent = _parent && &parentTransform == &_parent->_modelViewTransform;
    if (fromParent && !_modelViewStale && _parentVersionSeen == _parent->_modelViewVersion &&
        !s_recomputeAllTransforms) {
        return flags;
    }
    if (updateModelView(parentTransform, fromParent)) {
        // The number moves only when the product really changed, so children of an unmoved node
        // can skip the multiplication. Each child compares it with the number it saw last.
        ++_modelViewVersion;
        flags |= kVisitTransformDirty;
    }
    // A content size change marks the transform too, so it is only looked at here.
    if (_contentSizeDirty) {
        flags |= kVisitContentSizeDirty;
        _contentSizeDirty = false;
    }
    return flags;
}

// Visited by the parent with its own model-view transform, the product only needs computing
// when either side changed since. Any other transform (a render texture drawing the node
// where it stands, a transition, the director) is multiplied and compared, and the next
// visit by the parent computes again.
bool Node::updateModelView(const Mat4& parentTransform, bool fromParent) {
    _modelViewStale = !fromParent;
    if (fromParent) _parentVersionSeen = _parent->_modelViewVersion;
    Mat4 modelView = parentTransform * getNodeToParentTransform();
    if (modelView == _modelViewTransform) return false;
    // Children receive this member by reference, so it has to be updated before they are visited.
    _modelViewTransform = modelView;
    return true;
}

// A large tree does not fit in the caches. Its nodes are asked for ahead of their visit,
// all children at once and the next child's children while the current child is visited,
// so memory latencies overlap instead of adding up.
inline void Node::prefetchChildren() const {
    // A prefetch is only a hint and changes no result; it must not be relied on for correctness.
    for (const Node* child : _children) __builtin_prefetch(child);
    for (const Node* child : _children) {
        if (!child->_children.empty()) __builtin_prefetch(child->_children.data());
    }
    // Covers the first two children, whom visitChild cannot reach because it looks two places
    // ahead. With five children, 0 and 1 are handled here, and visiting 0, 1 and 2 asks for the
    // children of 2, 3 and 4.
    for (size_t i = 0; i < _children.size() && i < kPrefetchDistance; ++i) {
        prefetchChildrenOf(_children[i]);
    }
}

inline void Node::prefetchChildrenOf(const Node* node) {
    for (const Node* child : node->_children) __builtin_prefetch(child);
}

inline void Node::visitChild(size_t index, Renderer* renderer, uint32_t flags) {
    if (index + kPrefetchDistance < _children.size()) {
        prefetchChildrenOf(_children[index + kPrefetchDistance]);
    }
    _children[index]->visit(renderer, _modelViewTransform, flags);
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden node skips its whole subtree. Its stale flag and the version it last saw are left
    // alone, so changes made meanwhile are picked up when it is shown again.
    if (!_visible) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The loops below need sorted children: the first one stops at the first non-negative z-order.
    if (_reorderChildDirty) sortAllChildren();
    prefetchChildren();
    // One index runs through both loops. Children at -1, 0 and 2 give the order -1, this node, 0,
    // 2.
    size_t i = 0;
    // Bounds are checked every step: drawing must not change the tree, but must not crash.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        visitChild(i, renderer, flags);
    }
    draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) visitChild(i, renderer, flags);
}

// --- actions --------------------------------------------------------------------------------

void Node::setActionManager(ActionManager* manager) {
    if (manager == _actionManager) return;
    // Running actions are dropped, not carried over to the new manager. Setting the same manager
    // again leaves them running.
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
    replaceRetained(_actionManager, manager);
}

Action* Node::runAction(Action* action) {
    // On failure the result is null and the action has not been handed to a manager.
    if (!action || !_actionManager) {
        logError(kTag, "runAction: %s", action ? "no action manager" : "null action");
        return nullptr;
    }
    // A node that is not running keeps its actions paused until it enters.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (_actionManager && action) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (_actionManager) _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- schedules ------------------------------------------------------------------------------

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == _scheduler) return;
    // Schedules are not transferred; callbacks registered with the old scheduler have to be
    // registered again.
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    replaceRetained(_scheduler, scheduler);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    if (!_scheduler) return;
    // The callback holds a plain pointer to this node, which is why the destructor must unschedule
    // before the memory goes. It starts paused outside a running tree, and resume in onEnter sets
    // it going.
    _scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() {
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    // A zero interval with endless repeats; the shorter overloads end in the full one, which does
    // nothing when there is no scheduler.
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    if (_scheduler) _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // Running once is a repeat count of 0, with the wait given as the delay and not as the
    // interval.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (_scheduler) _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler && _scheduler->isScheduled(key, this);
}

void Node::pause() {
    // Handles this node alone; in a leaving tree, descendants are paused by their own onExit.
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
    if (_eventDispatcher) _eventDispatcher->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    // Called from onEnter, this starts the actions and schedules that were added paused while the
    // node was not running.
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
    if (_eventDispatcher) _eventDispatcher->resumeEventListenersForTarget(this, false);
}

}  // namespace engine
