#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

class QelSprite;
namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// One tool of the makeup menu and what belongs to it: the box that hands it out, its shadow,
// its particle and its painting tip. The nodes are owned by the scene graph.
struct MakeupTool {
    QelSprite* node = nullptr;
    QelSprite* box = nullptr;
    engine::Node* shadow = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::Node* tip = nullptr;
    // The user string split at ":"; the first word is the mode.
    std::vector<std::string> words;
    // The menu page the tool lies on.
    int page = 0;
    // The brush's number among its page's boxes (0 for single tools).
    int index = 0;
    // While held: -1 waiting or idle, 1 dragging.
    int state = -1;

    const std::string& mode() const { return words.front(); }
    bool isClean() const { return mode() == "clean"; }
    bool isTapped() const {
        return mode() == "eye" || mode() == "eyeStyle" || mode() == "hair" || mode() == "haircolor";
    }
    // The whole user string, as the paint table names it.
    std::string toolMode() const;
    // The tip's world position (the tool's centre without a tip).
    engine::Vec2 tipWorld() const;
};
