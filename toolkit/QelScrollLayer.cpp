/*
 * Lays items out in a row or column and works out how far the layer may travel behind its window.
 * Items come either from a given list, which is positioned and added here, or from children
 * already in place, whose positions set the order and lengths. Both ways pass each item through
 * prepareItem() and end in a content length, from which the page count and the lowest and highest
 * layer positions follow. The axis comes from isHScrollbox(), so one code path serves both
 * directions; a column starts at the window's top and runs downwards.
 */
#include "toolkit/QelScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/math/AffineTransform.h"
#include "toolkit/QelTrackBar.h"

int QelScrollLayer::s_scheduleNo = 0;

namespace {

// The last page counts only when it holds more than this share of a window.
constexpr float kPageRemainder = 0.05f;
constexpr const char* kBackgroundKey = "scrollLockBackground";

}  // namespace

QelScrollLayer::QelScrollLayer() = default;

QelScrollLayer::~QelScrollLayer() {
    // A listed node may outlive the list (a scene holds it).
    for (const auto& item : _items) releaseItem(item.get());
}

QelScrollLayer* QelScrollLayer::create() {
    return engine::initAndAutorelease(new QelScrollLayer());
}

bool QelScrollLayer::init() {
    if (!QelLayer::init()) return false;
    setMoveAble(true);
    setClickAble(false);
    // The position is the touch-down position plus the finger's offset.
    setRelativeMove(false);
    setTouchSwallowsTouches(true);
    setMoveEffect(false);
    // create() calls this after construction, so a subclass's isHScrollbox() already answers here.
    setHorizontalMove(isHScrollbox());
    setVerticalMove(!isHScrollbox());
    return true;
}

engine::Vec2 QelScrollLayer::withAxis(engine::Vec2 point, float value) const {
    (isHScrollbox() ? point.x : point.y) = value;
    return point;
}

float QelScrollLayer::itemLength(const QelScrollItem* item) const {
    return isHScrollbox() ? item->getWidth() : item->getHeight();
}

float QelScrollLayer::axisScale() const {
    return isHScrollbox() ? getScaleX() : getScaleY();
}

float QelScrollLayer::windowLength() const {
    return isHScrollbox() ? _scrollRect.size.width : _scrollRect.size.height;
}

// Neither value is a valid item index, and the two differ, so the current and the previous
// selection do not compare equal at the start.
void QelScrollLayer::resetSelection() {
    _selectedItem = -1;
    _preSelectedItem = -2;
}

// With a window of 400, a content of 1210 is 3.025 pages and counts as 3, while 1240 is 3.1 and
// counts as 4. Without a window length the division is skipped, and content of whatever length is
// one page.
void QelScrollLayer::updatePageCount() {
    const float length = isHScrollbox() ? _contentWidth : _contentHeight;
    const float window = windowLength();
    if (window <= 0.0f) {
        _pageCount = length > 0.0f ? 1.0f : 0.0f;
        return;
    }
    const float pages = length / window;
    float whole = std::floor(pages);
    if (pages - whole > kPageRemainder) whole += 1.0f;
    _pageCount = whole;
}

// --- laying items out -----------------------------------------------------------------------

bool QelScrollLayer::initWithItems(const Items& items, const engine::Rect& scrollRect,
                                   std::optional<engine::Rect> touchRect, bool lazyLoad,
                                   uint8_t effectOpacity, const engine::Color3B& effectColor,
                                   bool clickAble, bool itemTouchRects, bool clip, float spacing,
                                   float margin) {
    // With the old set-up: it says what the list gave the old items.
    for (const auto& item : _items) releaseItem(item.get());
    _builtFromSubNodes = false;
    _scrollRect = scrollRect;
    _touchRect = touchRect.value_or(scrollRect);
    _lazyLoad = lazyLoad;
    resetSelection();
    setCustomizeTouchRect(_touchRect, false);
    // A negative spacing becomes 0. Zero also selects another way of placing: items then keep
    // their own anchors.
    _spacing = std::max(spacing, 0.0f);
    _margin = margin;
    _itemSetup = {true, clickAble || _selectOnClick, effectOpacity, effectColor, itemTouchRects};

    stopActionByTag(kScrollActionTag);
    _items = items;
    // A plain pointer to a child that is about to be removed, so it is cleared with it. Nodes
    // listed again survive the removal because their items hold them.
    _background = nullptr;
    removeAllChildrenWithCleanup(true);
    if (_items.empty()) return true;
    if (clip) setClipArea(_scrollRect, true);

    if (isHScrollbox()) {
        _contentWidth = 0.0f;
        _contentHeight = _scrollRect.size.height;
    } else {
        _contentHeight = 0.0f;
        _contentWidth = _scrollRect.size.width;
    }
    for (int i = 0; i < getItemCount(); ++i) {
        QelScrollItem* item = _items[i].get();
        engine::Node* node = item->getContentNode();
        node->setTag(i);
        if (_spacing > 0.0f) {
            // With spacing, the anchor moves to the item's leading edge (left in a row, top in a
            // column), because slotPosition() then returns that edge as it is. It has to be set
            // before the position.
            const engine::Vec2 anchor = node->getAnchorPoint();
            node->setAnchorPoint(isHScrollbox() ? engine::Vec2{0.0f, anchor.y}
                                                : engine::Vec2{anchor.x, 1.0f});
        }
        node->setPosition(withAxis(node->getPosition(), slotPosition(i)));
        (isHScrollbox() ? _contentWidth : _contentHeight) += itemLength(item) + _spacing;
        // Comes after the positioning, since the touch rectangle worked out there goes through the
        // node's own transform.
        prepareItem(item);
        node->removeFromParent();
        addChild(node);
    }
    // The sums are in the layer's units; its scale turns them into the parent's, in which the
    // window is measured. The spacing after the last item counts too: three items of 100 with
    // spacing 10 at scale 0.5 give 330 * 0.5 = 165.
    _contentWidth *= getScaleX();
    _contentHeight *= getScaleY();
    updatePageCount();
    _currentPage = _previousPage = 0.0f;
    _firstPageLoaded = false;
    return true;
}

// Walks over the items before `index` to find where its slot begins, then adds the anchor's share.
// In a row from x = 0 with margin 10 and no spacing, an 80 wide item after a 100 wide one starts
// at 110 and, anchored in its middle, sits at 150. A column subtracts instead, from the window's
// top edge.
float QelScrollLayer::slotPosition(int index) const {
    float running = isHScrollbox() ? _margin + _scrollRect.origin.x
                                   : _scrollRect.origin.y + _scrollRect.size.height - _margin;
    const float direction = isHScrollbox() ? 1.0f : -1.0f;
    for (int i = 0; i < index; ++i) running += direction * (itemLength(_items[i].get()) + _spacing);
    if (_spacing > 0.0f) return running;
    const QelScrollItem* item = _items[index].get();
    const engine::Node* node = item->getContentNode();
    // A layer placed by its corner counts as anchored there.
    const engine::Vec2 anchor =
        node->isIgnoreAnchorPointForPosition() ? engine::Vec2{} : node->getAnchorPoint();
    if (isHScrollbox()) return running + item->getWidth() * anchor.x;
    // `running` is the item's top edge here, so the distance down to the anchor is what lies above
    // it: an anchor y of 1 gives the edge itself, 0 the whole height below it.
    return running - item->getHeight() * (1.0f - anchor.y);
}

void QelScrollLayer::prepareItem(QelScrollItem* item) {
    QelBase* base = item->getContentBase();
    engine::Node* node = item->getContentNode();
    base->setTouchSwallowsTouches(false);
    // Items are asked before the list.
    if (getTouchPriority() != 0) base->setTouchPriority(getTouchPriority() - 1);
    // Lists made from sub-nodes stop here: initWithSubNodes() resets the set-up first, so their
    // items keep their own looks and click handlers.
    if (!_itemSetup.fromItems) return;
    base->saveCurrentProperties();
    base->setClickAble(_itemSetup.clickAble);
    if (_itemSetup.effectOpacity == 255 && _itemSetup.effectColor == engine::Color3B::WHITE) {
        base->noClickMoveEffect();
    } else {
        base->setEffectOpacity(_itemSetup.effectOpacity);
        base->setEffectColor(_itemSetup.effectColor);
    }
    if (_itemSelectedSuffix) {
        base->setSelectedSpriteSuffix(_itemSelectedSuffix->first.c_str(),
                                      _itemSelectedSuffix->second.c_str(), false);
    }
    if (_itemSetup.itemTouchRects && QelBase::nodeQelInstanceType(node) == kInstanceLayer) {
        // Its own extent along the axis, the whole touch rectangle across it.
        // The touch rectangle is in the list's parent; the item lives in the list.
        const engine::Rect inList =
            engine::AffineTransform::fromMat4(getParentToNodeTransform()).apply(_touchRect);
        const engine::Rect touch =
            engine::AffineTransform::fromMat4(node->getParentToNodeTransform()).apply(inList);
        const engine::Size size = node->getContentSize();
        base->setCustomizeTouchRect(
            isHScrollbox() ? engine::Rect{0.0f, touch.origin.y, size.width, touch.size.height}
                           : engine::Rect{touch.origin.x, 0.0f, touch.size.width, size.height},
            true);
    }
    if (_itemSetup.clickAble) {
        // The handler holds the list by plain pointer, so releaseItem() has to clear it before the
        // list goes away or drops the item.
        base->setOnClick(
            [this](engine::Node* clicked, QelTouchEvent* event) { onItemClick(clicked, event); });
    }
}

// Clears the handler only if the list set one; otherwise it is the item's own and stays. The
// answer comes from _itemSetup, so call this before that is replaced.
void QelScrollLayer::releaseItem(QelScrollItem* item) {
    if (_itemSetup.clickAble) item->getContentBase()->setOnClick(nullptr);
}

// --- items from the layer's own children ----------------------------------------------------

bool QelScrollLayer::initWithSubNodes(bool clip) {
    // The layer and its children must be placed and sized beforehand, as the window, the order and
    // the lengths are all read from where they are now. No child is moved.
    _builtFromSubNodes = true;
    _scrollRect = getBoundingBox();
    if (clip) setClipArea(_scrollRect, true);
    _touchRect = _scrollRect;
    setCustomizeTouchRect(_touchRect, false);
    resetSelection();
    for (const auto& item : _items) releaseItem(item.get());
    _items.clear();
    _itemSetup = {};

    std::vector<engine::Node*> nodes;
    for (engine::Node* child : getChildren()) {
        // Children that are not toolkit nodes stay in the layer but do not become items.
        if (QelBase::convertToQelBase(child) != nullptr) nodes.push_back(child);
    }
    const bool horizontal = isHScrollbox();
    // Left to right in a row, top to bottom in a column, where y grows upwards. Children at the
    // same position keep their child order.
    std::stable_sort(nodes.begin(), nodes.end(), [horizontal](engine::Node* a, engine::Node* b) {
        return horizontal ? a->getPositionX() < b->getPositionX()
                          : a->getPositionY() > b->getPositionY();
    });
    const engine::Size own = getContentSize();
    float farthest = 0.0f;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const engine::Rect box = nodes[i]->getBoundingBox();
        float start;
        float end;
        if (horizontal) {
            // Neighbours meet halfway across the gap between them; the first item starts at the
            // layer's edge and the last ends with its own box. Boxes 0 to 100 and 120 to 220
            // become items 0 to 110 and 110 to 220, so the lengths cover the row without holes.
            start = i == 0 ? 0.0f : (nodes[i - 1]->getBoundingBox().getMaxX() + box.getMinX()) / 2;
            end = i + 1 == nodes.size()
                      ? box.getMaxX()
                      : (box.getMaxX() + nodes[i + 1]->getBoundingBox().getMinX()) / 2;
            farthest = std::max(farthest, box.getMaxX());
        } else {
            start = i == 0 ? own.height
                           : (nodes[i - 1]->getBoundingBox().getMinY() + box.getMaxY()) / 2;
            end = i + 1 == nodes.size()
                      ? box.getMinY()
                      : (box.getMinY() + nodes[i + 1]->getBoundingBox().getMaxY()) / 2;
            // Starts at 0, the layer's bottom, and so goes negative only for items reaching below
            // it.
            farthest = std::min(farthest, box.getMinY());
        }
        QelBase* base = QelBase::convertToQelBase(nodes[i]);
        nodes[i]->setTag(static_cast<int>(i));
        const float length = std::fabs(end - start);
        _items.emplace_back(horizontal ? QelScrollItem::create(base, length, own.height)
                                       : QelScrollItem::create(base, own.width, length));
        prepareItem(_items.back().get());
    }
    if (horizontal) {
        _contentWidth = farthest * getScaleX();
        _contentHeight = _scrollRect.size.height;
    } else {
        // What hangs below the layer is added to the window: a window of 300 with the lowest item
        // ending at -200 gives 500 at scale 1. With nothing below, the content is exactly the
        // window.
        _contentHeight = _scrollRect.size.height + (-farthest) * getScaleY();
        _contentWidth = _scrollRect.size.width;
    }
    // The layer's place at this moment is its resting place; the minimum and maximum positions are
    // measured from it.
    _firstPagePosition = getPosition();
    updatePageCount();
    _currentPage = 0.0f;
    return true;
}

// --- window and bounds ----------------------------------------------------------------------

void QelScrollLayer::setScrollRect(const engine::Rect& rect) {
    _scrollRect = rect;
    // Read first and put back below, since the new area is set with the clip switched on whatever
    // it was before.
    const bool clipOn = isClipAreaEnabled();
    setClipArea(rect, true);
    setClipEnabled(clipOn);
    _touchRect = rect;
    setCustomizeTouchRect(rect, false);
    updateScrollPosition(0.0f, 0);
}

void QelScrollLayer::resetScrollRectWithBoundingBox() {
    // Set before the new window is applied, because setScrollRect() settles the list and the
    // bounds build on this position.
    _firstPagePosition = getPosition();
    setScrollRect(getBoundingBox());
}

void QelScrollLayer::setScrollContentLength(float length) {
    (isHScrollbox() ? _contentWidth : _contentHeight) = length;
}

void QelScrollLayer::setScrollFirstLastSpace(float first, float last) {
    _firstSpace = first;
    _lastSpace = last;
    updateScrollPosition(0.0f, 0);
}

// The sum is scaled as in initWithItems(). A paused list gets its new length but is not settled,
// so it stays where it is.
void QelScrollLayer::refreshScrollContent() {
    float length = 0.0f;
    for (const auto& item : _items) length += itemLength(item.get()) + _spacing;
    setScrollContentLength(length * axisScale());
    if (!_scrollPaused) updateScrollPosition(0.0f, 0);
}

// A row rests at its highest position; a column moves up to show its end, so there this is the
// end. With the first page at y = 0, a content of 900, a window of 300 and a last space of 20, it
// is 620. Content shorter than the window adds no travel.
float QelScrollLayer::getMaxPosition() const {
    if (isHScrollbox()) return _firstPagePosition.x + _firstSpace;
    return std::max(_firstPagePosition.y,
                    _firstPagePosition.y + (_contentHeight - _scrollRect.size.height)) +
           _lastSpace;
}

// The mirror case: a row moves left to show its end. With the first page at x = 50, a content of
// 1000 and a window of 400, it is 50 - 600 = -550, less the last space.
float QelScrollLayer::getMinPosition() const {
    if (isHScrollbox()) {
        return std::min(_firstPagePosition.x,
                        _firstPagePosition.x - (_contentWidth - _scrollRect.size.width)) -
               _lastSpace;
    }
    return _firstPagePosition.y - _firstSpace;
}

engine::Vec2 QelScrollLayer::getLastPagePosition() const {
    if (isHScrollbox()) return {getMinPosition(), getPositionY()};
    return {getPositionX(), getMaxPosition()};
}

// The limits are worked out once, from the bounds at the time of the call, so call it again after
// the content, the window or the end spaces change. For a row between -550 and 50 with 20 at both
// ends, the rectangle runs from -570 to 70; across the axis it is wide enough not to matter.
void QelScrollLayer::setLimitScroll(bool on, float afterMax, float beforeMin) {
    _limitScroll = on;
    if (!on) {
        setMoveAbleRect(engine::Rect());
        return;
    }
    constexpr float kFar = 10000.0f;
    const float low = getMinPosition() - beforeMin;
    const float high = getMaxPosition() + afterMax;
    setMoveAbleRect(isHScrollbox() ? engine::Rect{low, -kFar, high - low, 2 * kFar}
                                   : engine::Rect{-kFar, low, 2 * kFar, high - low});
}

// --- decoration -----------------------------------------------------------------------------

void QelScrollLayer::setBackground(engine::Node* node, float x, float y) {
    // The earlier background leaves the layer first, so there is one at a time. The low z order
    // below puts the new one behind items at ordinary orders.
    if (_background != nullptr) _background->removeFromParent();
    _background = node;
    if (node == nullptr) return;
    node->setPosition(x, y);
    addChild(node, -1000);
}

void QelScrollLayer::lockLayerJsonBackground() {
    // Does nothing if the protected node does not exist yet, so call this once the document's
    // background is in place.
    if (!hasProtectedNode()) return;
    schedule([this](float) { placeDocumentBackground(); }, kBackgroundKey);
}

void QelScrollLayer::placeDocumentBackground() {
    const engine::Vec2 centre{_scrollRect.getMidX(), _scrollRect.getMidY()};
    // The window stands still in the parent while the layer moves, so its centre is converted anew
    // on each call. With the layer's origin at x = -200, unscaled, a centre at 400 lies at 600 in
    // the layer. Without a parent the centre is used as it is.
    const engine::Vec2 inLayer = getParent() != nullptr
                                     ? convertToNodeSpace(getParent()->convertToWorldSpace(centre))
                                     : centre;
    for (engine::Node* child : getProtectedNode()->getChildren()) {
        if (child->getTag() == kDocumentBackgroundTag) child->setPosition(inLayer);
    }
}

void QelScrollLayer::setPageChangedTrackbar(QelTrackBar* bar) {
    // The bar gets the count and page as they are now, so set it after the items are laid out.
    // Null just lets go of the bar.
    _pageChangedTrackbar = bar;
    if (bar == nullptr) return;
    bar->setCount(static_cast<int>(_pageCount));
    bar->setSelectIndex(static_cast<int>(_currentPage));
    bar->setVisible(_pageCount > 1.0f);
}

void QelScrollLayer::setIsPageScrollAni(bool on) {
    _pageScrollAni = on;
    setMoveAble(on);
}

void QelScrollLayer::setSpriteItemSelectedSuffix(const std::string& suffix,
                                                 const std::string& replacement) {
    // Only stored here; prepareItem() hands it to an item, so set it before initWithItems(). Items
    // already prepared are not changed.
    _itemSelectedSuffix = std::make_pair(suffix, replacement);
}

// Each entry with items asks for the first page, loaded and without animation; initWithItems()
// clears _firstPageLoaded for a fresh layout.
void QelScrollLayer::onEnter() {
    QelLayer::onEnter();
    // A list not set up yet keeps the position it was given.
    if (!_items.empty()) loadFirstPageOnce(true, false);
}
