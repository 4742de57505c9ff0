#pragma once

#include "engine/actions/ActionInstant.h"

// Sets the user tag of the running toolkit node.
class QelActionSetUserTag : public engine::ActionInstant {
public:
    static QelActionSetUserTag* create(float tag);
    void update(float progress) override;

private:
    explicit QelActionSetUserTag(float tag) : _tag(tag) {}

    float _tag;
};
