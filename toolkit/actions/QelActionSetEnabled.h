#pragma once

#include "engine/actions/ActionInstant.h"

// Turns touch handling of the running toolkit node (and, when recursive, of its toolkit
// children) on or off; frames the moves during which a node must not be touched.
class QelActionSetEnabled : public engine::ActionInstant {
public:
    static QelActionSetEnabled* create(bool enabled, bool recursive);
    void update(float progress) override;

private:
    QelActionSetEnabled(bool enabled, bool recursive) : _enabled(enabled), _recursive(recursive) {}

    bool _enabled;
    bool _recursive;
};
