#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, in the order they were added. The director updates it
// once per frame; a node's actions run only while it is running and not paused.
//
// Actions may add and remove actions (themselves included) and remove or clean up their own
// target while they step: removed actions are stopped at once, but their slots and targets are
// cleared only after the frame, and the action stepping and its target stay alive until then.
// Actions added during an update first step in the next one. A steady update allocates nothing.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and the target until the action is done or removed, and starts the
    // action. `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target, then removes (and stops) the done ones.
    void update(float dt);

private:
    struct Entry;

    Entry* findEntry(const Node* target) const;
    Entry* findOrAddEntry(Node* target, bool paused);
    void updateEntry(Entry* entry, float dt);
    void removeActionAt(Entry* entry, size_t index);
    // Removes the actions of `entry` matching `tag` (every one when `tag` is INVALID_TAG),
    // at most `limit` of them.
    void removeMatching(Node* target, int tag, size_t limit);
    // Unlinks `entry`, then stops and releases what it held.
    void discardEntry(Entry* entry);
    void compactAfterUpdate();

    std::vector<Entry*> _entries;
    // Actions removed during an update; released after it, so none dies while it steps.
    std::vector<Action*> _releaseAfterUpdate;
    std::unordered_map<const Node*, Entry*> _entryByTarget;
    // The entry being stepped, and whether it lost all its actions while it was.
    Entry* _current = nullptr;
    bool _currentSalvaged = false;
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace engine
