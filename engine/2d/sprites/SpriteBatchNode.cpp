/*
 * Collects the quads of the sprites below a node into one array and submits them as a single
 * command. On each visit the array is emptied, gather walks the visible subtree while accumulating
 * transforms, and append adds the quads of sprites that share the batch's texture. The children's
 * own visit and draw are not called from here.
 */
#include "engine/2d/sprites/SpriteBatchNode.h"

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteBatchNode";

// Moves the corners from sprite space to batch space on the CPU, since one command carries a
// single transform for all its quads.
void transformQuad(V3F_C4B_T2F_Quad& quad, const Mat4& m) {
    for (V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        v->vertices = m.transformPoint(v->vertices);
    }
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logError(kTag, "no picture '%s'", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    return initAndAutorelease(new SpriteBatchNode(), &SpriteBatchNode::initWithTexture, texture,
                              capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!Node::init()) return false;
    // Checked here because setTexture silently ignores null.
    if (!texture) {
        logError(kTag, "needs a texture");
        return false;
    }
    setTexture(texture);
    _programState = GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    // Only a starting size; the array grows when more sprites are gathered.
    _quads.reserve(capacity);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (!texture) return;
    _texture = texture;
    // Replaces a blend function set earlier, so a custom one must be set after the texture.
    _blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                  : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void SpriteBatchNode::append(Sprite* sprite, const Mat4& toBatch) {
    if (sprite->getTexture() != _texture.get()) {
        // _warned is shared with the warning in gather, so a batch logs one such message in its
        // lifetime rather than one per frame.
        if (!_warned) logWarning(kTag, "a sprite of another texture is not drawn");
        _warned = true;
        return;
    }
    // A copy, because transforming the sprite's own quad in place would shift it again on the next
    // visit.
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    transformQuad(quad, toBatch);
    _quads.push_back(quad);
}

void SpriteBatchNode::gather(Node* node, const Mat4& toBatch) {
    // The loop below stops at the first child with a non-negative order, so the children must be
    // sorted. With orders -1, 0 and 2, the first is gathered before the node itself and the other
    // two after it.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        Node* child = children[i];
        // The parent's matrix stands on the left, so a point goes through the child's transform
        // first. A hidden child takes its whole subtree with it.
        if (child->isVisible()) gather(child, toBatch * child->getNodeToParentTransform());
    }
    if (node != this) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            // A node that adds no quad still has its children gathered, so sprites below a plain
            // node are drawn.
            append(sprite, toBatch);
        } else if (!_warned) {
            logWarning(kTag, "only sprites are drawn in a batch");
            _warned = true;
        }
    }
    for (; i < children.size(); ++i) {
        Node* child = children[i];
        if (child->isVisible()) gather(child, toBatch * child->getNodeToParentTransform());
    }
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    processParentFlags(parentTransform, parentFlags);
    _quads.clear();
    // Starts from identity because the batch's own transform goes to the command as
    // _modelViewTransform and would otherwise count twice.
    gather(this, Mat4::identity());
    if (_quads.empty() || !_texture || !_programState) return;
    // Must follow gather, since adding quads may move the array that data() points into.
    _command.init(_globalZOrder, _texture.get(), _programState.get(), _blendFunc, _quads.data(),
                  _quads.size(), _modelViewTransform);
    renderer->addCommand(&_command);
}

}  // namespace engine
