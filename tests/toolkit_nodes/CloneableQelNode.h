#pragma once

#include "engine/scene/Node.h"
#include "toolkit/QelBase.h"

// A plain toolkit node that can be cloned and can pose as a layer, hit inside its content
// rectangle; for the mixin's own utilities.
class CloneableQelNode : public engine::Node, public QelBase {
public:
    static CloneableQelNode* create(const engine::Size& size = {100.0f, 100.0f});

    void onEnter() override;
    void onExit() override;

    int getQelInstanceType() const override { return instanceType; }
    QelBase* clone(bool copyCallbacks, bool copyChildren) override;

    void loadSpriteTexture(bool async) override {}
    void unloadSpriteTexture() override {}
    engine::Size getContentScaleSize() override;
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;
    void loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                    bool async) override {}
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override {}

    int instanceType = kInstanceNone;

private:
    CloneableQelNode() = default;
};
