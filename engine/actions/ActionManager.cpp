/*
 * Keeps one Entry per target, found by node through _entryByTarget and walked in order through
 * _entries, and steps its actions on each update(). Outside an update a removed action loses its
 * slot and is released at once. Inside one, its slot becomes null, it is stopped, and its release
 * waits in _releaseAfterUpdate until compactAfterUpdate() sweeps up. An entry holds one reference
 * on its target and one on each action in it, and both containers must always list the same
 * entries.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// One target's actions in the order added. During an update removed slots become null, so the
// indices of the actions still to step this frame stay valid.
struct ActionManager::Entry {
    // Retained in findOrAddEntry() and released in discardEntry().
    Node* target = nullptr;
    std::vector<Action*> actions;
    bool paused = false;

    size_t liveCount() const {
        return std::count_if(actions.begin(), actions.end(), [](Action* a) { return a; });
    }
};

namespace {

// INVALID_TAG works as a wildcard here; null slots never match.
bool matches(const Action* action, int tag) {
    return action && (tag == Action::INVALID_TAG || action->getTag() == tag);
}

void stopAndRelease(Action* action) {
    action->stop();
    action->release();
}

}  // namespace

ActionManager::ActionManager() {
    _releaseAfterUpdate.reserve(64);
}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logError("ActionManager", "addAction needs an action and a target");
        return;
    }
    // A duplicate can only turn up in an entry that already existed, so the early return below
    // leaves no new empty entry behind.
    Entry* entry = findOrAddEntry(target, paused);
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        logError("ActionManager", "the action is already running on this target");
        return;
    }
    action->retain();
    entry->actions.push_back(action);
    // Comes last because starting may run code that changes or deletes this entry; nothing reads
    // it afterwards.
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // Discarding entries now would shift the indices update() is walking, so the actions are only
    // marked as removed and the entries stay.
    if (_updating) {
        // By index: code run by a stopping action may add targets.
        for (size_t i = 0; i < _entries.size(); ++i) {
            removeMatching(_entries[i]->target, Action::INVALID_TAG, SIZE_MAX);
        }
        return;
    }
    while (!_entries.empty()) discardEntry(_entries.back());
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeMatching(target, Action::INVALID_TAG, SIZE_MAX);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) removeActionAt(entry, it - entry->actions.begin());
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        logError("ActionManager", "removeActionByTag: invalid tag");
        return;
    }
    removeMatching(target, tag, 1);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        logError("ActionManager", "removeAllActionsByTag: invalid tag");
        return;
    }
    removeMatching(target, tag, SIZE_MAX);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) {
        logError("ActionManager", "getActionByTag: invalid tag");
        return nullptr;
    }
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                           [tag](Action* a) { return matches(a, tag); });
    return it == entry->actions.end() ? nullptr : *it;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry ? entry->liveCount() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Entry* entry : _entries) count += entry->liveCount();
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (_updating) {
        logError("ActionManager", "update called from inside an update; ignored");
        return;
    }
    _updating = true;
    // Entries added during the loop wait for the next frame; none is deleted before its end.
    size_t count = _entries.size();
    // Entries are reached by index because an action that adds a new target can make _entries
    // reallocate.
    for (size_t i = 0; i < count; ++i) {
        if (!_entries[i]->paused) updateEntry(_entries[i], dt);
    }
    // Cleared before compaction, so removals set off by the releases there take the immediate
    // path.
    _updating = false;
    if (_needsCompaction) compactAfterUpdate();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = _entryByTarget.find(target);
    return it == _entryByTarget.end() ? nullptr : it->second;
}

ActionManager::Entry* ActionManager::findOrAddEntry(Node* target, bool paused) {
    if (Entry* entry = findEntry(target)) return entry;
    auto* entry = new Entry();
    entry->target = target;
    entry->paused = paused;
    target->retain();
    _entries.push_back(entry);
    _entryByTarget.emplace(target, entry);
    return entry;
}

void ActionManager::updateEntry(Entry* entry, float dt) {
    _current = entry;
    _currentSalvaged = false;
    size_t count = entry->actions.size();
    // The count is fixed up front, so actions added to this target meanwhile wait for the next
    // update. The pause flag is read each round: an action that pauses its own target holds back
    // those after it.
    for (size_t k = 0; k < count && !_currentSalvaged && !entry->paused; ++k) {
        Action* action = entry->actions[k];
        if (!action) continue;
        // A removal during the update defers its release, so the action outlives its step.
        action->step(dt);
        // The step may have removed this action already; without comparing the slot it would be
        // stopped and queued for release twice.
        if (entry->actions[k] == action && action->isDone()) removeActionAt(entry, k);
    }
    _current = nullptr;
}

void ActionManager::removeActionAt(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    if (_updating) {
        // Emptied before stop() runs, so code called from there that removes the same action again
        // finds nothing.
        entry->actions[index] = nullptr;
        _needsCompaction = true;
        if (entry == _current && entry->liveCount() == 0) _currentSalvaged = true;
        _releaseAfterUpdate.push_back(action);
        action->stop();
        return;
    }
    // Kept aside because stopping the action may delete the entry; afterwards the pointer serves
    // only as a lookup key.
    Node* target = entry->target;
    entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
    stopAndRelease(action);
    // Stopping or releasing may have run code that changed this target's actions.
    Entry* current = findEntry(target);
    if (current && current->actions.empty()) discardEntry(current);
}

void ActionManager::removeMatching(Node* target, int tag, size_t limit) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    // Outside an update, removing everything drops the whole entry in one go.
    if (!_updating && tag == Action::INVALID_TAG) {
        discardEntry(entry);
        return;
    }
    size_t removed = 0;
    // The entry is looked up again each round since a removal may have deleted it. Removing b from
    // a, b, c outside an update moves c to index 1, so k must stay there.
    for (size_t k = 0;
         removed < limit && (entry = findEntry(target)) && k < entry->actions.size();) {
        if (!matches(entry->actions[k], tag)) {
            ++k;
            continue;
        }
        removeActionAt(entry, k);
        ++removed;
        // Outside an update the slot was erased, so k now names the next action.
        if (_updating) ++k;
    }
}

// Unlinks the entry from both containers before stopping anything, so a stopping action that adds
// to this target gets a fresh entry and cannot alter the list being walked. The target is released
// last, as that may run its destructor and call back here.
void ActionManager::discardEntry(Entry* entry) {
    _entries.erase(std::find(_entries.begin(), _entries.end(), entry));
    _entryByTarget.erase(entry->target);
    for (Action* action : entry->actions) {
        if (action) stopAndRelease(action);
    }
    Node* target = entry->target;
    delete entry;
    target->release();
}

void ActionManager::compactAfterUpdate() {
    _needsCompaction = false;
    // Null slots go first, so code run by the releases below meets lists of live actions only.
    for (Entry* entry : _entries) std::erase(entry->actions, nullptr);
    // By index: a release may run destructors that remove more actions (now released at once).
    for (size_t i = 0; i < _releaseAfterUpdate.size(); ++i) _releaseAfterUpdate[i]->release();
    _releaseAfterUpdate.clear();
    // Releasing a target can run its destructor, which may call back here: look again each time.
    for (;;) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [](const Entry* e) { return e->actions.empty(); });
        if (it == _entries.end()) break;
        discardEntry(*it);
    }
}

}  // namespace engine
