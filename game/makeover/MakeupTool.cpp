/*
 * Joins a tool's words into one string, so that "a" and "b" give "a:b", and finds its painting
 * point in world coordinates.
 */
#include "game/makeover/MakeupTool.h"

#include "engine/scene/Node.h"
#include "toolkit/QelSprite.h"

std::string MakeupTool::toolMode() const {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ":";
        text += word;
    }
    return text;
}

engine::Vec2 MakeupTool::tipWorld() const {
    if (tip != nullptr) return tip->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
