// The button's title label, kept in the protected node above the picture.
#include "engine/2d/text/Label.h"
#include "engine/base/Log.h"
#include "toolkit/QelButton.h"

namespace {

// Label text colours carry an alpha value, which Color3B lacks; 255 is fully opaque.
engine::Color4B opaque(const engine::Color3B& color) {
    return {color.r, color.g, color.b, 255};
}

}  // namespace

// Shared by every way of making the title. The label is centred on the content size of this
// moment, so a later resize does not move it from here.
void QelButton::adoptTitle(engine::Label* label, const engine::Color3B& color) {
    _titleControl = label;
    label->setTextColor(opaque(color));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    getProtectedNode()->addChild(label, 1);
}

void QelButton::setTitle(const std::string& text) {
    if (_titleControl == nullptr) {
        adoptTitle(engine::Label::create(), engine::Color3B::WHITE);
        // Hidden until the text is known; the last line of this method then decides.
        _titleControl->setVisible(false);
    }
    _titleControl->setString(text);
    _titleControl->setVisible(!text.empty());
}

// Font, size and colour count only when this call makes the label. With a title already there,
// only its text changes.
void QelButton::setTitle(const std::string& text, const std::string& fontFile, float size,
                         const engine::Color3B& color) {
    if (_titleControl == nullptr) {
        adoptTitle(engine::Label::createWithTTF(text, fontFile, size), color);
    }
    setTitle(text);
}

void QelButton::setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                                   const engine::Color3B& color) {
    if (_titleControl == nullptr) {
        adoptTitle(engine::Label::createWithSystemFont(text, fontName, size), color);
    }
    // Going through setTitle() also hides the label when the text is empty.
    setTitle(text);
}

void QelButton::setTitleFont(const std::string& fontFile) {
    if (_titleControl == nullptr) {
        engine::logWarning("QelButton", "setTitleFont: the button has no title yet");
        return;
    }
    // The config is replaced as a whole, so the current size is read back to keep it.
    _titleControl->setTTFConfig({fontFile, _titleControl->getTTFConfig().fontSize});
}

void QelButton::setTitleColor(const engine::Color3B& color) {
    if (_titleControl != nullptr) _titleControl->setTextColor(opaque(color));
}

void QelButton::setTitleFontSize(float size) {
    if (_titleControl == nullptr) return;
    const engine::TTFConfig config = _titleControl->getTTFConfig();
    // An empty font path means the label does not use a font file, so its size is set through the
    // system font call instead.
    if (config.fontFilePath.empty()) {
        _titleControl->setSystemFontSize(size);
    } else {
        _titleControl->setTTFConfig({config.fontFilePath, size});
    }
}
