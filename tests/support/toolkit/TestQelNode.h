#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "toolkit/QelBase.h"

// The smallest toolkit node: an engine node carrying the interaction mixin, hit inside its
// content rectangle. It records the picture operations the mixin asks of it.
class TestQelNode : public engine::Node, public QelBase {
public:
    // Content size `size`, anchor in the middle.
    static TestQelNode* create(const engine::Size& size = {100.0f, 100.0f});

    void onEnter() override;
    void onExit() override;

    void loadSpriteTexture(bool async) override;
    void unloadSpriteTexture() override;
    engine::Size getContentScaleSize() override;
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;
    void loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                    bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    // "add <suffix> <replacement>" and "remove <suffix>", in order.
    std::vector<std::string> pictureCalls;

private:
    TestQelNode() = default;
};
