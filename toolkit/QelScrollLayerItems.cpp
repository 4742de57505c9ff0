// QelScrollLayer: items, selection, inserting and removing on timers, pausing.
#include <algorithm>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "platform/QelUtils.h"
#include "toolkit/QelScrollLayer.h"

namespace {

// insertItem combines this with the running number s_scheduleNo, so overlapping inserts each get a
// timer key of their own.
constexpr const char* kInsertKey = "scrollInsertItemKey";
constexpr const char* kRemoveKey = "scrollRemoveItemKey";
// Used without a number, unlike the two keys above, so that pauseScroll can name the waiting
// resume and cancel it.
constexpr const char* kResumeKey = "scrollResumeKey";
constexpr float kResumeDelay = 0.1f;

}  // namespace

// An index outside the list is logged and answered with null, so callers that may hold such an
// index check the range first.
QelScrollItem* QelScrollLayer::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) {
        engine::logError("QelScrollLayer", "getItem: no item %d of %d", index, getItemCount());
        return nullptr;
    }
    return _items[static_cast<size_t>(index)].get();
}

// The range is checked before the call, so a null node or an unknown tag gives null without the
// error log of the index overload.
QelScrollItem* QelScrollLayer::getItem(engine::Node* node) const {
    const int index = getItemIndex(node);
    return index >= 0 && index < getItemCount() ? getItem(index) : nullptr;
}

// A content node's tag is its index in _items; retagFrom renews the tags whenever the list
// changes.
int QelScrollLayer::getItemIndex(engine::Node* node) const {
    return node != nullptr ? node->getTag() : -1;
}

// The old item is deselected before the new one is selected, so choosing the selected item again
// leaves it selected. An index outside the list, such as -1, only clears the selection.
void QelScrollLayer::setSelectedItem(int index) {
    if (_selectedItem >= 0 && _selectedItem < getItemCount()) {
        getItem(_selectedItem)->getContentBase()->setIsSelected(false);
    }
    _preSelectedItem = _selectedItem;
    _selectedItem = index;
    if (index >= 0 && index < getItemCount()) getItem(index)->getContentBase()->setIsSelected(true);
}

void QelScrollLayer::onItemClick(engine::Node* node, QelTouchEvent* event) {
    // An item scrolled out of the window may still be under the finger.
    const engine::Vec2 world = event->touch->getLocation();
    const engine::Vec2 point =
        getParent() != nullptr ? getParent()->convertToNodeSpace(world) : world;
    if (!_touchRect.containsPoint(point)) return;
    // The selection changes before the callback runs, so a listener already sees the clicked item
    // as the selected one.
    if (_selectOnClick) setSelectedItem(node->getTag());
    if (_onItemClick) _onItemClick(node, event);
}

// --- inserting and removing -----------------------------------------------------------------

void QelScrollLayer::retagFrom(int index) {
    // Must follow each insertion or erasure in _items, because the node lookups read the index
    // from the tag. Items before the given index have not moved and keep theirs.
    for (int i = index; i < getItemCount(); ++i) _items[i]->getContentNode()->setTag(i);
}

void QelScrollLayer::slideItemsToSlots(int from, float delay, float duration) {
    // Every slide goes to the slot of the present layout, so overlapping inserts and removals
    // all end in the same gap-free row.
    for (int i = from; i < getItemCount(); ++i) {
        QelScrollItem* item = _items[i].get();
        engine::Node* node = item->getContentNode();
        // An item whose insertion is still waiting has no node in this layer yet; finishInsert
        // will place it.
        if (node->getParent() != this) continue;
        // Two slides on one node would both set its position, so the older one goes first.
        node->stopActionByTag(kItemSlideActionTag);
        // Only the coordinate along the scroll axis is replaced; the other one stays as it is.
        const engine::Vec2 slot = withAxis(node->getPosition(), slotPosition(i));
        QelBase* base = item->getContentBase();
        auto* slide = engine::Sequence::create(
            engine::DelayTime::create(delay), engine::MoveTo::create(duration, slot),
            engine::CallFunc::create([base] { base->saveCurrentPosition(); }));
        slide->setTag(kItemSlideActionTag);
        node->runAction(slide);
    }
}

// The item enters _items at once, so indices and slots count it from now on, but its node joins
// the layer only when the timer fires after delay + duration. Until then the later items slide
// aside to open the gap.
void QelScrollLayer::insertItem(int index, QelScrollItem* item, float duration, LayerCallback done,
                                float delay) {
    if (item == nullptr) return;
    if (std::find(_items.begin(), _items.end(), item) != _items.end()) {
        engine::logWarning("QelScrollLayer", "insertItem: the item is listed already");
        return;
    }
    // An index beyond the ends is pulled in: with 4 items, 9 appends at 4 and -2 inserts at 0.
    index = std::clamp(index, 0, getItemCount());
    _items.insert(_items.begin() + index, engine::RefPtr<QelScrollItem>(item));
    retagFrom(index);
    // Keeps the selection on the same item: with item 2 selected, an insertion at 1 moves it to 3.
    // No selection, -1, is below every clamped index and stays.
    if (_selectedItem >= index) ++_selectedItem;
    slideItemsToSlots(index + 1, delay, duration);
    // Keeps the item alive until the timer fires, even if it is removed from the list in the
    // meantime.
    engine::RefPtr<QelScrollItem> held(item);
    scheduleOnce([this, held, done = std::move(done)](float) { finishInsert(held, done); },
                 delay + duration, QelUtils::stringAddInt(kInsertKey, ++s_scheduleNo, 0));
}

// Runs when the gap is open. The item is looked up again because other inserts and removals may
// have shifted or removed it during the wait; if it is gone, nothing is added, but the content is
// still refreshed and the callback still runs.
void QelScrollLayer::finishInsert(engine::RefPtr<QelScrollItem> item, LayerCallback done) {
    const auto found = std::find(_items.begin(), _items.end(), item);
    if (found != _items.end()) {
        engine::Node* node = item->getContentNode();
        // Leaving the old parent may drop the last reference to the node, which is needed again
        // for addChild.
        const engine::RefPtr<engine::Node> keep(node);
        if (node->getParent() != this) {
            node->removeFromParent();
            prepareItem(item.get());
            addChild(node);
        }
        const int index = static_cast<int>(found - _items.begin());
        // A slide still running would carry the node away from the slot set on the next line.
        node->stopActionByTag(kItemSlideActionTag);
        node->setPosition(withAxis(node->getPosition(), slotPosition(index)));
        item->getContentBase()->saveCurrentPosition();
    }
    refreshScrollContent();
    if (done) done(this);
}

void QelScrollLayer::addItem(QelScrollItem* item, float duration, LayerCallback done, float delay) {
    insertItem(getItemCount(), item, duration, std::move(done), delay);
}

// The item leaves the list at once and the rest slide together over the given duration. An index
// outside the list does nothing, and the callback is then not called.
void QelScrollLayer::removeItem(int index, float duration, bool removeNode, LayerCallback done) {
    if (index < 0 || index >= getItemCount()) return;
    // Taken before the erase, because the item and its node are still used below.
    const engine::RefPtr<QelScrollItem> removed = _items[index];
    _items.erase(_items.begin() + index);
    retagFrom(index);
    // Removing the selected item clears the selection; removing an earlier one shifts it, so with
    // item 3 selected, removing item 1 makes it 2.
    if (_selectedItem == index) {
        _selectedItem = -1;
    } else if (_selectedItem > index) {
        --_selectedItem;
    }
    releaseItem(removed.get());
    if (removeNode) removed->getContentNode()->removeFromParent();
    slideItemsToSlots(index, 0.0f, duration);
    // The content is refreshed only after the time the slides take, and the callback runs after
    // that.
    scheduleOnce(
        [this, done = std::move(done)](float) {
            refreshScrollContent();
            if (done) done(this);
        },
        duration, QelUtils::stringAddInt(kRemoveKey, ++s_scheduleNo, 0));
}

void QelScrollLayer::removeItem(QelScrollItem* item, float duration, bool removeNode,
                                LayerCallback done) {
    const auto found = std::find(_items.begin(), _items.end(), item);
    if (found == _items.end()) return;
    removeItem(static_cast<int>(found - _items.begin()), duration, removeNode, std::move(done));
}

void QelScrollLayer::removeItem(engine::Node* node, float duration, bool removeNode,
                                LayerCallback done) {
    const int index = getItemIndex(node);
    // Nodes that are not items can carry a small tag too, so the node itself is compared before
    // anything is removed.
    if (index < 0 || index >= getItemCount() || getItem(index)->getContentNode() != node) return;
    removeItem(index, duration, removeNode, std::move(done));
}

// --- pausing --------------------------------------------------------------------------------

void QelScrollLayer::pauseScroll() {
    // A resume that is still waiting would otherwise end this pause a moment later.
    unschedule(kResumeKey);
    _scrollPaused = true;
    setHorizontalMove(false);
    setVerticalMove(false);
    setEnabled(false, false);
}

// Scrolling comes back after kResumeDelay, not at once, and only along the layer's own axis. A
// pauseScroll within that time cancels it.
void QelScrollLayer::resumeScroll() {
    scheduleOnce(
        [this](float) {
            _scrollPaused = false;
            setHorizontalMove(isHScrollbox());
            setVerticalMove(!isHScrollbox());
            setEnabled(true, false);
        },
        kResumeDelay, kResumeKey);
}
