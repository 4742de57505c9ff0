#pragma once

#include "toolkit/documents/JsonNodeType.h"
#include "toolkit/documents/QelJson.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class QelButton;
class QelLayer;
class QelSkeletonAnimation;
class QelSprite;
class QelSpriteImageView;

// The keys of generation-2 node objects, kind by kind, applied to nodes already made.
class QelDocumentOptions {
public:
    // Tag, anchor, position, scale, rotation and skews, colour, visibility, opacity, user
    // data, action tag and click wiring, in that order.
    static void applyGeneral(const Json& json, JsonNodeType kind, engine::Node* node);
    static void applySprite(const Json& json, QelSprite* sprite, const char* name);
    static void applyImageView(const Json& json, QelSpriteImageView* view);
    static void applyButton(const Json& json, QelButton* button, const char* name);
    // Size, clipping and the background in the protected node; scroll kinds use it too.
    static void applyLayer(const Json& json, QelLayer* layer, const char* name);
    static void applyText(const Json& json, engine::Label* label, const char* name);
    static void applyBitmapText(const Json& json, engine::Label* label, const char* name);
    static void applySkeleton(const Json& json, QelSkeletonAnimation* skeleton);
};
