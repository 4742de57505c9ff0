#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target out to full transparency. Its reverse is a FadeIn of the same duration.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

}  // namespace engine
