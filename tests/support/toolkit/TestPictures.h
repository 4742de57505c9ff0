#pragma once

#include <string>

#include "engine/math/Size.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Small pictures written once per process into a folder on the search path, each of its
// own size so a test can tell which one a sprite shows.
class TestPictures {
public:
    // Writes the pictures (once) and puts their folder on the search path.
    static void install();
    // The size each picture was written with.
    static engine::Size sizeOf(const std::string& file);
    // The texture the sprite shows is the cached one of `file`.
    static bool shows(const engine::Sprite* sprite, const std::string& file);
};
