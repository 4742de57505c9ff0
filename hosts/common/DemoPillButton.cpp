/*
 * Draws a box picture, makes a toolkit sprite of it with a centred caption on top, and leaves the
 * caller's handler in the sprite's click callback.
 */
#include "hosts/common/DemoPillButton.h"

#include <utility>

#include "engine/2d/Label.h"
#include "hosts/common/DemoPalette.h"
#include "hosts/common/DemoPictures.h"
#include "toolkit/QelSprite.h"

namespace host {

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 72;

}  // namespace

QelSprite* DemoPillButton::create(const std::string& name, const std::string& caption,
                                  const engine::Color3B& fill, std::function<void()> onClick) {
    // The corner radius is half the height, 36 for 72, which turns both short ends into half
    // circles.
    engine::Texture2D* texture =
        DemoPictures::roundedBox("demo/pill-" + name, kWidth, kHeight, kHeight / 2.0f, fill, 4.0f);
    QelSprite* button = QelSprite::createWithTexture(texture, nullptr);
    if (button == nullptr) return nullptr;
    button->setName(name);
    engine::Label* label = engine::Label::createWithSystemFont(caption, "sans", 28.0f);
    label->setColor(palette::kInk);
    label->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    button->addChild(label);
    // The node and the touch are dropped here. An empty onClick would throw std::bad_function_call
    // on the first press.
    button->setOnClick(
        [onClick = std::move(onClick)](engine::Node*, QelTouchEvent*) { onClick(); });
    return button;
}

}  // namespace host
