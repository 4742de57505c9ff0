#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace engine::timeline {

// Swaps a sprite's picture: a sprite-frame name when the frame cache knows it, else a whole
// picture file.
class TextureFrame : public Frame {
public:
    static TextureFrame* create();

    const std::string& getTextureName() const { return _textureName; }
    void setTextureName(const std::string& name) { _textureName = name; }

    void onEnter(Frame* next, int currentFrameIndex) override;
    TextureFrame* clone() const override;

private:
    TextureFrame() = default;
    std::string _textureName;
};

}  // namespace engine::timeline
