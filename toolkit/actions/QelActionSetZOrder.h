/*
 * Declares an instant action whose z-order is fixed at creation and applied to whichever node runs
 * it.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

// Sets the running node's local z-order.
class QelActionSetZOrder : public engine::ActionInstant {
public:
    static QelActionSetZOrder* create(int zOrder);
    void update(float progress) override;

private:
    explicit QelActionSetZOrder(int zOrder) : _zOrder(zOrder) {}

    int _zOrder;
};
