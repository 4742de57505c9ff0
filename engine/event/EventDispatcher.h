#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Hands events to listeners in this order: fixed priorities below 0 (ascending), then
// scene-graph listeners with the topmost drawn node first, then fixed priorities above 0.
// For touches, one-by-one listeners hear each finger before all-at-once listeners hear the
// fingers no one swallowed. Listeners of nodes that are not running are paused.
// Listeners may be added and removed from inside a callback: a listener added during a
// dispatch first hears the next one, a removed one is not called again.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Both retain the listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0, which stands for the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for the custom events named `eventName`; null if refused.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // Moves a fixed-priority listener to another fixed priority (not 0); its claimed fingers
    // stay with it. Scene-graph listeners keep following their node.
    void setPriority(EventListener* listener, int fixedPriority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool hasEventListener(const EventListener::ListenerID& listenerID) const;

private:
    struct ListenerGroup {
        // Sorted by priority, equal priorities in the order they were added.
        std::vector<EventListener*> fixed;
        std::vector<EventListener*> sceneGraph;
    };

    bool canRegister(EventListener* listener) const;
    void registerListener(EventListener* listener, Node* node, int fixedPriority);
    static void insertByPriority(std::vector<EventListener*>& fixed, EventListener* listener);
    void unregisterListener(EventListener* listener);
    void releaseRemovedListeners();
    void forEachTargetListener(Node* target, bool recursive,
                               const std::function<void(EventListener*)>& action);

    // The listeners of one id in calling order, written into `out`.
    void collectListeners(const EventListener::ListenerID& listenerID,
                          std::vector<EventListener*>& out);
    void appendSceneGraphOrder(const EventListener::ListenerID& listenerID,
                               const std::vector<EventListener*>& listeners,
                               std::vector<EventListener*>& out);
    void appendInVisitOrder(Node* node, const EventListener::ListenerID& listenerID,
                            std::vector<EventListener*>& out);
    static bool isActive(const EventListener* listener);

    void dispatchToListeners(const EventListener::ListenerID& listenerID, Event* event);
    void dispatchTouchEvent(EventTouch* event);
    // One-by-one listeners; returns false when a listener stopped the event.
    bool dispatchTouchesOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed);
    // Scratch lists for the dispatch at the current depth (dispatches may nest).
    std::vector<EventListener*>& listenerScratch();
    std::vector<Touch*>& touchScratch();

    std::unordered_map<EventListener::ListenerID, ListenerGroup> _groups;
    std::unordered_map<const Node*, std::vector<EventListener*>> _nodeListeners;
    // Removed during a dispatch: still referenced by the dispatch's lists until it ends.
    std::vector<EventListener*> _removedDuringDispatch;
    std::deque<std::vector<EventListener*>> _listenerScratch;
    std::deque<std::vector<Touch*>> _touchScratch;
    std::vector<Node*> _roots;
    int _dispatchDepth = 0;
    bool _enabled = true;
};

}  // namespace engine
