#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Digest.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
}

// Holds still interface parts (a bar, a menu) and draws them from one picture of
// themselves: one draw call instead of one per picture. Each frame a digest of what the parts
// show (place, size, turn, colour, opacity, visibility, picture, text, progress, children) is
// compared with the last; when it changed, or a particle system lives, or the scene said the
// parts are live, they draw live, and the picture is taken again once they stand still.
// Children keep their visibility and touches. The node's own space is the picture's: what
// lies outside (0,0)-(size) is left out of the picture (the scene keeps such parts live).
class QelStillPicture : public engine::Node {
public:
    static QelStillPicture* create(const engine::Size& size);
    // Takes `parts` out of its parent into a still picture standing in its place, covering
    // `area` of the parent's space (by default what the parts show), on whole screen pixels
    // so the picture lands one to one. Null, with the parts left where they were, when no
    // picture can be made.
    static QelStillPicture* wrap(engine::Node* parts);
    static QelStillPicture* wrap(engine::Node* parts, const engine::Rect& area);
    bool init(const engine::Size& size);
    ~QelStillPicture() override;

    // Live parts draw themselves every frame (a held tool outside the area, say).
    void setLive(bool live) { _live = live; }
    // The next frame takes the picture again.
    void refresh() { _pictureStale = true; }
    bool isDrawnFromPicture() const { return _drawnFromPicture; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

protected:
    QelStillPicture() = default;

private:
    // Folds what `node` and its shown children look like into `digest`; true when a
    // particle system among them lives (its particles move without the digest seeing it).
    bool digestOf(const engine::Node* node, engine::Digest& digest) const;
    void takePicture();
    void drawPictureOnly(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                         uint32_t parentFlags);

    engine::RefPtr<engine::RenderTexture> _picture;
    bool _pictureStale = true;
    bool _drawnFromPicture = false;
    bool _live = false;
    uint64_t _lastDigest = 0;
    std::vector<engine::Node*> _hiddenForVisit;
};
