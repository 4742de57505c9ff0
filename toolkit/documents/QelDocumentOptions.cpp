/*
 * Copies the keys of a document's node object onto a node that already exists. applyGeneral
 * handles what the kinds share, and the other methods each add the keys of one kind. Absent keys
 * take a default or leave the node's setting alone, and a picture or font that cannot be loaded is
 * logged while the remaining keys are still applied. Some steps read what earlier ones set, above
 * all the content size, which the click area, clip area and background position are computed from.
 */
#include "toolkit/documents/QelDocumentOptions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/2d/LayerColor.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Log.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelSpriteImageView.h"
#include "toolkit/documents/QelDocumentValues.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using Values = QelDocumentValues;

namespace {

constexpr const char* kLogTag = "QelLayerJson";
// Skews closer than this are the editor's rounding of one rotation.
constexpr float kSameSkew = 0.25f;

void logMissingPicture(const char* name, const std::string& file) {
    engine::logWarning(kLogTag, "%s: picture %s cannot be loaded", name, file.c_str());
}

// Origin and size of the stretchable middle part, shared by layer backgrounds and image views.
// Absent keys give an all-zero rectangle.
Rect capInsets(const Json& json) {
    return {Json_getFloat(&json, "Scale9OriginX", 0.0f),
            Json_getFloat(&json, "Scale9OriginY", 0.0f), Json_getFloat(&json, "Scale9Width", 0.0f),
            Json_getFloat(&json, "Scale9Height", 0.0f)};
}

// Colour keys are given full alpha here; transparency is applied separately, as with the opacity
// of a layer background.
Color4B opaque(const Color3B& color) {
    return {color.r, color.g, color.b, 255};
}

// A colour, gradient or picture behind the layer's children.
Node* layerBackground(const Json& json, const Size& size, const char* name) {
    const uint8_t alpha = Values::byteModulo(Json_getInt(&json, "BackColorAlpha", 255));
    Node* background = nullptr;
    // 1 is a single colour and 2 a gradient. Any other value, or a colour node that could not be
    // created, goes on to the picture below.
    switch (Json_getInt(&json, "ComboBoxIndex", 0)) {
        case 1: {
            const Color3B color = Values::color(Json_getItem(&json, "SingleColor"));
            background = engine::LayerColor::create(opaque(color), size.width, size.height);
            break;
        }
        case 2: {
            const Color3B first = Values::color(Json_getItem(&json, "FirstColor"));
            const Color3B end = Values::color(Json_getItem(&json, "EndColor"));
            const Vec2 direction = Values::scale(Json_getItem(&json, "ColorVector"), 1.0f);
            auto* gradient = engine::LayerGradient::create(opaque(first), opaque(end), direction);
            // The gradient is created without a size, unlike the plain colour, so it is stretched
            // to the layer here.
            if (gradient != nullptr) gradient->setContentSize(size);
            background = gradient;
            break;
        }
        default:
            break;
    }
    if (background != nullptr) {
        // The centre anchor has to count for positioning, because applyLayer places the background
        // at the middle of the layer. The alpha is applied on this branch only; a picture returns
        // without it.
        background->setIgnoreAnchorPointForPosition(false);
        background->setAnchorPoint({0.5f, 0.5f});
        background->setOpacity(alpha);
        return background;
    }
    const std::string file = Values::file(Json_getItem(&json, "FileData"));
    if (file.empty()) return nullptr;
    if (Json_getBool(&json, "Scale9Enable", false)) {
        // A nine-slice picture is resized to the layer, while the plain sprite in the other branch
        // keeps its own size and is merely centred.
        auto* picture = engine::Scale9Sprite::create(file, capInsets(json));
        if (picture != nullptr) picture->setContentSize(size);
        background = picture;
    } else {
        background = engine::Sprite::create(file);
    }
    if (background == nullptr) logMissingPicture(name, file);
    return background;
}

// A missing key means left, "HT_Center" means centre, and any other text gives right.
engine::TextHAlignment horizontalAlignment(const Json& json) {
    const char* value = Json_getString(&json, "HorizontalAlignmentType", nullptr);
    if (value == nullptr) return engine::TextHAlignment::LEFT;
    return std::string(value) == "HT_Center" ? engine::TextHAlignment::CENTER
                                             : engine::TextHAlignment::RIGHT;
}

// Follows the horizontal rule: a missing key means top, "VT_Center" centre, any other text bottom.
engine::TextVAlignment verticalAlignment(const Json& json) {
    const char* value = Json_getString(&json, "VerticalAlignmentType", nullptr);
    if (value == nullptr) return engine::TextVAlignment::TOP;
    return std::string(value) == "VT_Center" ? engine::TextVAlignment::CENTER
                                             : engine::TextVAlignment::BOTTOM;
}

// The touch rectangle is built from the content size at the time of this call, so it does not take
// in a size that is applied to the node afterwards.
void applyClickWiring(QelBase* base, Node* node) {
    base->setClickAble(true);
    base->setTouchSwallowsTouches(true);
    base->noClickMoveEffect();
    const Size& size = node->getContentSize();
    base->setCustomizeTouchRect(Rect(0.0f, 0.0f, size.width, size.height), true);
}

}  // namespace

void QelDocumentOptions::applyGeneral(const Json& json, JsonNodeType kind, Node* node) {
    node->setTag(Json_getInt(&json, "Tag", -1));
    // Borrows the scale reader for its pair of numbers, with 0 as the fallback where the real
    // scale uses 1.
    const Vec2 anchor = Values::scale(Json_getItem(&json, "AnchorPoint"), 0.0f);
    node->setAnchorPoint(anchor);
    // A layer's ignore flag is switched off only for an anchor other than (0, 0); at zero the
    // anchor would not shift the layer anyway.
    if (kind == kJsonNodeLayer && (anchor.x != 0.0f || anchor.y != 0.0f)) {
        node->setIgnoreAnchorPointForPosition(false);
    }
    node->setPosition(Values::position(Json_getItem(&json, "Position")));
    const Vec2 scale = Values::scale(Json_getItem(&json, "Scale"), 1.0f);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    const float rotation = Json_getRoundedFloat(&json, "Rotation", 0.0f);
    node->setRotation(rotation);
    // Documents that give only "Rotation" keep it; the skews refine it when present.
    const float skewX = Json_getRoundedFloat(&json, "RotationSkewX", rotation);
    float skewY = Json_getRoundedFloat(&json, "RotationSkewY", rotation);
    // Evens out nearly equal skews so the node gets a plain rotation: 30 and 30.2 differ by 0.2
    // and both become 30, while 30 and 30.25 reach the limit and stay apart.
    if (std::fabs(skewX - skewY) < kSameSkew) skewY = skewX;
    node->setRotationSkewX(skewX);
    node->setRotationSkewY(skewY);
    // Text is left out because applyText uses the same "CColor" as the text colour; setting it
    // here too would tint the glyphs twice.
    if (kind != kJsonNodeText) node->setColor(Values::color(Json_getItem(&json, "CColor")));
    node->setVisible(Json_getBool(&json, "VisibleForFrame", true));
    node->setOpacity(Values::byteModulo(Json_getInt(&json, "Alpha", 255)));
    const int actionTag = Json_getInt(&json, "ActionTag", 0);
    // The action tag has two homes: toolkit nodes keep it in QelBase, plain engine nodes in their
    // user value. Timelines are bound by this tag, so both branches must store it. Engine nodes
    // stop here and get neither user data nor click wiring.
    QelBase* base = QelBase::convertToQelBase(node);
    if (base == nullptr) {
        node->setUserValue(actionTag);
        return;
    }
    base->setUserString(Json_getString(&json, "UserData", ""));
    base->setAnimationActionTag(actionTag);
    // The mere presence of the key makes the node clickable; its value is not read here.
    if (Json_getItem(&json, "CallBackName") != nullptr) applyClickWiring(base, node);
}

void QelDocumentOptions::applySprite(const Json& json, QelSprite* sprite, const char* name) {
    const std::string file = Values::file(Json_getItem(&json, "FileData"));
    // After a failed load the flips and blend function are still set. A sprite without a file name
    // is not an error and logs nothing.
    if (!file.empty() && !sprite->initWithFile(file.c_str(), true)) logMissingPicture(name, file);
    sprite->setFlippedX(Json_getBool(&json, "FlipX", false));
    sprite->setFlippedY(Json_getBool(&json, "FlipY", false));
    sprite->setBlendFunc(Values::blendFunc(Json_getItem(&json, "BlendFunc")));
}

void QelDocumentOptions::applyImageView(const Json& json, QelSpriteImageView* view) {
    // Without a "Size" the view keeps the content size it already has.
    if (auto size = Values::size(Json_getItem(&json, "Size"))) {
        view->setContentSize(Values::sane(*size, view->getName().c_str()));
    }
    if (Json_getBool(&json, "Scale9Enable", false)) {
        view->setCapInsets(capInsets(json));
        view->setScale9Enabled(true);
    }
}

void QelDocumentOptions::applyButton(const Json& json, QelButton* button, const char* name) {
    const std::string normal = Values::file(Json_getItem(&json, "NormalFileData"));
    if (!normal.empty()) {
        if (!button->initWithFile(normal.c_str(), true)) logMissingPicture(name, normal);
        // The name is stored even if loading the picture failed.
        button->setNormalFileName(normal);
    }
    const std::string disabled = Values::file(Json_getItem(&json, "DisabledFileData"));
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    const std::string pressed = Values::file(Json_getItem(&json, "PressedFileData"));
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        // A pressed picture of its own already shows the click, so the move effect is switched
        // off; when it is the same file as the normal one, the effect stays.
        if (pressed != normal) button->noClickMoveEffect();
    }
    const std::string text = Json_getString(&json, "ButtonText", "");
    const std::string font = Values::file(Json_getItem(&json, "FontResource"));
    const Color3B color = Values::color(Json_getItem(&json, "TextColor"));
    const float size = static_cast<float>(Json_getInt(&json, "FontSize", 14));
    // Every button gets its title control, hidden while the text is empty, so scenes can
    // give a title later.
    if (!font.empty()) {
        button->setTitle(text, font, size, color);
    } else {
        button->setTitle(text);
        button->setTitleFontSize(size);
        button->setTitleColor(color);
    }
    // Comes after the disabled picture's name and the title are set, so a button that starts
    // disabled already has them.
    button->setEnabled(Json_getBool(&json, "DisplayState", true), true);
}

void QelDocumentOptions::applyLayer(const Json& json, QelLayer* layer, const char* name) {
    const auto given = Values::size(Json_getItem(&json, "Size"));
    if (given) layer->setContentSize(Values::sane(*given, name));
    if (Json_getBool(&json, "ClipAble", false)) {
        // A layer that clips but gives no size gets an empty clip area rather than one from the
        // size it happened to have.
        const Size clip = given ? layer->getContentSize() : Size();
        layer->setClipArea(Rect(0.0f, 0.0f, clip.width, clip.height), false);
    }
    // Taken after the size was applied: for a layer of 200 by 100 the background's centre lands on
    // (100, 50).
    const Size& size = layer->getContentSize();
    if (Node* background = layerBackground(json, size, name)) {
        background->setPosition(size.width / 2, size.height / 2);
        // The protected node keeps the background apart from the layer's ordinary children; the
        // tag lets other code find it again.
        layer->getProtectedNode()->addChild(background, 0, QelLayerJson::kBackgroundTag);
    }
}

void QelDocumentOptions::applyText(const Json& json, engine::Label* label, const char* name) {
    if (Json_getBool(&json, "IsCustomSize", false)) {
        // Fixed dimensions are set only when the document asks for a custom size; otherwise the
        // label's dimensions are left untouched.
        if (auto size = Values::size(Json_getItem(&json, "Size"))) {
            const Size box = Values::sane(*size, name);
            label->setDimensions(box.width, box.height);
        }
    }
    label->setAlignment(horizontalAlignment(json), verticalAlignment(json));
    // Limits the size to 1 through 512, so 0 becomes 1 and 600 becomes 512. The same value serves
    // the font file and the system font.
    const float fontSize =
        static_cast<float>(std::clamp(Json_getInt(&json, "FontSize", 14), 1, 512));
    const std::string font = Values::file(Json_getItem(&json, "FontResource"));
    // An empty font name goes straight to the system font without a warning; a named font that
    // fails does the same after logging. The outline hangs on the else branch, so it is applied
    // only when the font file was accepted.
    if (font.empty() || !label->setTTFConfig({font, fontSize})) {
        if (!font.empty())
            engine::logWarning(kLogTag, "%s: font %s cannot be used", name, font.c_str());
        label->setSystemFontSize(fontSize);
    } else if (Json_getBool(&json, "OutlineEnabled", false)) {
        label->enableOutline(opaque(Values::color(Json_getItem(&json, "OutlineColor"))),
                             Json_getInt(&json, "OutlineSize", 1));
    }
    if (Json_getBool(&json, "ShadowEnabled", false)) {
        const Size offset(static_cast<float>(Json_getInt(&json, "ShadowOffsetX", 2)),
                          static_cast<float>(Json_getInt(&json, "ShadowOffsetY", -2)));
        label->enableShadow(opaque(Values::color(Json_getItem(&json, "ShadowColor"))), offset, 0);
    }
    label->setTextColor(opaque(Values::color(Json_getItem(&json, "CColor"))));
    // A missing "LabelText" leaves the label's string alone, whereas an empty one clears it.
    if (const char* text = Json_getString(&json, "LabelText", nullptr)) label->setString(text);
}

void QelDocumentOptions::applyBitmapText(const Json& json, engine::Label* label, const char* name) {
    const std::string font = Values::file(Json_getItem(&json, "LabelBMFontFile_CNB"));
    if (!font.empty() && !label->setBMFontFilePath(font)) {
        engine::logWarning(kLogTag, "%s: bitmap font %s cannot be read", name, font.c_str());
    }
    // Unlike applyText, a missing text here sets an empty string.
    label->setString(Json_getString(&json, "LabelText", ""));
}

void QelDocumentOptions::applySkeleton(const Json& json, QelSkeletonAnimation* skeleton) {
    const std::string skin = Json_getString(&json, "Skin", "");
    // Set before the "AutoPlay" check, so a skeleton that does not start by itself still shows its
    // skin.
    if (!skin.empty()) skeleton->getSkeletonAnimation().setSkin(skin);
    if (!Json_getBool(&json, "AutoPlay", true)) return;
    const std::string animation = Json_getString(&json, "Animation", "");
    if (!animation.empty()) {
        skeleton->playAnimation(animation.c_str(), Json_getBool(&json, "Loop", true), 0);
    }
}
