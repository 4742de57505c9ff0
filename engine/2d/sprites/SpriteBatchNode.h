#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Draws all its sprite descendants of its texture as one command, in child order. Other
// children (or sprites of another texture) are skipped with a log line. The renderer
// batches same-texture sprites anyway; this node keeps the classic API and one command.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = 29);
    virtual bool initWithTexture(Texture2D* texture, size_t capacity);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    SpriteBatchNode() = default;

private:
    void gather(Node* node, const Mat4& toBatch);
    void append(Sprite* sprite, const Mat4& toBatch);

    RefPtr<Texture2D> _texture;
    RefPtr<GLProgramState> _programState;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    QuadCommand _command;
    bool _warned = false;
};

}  // namespace engine
