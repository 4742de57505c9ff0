#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
}

// Holds still interface parts (a bar, a frame of buttons) and draws them from one picture
// of themselves: one draw call instead of one per picture. While something inside moves (an
// action runs, a particle system lives, children come or go) they draw live, and the picture
// is taken again once they settle. Children keep their visibility and touches; a change made
// without an action (a new text) calls refresh(). The node's own space is the picture's:
// children must stand inside (0,0)-(size).
class QelStillPicture : public engine::Node {
public:
    static QelStillPicture* create(const engine::Size& size);
    // Takes `parts` out of its parent into a still picture standing in its place, sized to
    // what the parts show (whole screen pixels, so the picture lands one to one). Null, with
    // the parts left where they were, when no picture can be made.
    static QelStillPicture* wrap(engine::Node* parts);
    bool init(const engine::Size& size);
    ~QelStillPicture() override;

    // The next frame takes the picture again.
    void refresh() { _pictureStale = true; }
    bool isDrawnFromPicture() const { return _drawnFromPicture; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

protected:
    QelStillPicture() = default;

private:
    bool somethingMoves(const engine::Node* node) const;
    size_t countNodes(const engine::Node* node) const;
    void takePicture();

    engine::RefPtr<engine::RenderTexture> _picture;
    bool _pictureStale = true;
    bool _drawnFromPicture = false;
    size_t _nodesInPicture = 0;
    std::vector<engine::Node*> _hiddenForVisit;
};
