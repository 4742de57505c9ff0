#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"

class QelSprite;

namespace host {

// A rounded pastel button with a caption, pressed like every toolkit button.
class DemoPillButton {
public:
    static QelSprite* create(const std::string& name, const std::string& caption,
                             const engine::Color3B& fill, std::function<void()> onClick);
};

}  // namespace host
