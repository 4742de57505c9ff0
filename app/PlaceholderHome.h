#pragma once

#include "engine/scene/Layer.h"

// Stands in for the home page until it is built: the title and a line saying so.
// Splash::createHomeScene is the one place that creates it.
class PlaceholderHome : public engine::Layer {
public:
    static constexpr const char* kName = "P001";

    static PlaceholderHome* create();
    bool init() override;
};
