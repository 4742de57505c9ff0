/*
 * Keeps event listeners in groups by listener ID and calls them in priority order when an event
 * arrives. Registration files a listener under its ID and, if it belongs to a node, under that
 * node as well; unregistering undoes both. Each dispatch copies the group into an ordered scratch
 * list and walks that copy, so callbacks may add or remove listeners or dispatch further events. A
 * depth counter picks the scratch list for each nested dispatch and holds back the release of
 * removed listeners until the outermost dispatch ends.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr const char* kTag = "EventDispatcher";

// The node must not be null. A node without a parent is its own root.
Node* rootOf(Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

// Custom event names share the group map with the built-in IDs. A custom listener filed under a
// touch ID would be cast to a touch listener class during dispatch, so canRegister refuses these
// names.
bool isReservedId(const EventListener::ListenerID& listenerID) {
    return listenerID == EventListenerTouchOneByOne::LISTENER_ID ||
           listenerID == EventListenerTouchAllAtOnce::LISTENER_ID ||
           listenerID == EventListenerKeyboard::LISTENER_ID;
}

// Both codes mean that the finger is gone, so a claim on it has no further use.
bool isEnded(EventTouch::EventCode code) {
    return code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
}

}  // namespace

EventDispatcher::EventDispatcher() {
    // Room for a few trees up front; the vector still grows if listeners are spread over more.
    _roots.reserve(4);
}

EventDispatcher::~EventDispatcher() {
    // With no dispatch running this releases the listeners directly. The next call empties the
    // list of those whose release was put off.
    removeAllEventListeners();
    releaseRemovedListeners();
}

// --- registration ---------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A null node would otherwise be filed as a fixed-priority listener with priority 0, which
    // belongs to neither side of the split in collectListeners.
    if (!node) {
        logError(kTag, "addEventListenerWithSceneGraphPriority: no node");
        return;
    }
    if (canRegister(listener)) registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (fixedPriority == 0) {
        logError(kTag, "fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (canRegister(listener)) registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener after the scene-graph listeners of the same event name.
    addEventListenerWithFixedPriority(listener, 1);
    // Registration reports a refusal only in the log, so the registered flag is what tells the
    // caller whether it worked.
    return listener->isRegistered() ? listener : nullptr;
}

// Checks everything before any state changes, so a refused listener is left as it was. The null
// check comes first because the others read the listener.
bool EventDispatcher::canRegister(EventListener* listener) const {
    if (!listener) {
        logError(kTag, "cannot add a null listener");
        return false;
    }
    // A listener has one node, one priority and one registered flag, so it can be filed only once
    // at a time.
    if (listener->isRegistered()) {
        logError(kTag, "listener \"%s\" is already registered", listener->getListenerID().c_str());
        return false;
    }
    if (!listener->checkAvailable()) {
        logError(kTag, "listener \"%s\" lacks its callbacks", listener->getListenerID().c_str());
        return false;
    }
    if (listener->getType() == EventListener::Type::CUSTOM &&
        isReservedId(listener->getListenerID())) {
        logError(kTag, "custom event name \"%s\" is reserved", listener->getListenerID().c_str());
        return false;
    }
    return true;
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    // The dispatcher's own reference, given back by unregisterListener or, during a dispatch, by
    // releaseRemovedListeners.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    // A listener on a node that is not running starts paused and stays so until
    // resumeEventListenersForTarget clears the flag. Fixed-priority listeners start unpaused.
    listener->_paused = node && !node->isRunning();
    // Creates the group on first use. A listener is added right after, so no empty group is left
    // behind.
    ListenerGroup& group = _groups[listener->getListenerID()];
    if (node) {
        // Appended unsorted: the scene-graph order depends on the tree and is worked out at each
        // dispatch that needs it.
        group.sceneGraph.push_back(listener);
        _nodeListeners[node].push_back(listener);
        return;
    }
    insertByPriority(group.fixed, listener);
}

void EventDispatcher::insertByPriority(std::vector<EventListener*>& fixed,
                                       EventListener* listener) {
    // Finds the first listener with a greater priority, so equal priorities keep the order they
    // were added in. Adding a 1 to priorities -5, 1, 1, 3 puts it at index 3, just before the 3.
    auto pos = std::upper_bound(
        fixed.begin(), fixed.end(), listener->_fixedPriority,
        [](int priority, const EventListener* other) { return priority < other->_fixedPriority; });
    fixed.insert(pos, listener);
}

// Applies to registered fixed-priority listeners and silently ignores others. A dispatch already
// under way keeps the order it collected.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered() || listener->_node) return;
    if (fixedPriority == 0) {
        logError(kTag, "fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    auto groupIt = _groups.find(listener->getListenerID());
    if (groupIt == _groups.end()) return;
    std::vector<EventListener*>& fixed = groupIt->second.fixed;
    auto it = std::find(fixed.begin(), fixed.end(), listener);
    if (it == fixed.end()) return;
    // Taken out before the priority changes, because the binary search in insertByPriority needs
    // the rest of the list to be sorted. The group stays in the map even if its list is empty for
    // a moment.
    fixed.erase(it);
    listener->_fixedPriority = fixedPriority;
    insertByPriority(fixed, listener);
}

// Takes the listener out of its group and its node's list, then resets its state and lets go of
// the reference. If it is not found in its group it returns early, so the reference is not given
// back twice.
void EventDispatcher::unregisterListener(EventListener* listener) {
    auto groupIt = _groups.find(listener->getListenerID());
    if (groupIt == _groups.end()) return;
    ListenerGroup& group = groupIt->second;
    auto& list = listener->_node ? group.sceneGraph : group.fixed;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) return;
    list.erase(it);
    // Empty groups are erased because hasEventListener only asks whether the group exists. The
    // references into the group are invalid after this.
    if (group.fixed.empty() && group.sceneGraph.empty()) _groups.erase(groupIt);

    if (listener->_node) {
        auto nodeIt = _nodeListeners.find(listener->_node);
        if (nodeIt != _nodeListeners.end()) {
            std::erase(nodeIt->second, listener);
            if (nodeIt->second.empty()) _nodeListeners.erase(nodeIt);
        }
    }
    // Cleared before the release, since a dispatch that still holds this listener in its list
    // tests the flag in isActive and skips it.
    listener->_registered = false;
    listener->_node = nullptr;
    listener->onUnregistered();
    // A running dispatch may still hold the listener (and be inside its callback).
    if (_dispatchDepth > 0) {
        _removedDuringDispatch.push_back(listener);
    } else {
        listener->release();
    }
}

void EventDispatcher::releaseRemovedListeners() {
    // Swapped into a local list first: releasing a listener may destroy it, and code run by that
    // may come back here. It then finds an empty member list instead of changing the one being
    // walked.
    std::vector<EventListener*> removed;
    removed.swap(_removedDuringDispatch);
    for (EventListener* listener : removed) listener->release();
}

// --- removal, pause -------------------------------------------------------------------------

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The registered check lets a caller remove a listener that has already gone.
    if (listener && listener->isRegistered()) unregisterListener(listener);
}

// Runs the action on the target's own listeners first and then, if recursive, on those of its
// whole subtree. A null target does nothing.
void EventDispatcher::forEachTargetListener(Node* target, bool recursive,
                                            const std::function<void(EventListener*)>& action) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end()) {
        // A copy: the action may unregister listeners.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners) action(listener);
    }
    if (!recursive) return;
    for (Node* child : target->getChildren()) forEachTargetListener(child, true, action);
}

// With recursive false, listeners on the target's children stay registered.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive,
                          [this](EventListener* listener) { unregisterListener(listener); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive,
                          [](EventListener* listener) { listener->_paused = true; });
}

// Clears the pause flag only: isActive still requires a running node and an enabled listener.
void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive,
                          [](EventListener* listener) { listener->_paused = false; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = _groups.find(eventName);
    if (it == _groups.end()) return;
    // Copied because unregisterListener shrinks these lists and erases the group with its last
    // listener, which would invalidate the iterator.
    std::vector<EventListener*> listeners = it->second.fixed;
    listeners.insert(listeners.end(), it->second.sceneGraph.begin(), it->second.sceneGraph.end());
    for (EventListener* listener : listeners) unregisterListener(listener);
}

// Collects first and unregisters afterwards, since unregistering can erase entries from the map
// this loop walks.
void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> listeners;
    for (const auto& [id, group] : _groups) {
        for (const auto* list : {&group.fixed, &group.sceneGraph}) {
            for (EventListener* listener : *list) {
                if (listener->getType() == type) listeners.push_back(listener);
            }
        }
    }
    for (EventListener* listener : listeners) unregisterListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // Goes type by type, so a new listener type has to be added to this list to be removed here.
    for (auto type : {EventListener::Type::TOUCH_ONE_BY_ONE, EventListener::Type::TOUCH_ALL_AT_ONCE,
                      EventListener::Type::KEYBOARD, EventListener::Type::CUSTOM}) {
        removeEventListenersForType(type);
    }
}

// Paused and disabled listeners count too; the answer concerns registration, not whether a
// callback would run.
bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const {
    return _groups.contains(listenerID);
}

// --- order ----------------------------------------------------------------------------------

void EventDispatcher::collectListeners(const EventListener::ListenerID& listenerID,
                                       std::vector<EventListener*>& out) {
    // Clearing keeps the capacity, so a reused scratch list seldom has to allocate. An unknown ID
    // leaves it empty.
    out.clear();
    auto it = _groups.find(listenerID);
    if (it == _groups.end()) return;
    const ListenerGroup& group = it->second;
    // The fixed list is sorted and holds no 0, so this one position splits it into negative and
    // positive priorities. With fixed priorities -5 and 1, the -5 is called first, then the
    // scene-graph listeners, then the 1.
    auto firstPositive =
        std::find_if(group.fixed.begin(), group.fixed.end(),
                     [](const EventListener* listener) { return listener->_fixedPriority > 0; });
    out.insert(out.end(), group.fixed.begin(), firstPositive);
    appendSceneGraphOrder(listenerID, group.sceneGraph, out);
    out.insert(out.end(), firstPositive, group.fixed.end());
}

// The scene graph is walked in drawing order and reversed, so the node drawn last (on top)
// hears first; the renderer sorts by global z-order, so that comes before the walk.
void EventDispatcher::appendSceneGraphOrder(const EventListener::ListenerID& listenerID,
                                            const std::vector<EventListener*>& listeners,
                                            std::vector<EventListener*>& out) {
    // One listener needs no ordering, which saves walking the whole tree.
    if (listeners.size() <= 1) {
        out.insert(out.end(), listeners.begin(), listeners.end());
        return;
    }
    // Each root is listed once, however many listeners its tree holds; a duplicate would add the
    // tree's listeners twice.
    _roots.clear();
    for (const EventListener* listener : listeners) {
        Node* root = rootOf(listener->_node);
        if (std::find(_roots.begin(), _roots.end(), root) == _roots.end()) _roots.push_back(root);
    }
    // The negative fixed priorities are already in the list; the reversal and the sort must begin
    // after them.
    size_t start = out.size();
    // Running trees are on screen; detached ones go under them.
    for (bool running : {false, true}) {
        for (Node* root : _roots) {
            if (root->isRunning() == running) appendInVisitOrder(root, listenerID, out);
        }
    }
    // If a parent has child A at local z -1 and child B at 0, each with one listener, the walk
    // gives A, parent, B and the reversal B, parent, A. Running trees were added last, so they now
    // come first.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    auto higherGlobalZ = [](const EventListener* a, const EventListener* b) {
        return a->_node->getGlobalZOrder() > b->_node->getGlobalZOrder();
    };
    auto first = out.begin() + static_cast<std::ptrdiff_t>(start);
    if (!std::is_sorted(first, out.end(), higherGlobalZ)) {
        // The sort must be stable: listeners with equal global z keep the order from the walk. If
        // A in the example has global z 5 and the others 0, the result is A, B, parent. The check
        // before it skips the sort when the order already holds.
        std::stable_sort(first, out.end(), higherGlobalZ);
    }
}

void EventDispatcher::appendInVisitOrder(Node* node, const EventListener::ListenerID& listenerID,
                                         std::vector<EventListener*>& out) {
    // The loop below stops at the first child that does not have a negative z, so it needs the
    // children in sorted order.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Children with negative local z are drawn beneath their parent and so come before it. The
    // index carries on into the last loop, which visits the remaining children after the parent.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        appendInVisitOrder(children[i], listenerID, out);
    }
    auto it = _nodeListeners.find(node);
    if (it != _nodeListeners.end()) {
        // Backwards, so that after the final reversal a node's listeners keep the order
        // they were added in.
        for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) {
            // A node's list mixes listeners of different IDs, so those that do not belong to this
            // event are left out.
            if ((*l)->getListenerID() == listenerID) out.push_back(*l);
        }
    }
    for (; i < children.size(); ++i) appendInVisitOrder(children[i], listenerID, out);
}

// Asked just before each call, not when the list is collected, because an earlier callback may
// have removed, disabled or paused a listener further down.
bool EventDispatcher::isActive(const EventListener* listener) {
    return listener->_registered && listener->_enabled && !listener->_paused &&
           (!listener->_node || listener->_node->isRunning());
}

// --- dispatch -------------------------------------------------------------------------------

std::vector<EventListener*>& EventDispatcher::listenerScratch() {
    // A deque keeps the outer dispatches' lists in place while nested ones add theirs.
    while (_listenerScratch.size() < static_cast<size_t>(_dispatchDepth)) {
        _listenerScratch.emplace_back();
    }
    // Depth counts from 1 during a dispatch, so the outermost dispatch uses entry 0 and one
    // started in its callback uses entry 1. Calling this at depth 0 would give an invalid index.
    return _listenerScratch[static_cast<size_t>(_dispatchDepth) - 1];
}

// Follows the same scheme as listenerScratch, so a nested touch event does not overwrite the
// touches of the outer one.
std::vector<Touch*>& EventDispatcher::touchScratch() {
    while (_touchScratch.size() < static_cast<size_t>(_dispatchDepth)) {
        _touchScratch.emplace_back();
    }
    return _touchScratch[static_cast<size_t>(_dispatchDepth) - 1];
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        logError(kTag, "dispatchEvent: null event");
        return;
    }
    // Tested before the depth goes up, so that each increase has its matching decrease below.
    if (!_enabled) return;
    ++_dispatchDepth;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchToListeners(EventListenerKeyboard::LISTENER_ID, event);
            break;
        case Event::Type::CUSTOM:
            dispatchToListeners(static_cast<EventCustom*>(event)->getEventName(), event);
            break;
    }
    // Only the outermost dispatch releases removed listeners; after a nested one, the outer lists
    // may still point to them.
    if (--_dispatchDepth == 0) releaseRemovedListeners();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so a listener must not keep a pointer to it after its callback
    // returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(const EventListener::ListenerID& listenerID,
                                          Event* event) {
    std::vector<EventListener*>& listeners = listenerScratch();
    // The list is fixed from here on: a listener added by a callback first hears the next event.
    collectListeners(listenerID, listeners);
    for (EventListener* listener : listeners) {
        if (!isActive(listener)) continue;
        // Null for a fixed-priority listener; it also replaces the target left by the previous
        // one.
        event->setCurrentTarget(listener->_node);
        listener->invoke(event);
        if (event->isStopped()) break;
    }
    listeners.clear();
}

// Offers the touches to the one-by-one listeners first, then passes what they did not swallow to
// the all-at-once listeners as a group. The second step is skipped when the event was stopped or
// no touch is left.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    std::vector<Touch*>& unswallowed = touchScratch();
    // A working copy: swallowed touches are erased from it while the event's own list stays whole
    // for the loop over it.
    unswallowed.assign(event->getTouches().begin(), event->getTouches().end());
    if (dispatchTouchesOneByOne(event, unswallowed) && !unswallowed.empty()) {
        // The same scratch list as in the one-by-one pass, free again because that pass clears it
        // before returning.
        std::vector<EventListener*>& listeners = listenerScratch();
        collectListeners(EventListenerTouchAllAtOnce::LISTENER_ID, listeners);
        for (EventListener* listener : listeners) {
            if (!isActive(listener)) continue;
            event->setCurrentTarget(listener->_node);
            static_cast<EventListenerTouchAllAtOnce*>(listener)->handleTouches(
                unswallowed, event->getEventCode(), event);
            if (event->isStopped()) break;
        }
        listeners.clear();
    }
    unswallowed.clear();
}

// Takes each touch through the listeners in order until one swallows it. With touches a and b,
// swallowing a leaves only b in the working copy, and b still starts from the first listener.
// Returns false if a callback stopped the event.
bool EventDispatcher::dispatchTouchesOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed) {
    std::vector<EventListener*>& listeners = listenerScratch();
    collectListeners(EventListenerTouchOneByOne::LISTENER_ID, listeners);
    const EventTouch::EventCode code = event->getEventCode();
    bool stopped = false;
    for (size_t t = 0; t < event->getTouches().size() && !stopped; ++t) {
        Touch* touch = event->getTouches()[t];
        for (EventListener* listener : listeners) {
            auto* oneByOne = static_cast<EventListenerTouchOneByOne*>(listener);
            if (!isActive(oneByOne)) {
                // It cannot hear this end, so it must not keep the finger forever.
                if (isEnded(code)) oneByOne->dropClaim(touch);
                continue;
            }
            event->setCurrentTarget(oneByOne->_node);
            bool swallowed = oneByOne->handleTouch(touch, code, event);
            // Stopping is checked before swallowing and ends the loop over the touches as well, so
            // later touches reach no listener.
            stopped = event->isStopped();
            if (stopped) break;
            if (swallowed) {
                std::erase(unswallowed, touch);
                // Ends the search for this touch only; the outer loop goes on with the next one.
                break;
            }
        }
    }
    listeners.clear();
    return !stopped;
}

}  // namespace engine
