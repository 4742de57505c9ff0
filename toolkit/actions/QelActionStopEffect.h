#pragma once

#include "engine/actions/ActionInstant.h"

// Stops a sound effect by the id its start answered.
class QelActionStopEffect : public engine::ActionInstant {
public:
    static QelActionStopEffect* create(unsigned int effectId);
    void update(float progress) override;

private:
    explicit QelActionStopEffect(unsigned int effectId) : _effectId(effectId) {}

    unsigned int _effectId;
};
