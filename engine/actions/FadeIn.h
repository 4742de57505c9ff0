#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target up to full opacity. Its reverse is a FadeOut of the same duration.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

}  // namespace engine
