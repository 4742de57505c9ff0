#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/FrameDamage.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/StencilStack.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/UprightQuad.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class CustomCommand;
class GroupCommand;
class RenderCommand;
class TrianglesCommand;

// Collects the frame's commands while the scene is visited and executes them in render():
// sorted by global z-order (stable), triangles and quads merged into one draw call per run
// of equal texture, program and blend. Groups (render textures) execute their own queue in
// place. Triangles are copied (in world space) when queued, so a node may be drawn several
// times before the renderer runs (a brush stamped along a stroke) and each copy keeps its
// place. Creating a renderer touches no GL; buffers are made on the first render.
class Renderer {
public:
    // What the renderer may skip because it cannot change the picture. All are on; the
    // benchmarks and pixel tests turn them off to compare.
    struct DrawRules {
        // Commands with opaque content and opaque vertex colours are drawn with blending off.
        bool opaqueWithoutBlending = true;
        // Render-target textures whose texels land 1:1 on pixels are sampled nearest.
        bool nearestWhenPixelAligned = true;
        // A frame clears colour only: nothing tests depth, and every clip resets its own
        // stencil bit first. The software rasterizer can then drop a clear that an opaque
        // full-screen draw covers.
        bool clearColourOnly = true;
        // Upright quads of a texture with known painted bounds leave out the pixels that
        // read only texels outside them: transparent texels change nothing under the alpha
        // blends (stencil masks, where every fragment counts, keep their whole quads).
        bool skipTransparentTexels = true;
        // The outermost clip resets the whole depth-stencil buffer rather than its own bit
        // (see StencilStack); the rasterizer clears a whole buffer far faster.
        bool clearWholeStencilAtFirstClip = true;
        // What a later opaque picture covers is left out of the frame's earlier draws
        // (drawn under scissors round it, or skipped when wholly covered). Upright pictures
        // cover with their largest opaque rectangle, and only outside every clip (after the
        // frame's last custom command or group). Stencil masks keep all their pixels.
        bool skipHiddenUnderOpaque = true;
        // Upright pictures with transparent texels draw their largest opaque rectangle
        // without blending (under a scissor of its own), the rest blended.
        bool opaqueCoresUnblended = true;
        // Draws of the standard program whose every vertex colour is transparent black
        // (of alpha 0 for straight-alpha blending) are not made at all.
        bool skipInvisibleDraws = true;
        // On a framebuffer that keeps its pixels between frames (beginFrame), a frame redraws
        // only the boxes where its drawing differs from the last frame's, or nothing.
        bool redrawOnlyChanges = true;

        // Every rule off: the drawing the rules are compared against.
        static DrawRules allOff() {
            return {false, false, false, false, false, false, false, false, false};
        }
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queues into the innermost open group (or the frame).
    void addCommand(RenderCommand* command);

    // Opens a group queued at `globalZOrder` in the current queue: commands added until
    // popGroup() go into it. `before`/`after` run around its content.
    void pushGroup(float globalZOrder, const CustomCommand* before, const CustomCommand* after);
    // Opens a group that popGroup() executes at once instead of queueing it.
    void pushImmediateGroup(const CustomCommand* before, const CustomCommand* after);
    void popGroup();
    bool isInsideGroup() const { return _groupStack.size() > 1; }
    // The world-space box of what the innermost open group has queued so far; false when it
    // holds anything but triangles (whose extent is unknown). Empty when nothing was queued.
    bool openGroupBounds(Rect& bounds) const;

    // Executes everything queued so far and empties the queues. Safe to call at any time
    // outside a render pass (painting calls it to get immediate results).
    void render();
    bool isRendering() const { return _executionDepth > 0; }

    // Clears the bound framebuffer's colour (and depth and stencil unless the rules say not).
    void clearFrame(const Color4F& color);
    // A frame of the director: clears to `color` (now, or in renderFrame() when only what
    // changed is redrawn). `keptFrame` names the framebuffer's pixels when they stay from
    // one frame to the next (GLView::keptFrameId), 0 when not.
    void beginFrame(const Color4F& color, uint64_t keptFrame);
    // Draws what was queued since beginFrame(). A render() in between draws the frame whole.
    void renderFrame();
    // The next frame is drawn whole though it may have changed less (something else drew
    // into the framebuffer); it is still compared with the frame after it.
    void redrawWholeNextFrame() { _wholeNextFrame = true; }
    // How the last renderFrame() drew: whole, nothing, or in boxes (FrameDamage).
    FrameDamage::Area getLastFrameArea() const { return _lastFrameArea; }

    // The projection of queued drawing; while executing, render targets push their own.
    void setProjection(const Mat4& projection);
    const Mat4& getProjection() const { return _projectionStack.back(); }
    void pushProjection(const Mat4& projection);
    void popProjection();

    // Scissor in framebuffer pixels; a pushed rectangle is cut to the one in force.
    void pushScissor(const Rect& pixels);
    void popScissor();
    // A rectangle in world units (under the current projection) in framebuffer pixels.
    Rect worldToFramebufferPixels(const Rect& world) const;

    StencilStack& getStencilStack() { return _stencil; }
    // Around the queueing of a stencil mask's drawing.
    void beginMaskQueueing() { ++_maskQueueingDepth; }
    void endMaskQueueing() {
        if (_maskQueueingDepth > 0) --_maskQueueingDepth;
    }

    void setDrawRules(const DrawRules& rules);
    const DrawRules& getDrawRules() const { return _rules; }

    // Drawing a picture in parts costs a draw call a part: parts are made only while the frame
    // (judged by the last one) stays within this many calls.
    static constexpr int kDefaultMostDrawCallsWithParts = 20;
    void setMostDrawCallsWithParts(int calls) { _mostDrawCallsWithParts = calls; }

    // Counters of the last completed render() (immediate groups count towards the next).
    int getDrawCalls() const { return _lastDrawCalls; }
    // Of those, the ones the draw rules made unblended and nearest-sampled.
    int getUnblendedDrawCalls() const { return _lastUnblendedDrawCalls; }
    int getNearestDrawCalls() const { return _lastNearestDrawCalls; }
    // Commands of the frame the hidden-part rule cut down, and those it left out entirely
    // (transparent texels left out are not counted).
    int getCutUnderOpaqueCommands() const { return _lastCutUnderOpaqueCommands; }
    int getHiddenCommands() const { return _lastHiddenCommands; }
    size_t getDrawnVertices() const { return _lastDrawnVertices; }
    size_t getQueuedCommandCount() const;

private:
    RenderQueue& currentQueue() { return _queues[_groupStack.back().queueId]; }
    void clearNow(const Color4F& color);
    // Executes the queues: whole, or (`boxes` given) once for each box under its scissor,
    // after clearing it; then empties them. A `wholeFrame` sets what later frames judge
    // their budget for parts by.
    void drawQueued(const std::vector<PixelBox>* boxes, bool wholeFrame);
    void drawPass(const PixelBox& box);
    // The frame's first command replaces every pixel of the box with opaque colour.
    bool firstDrawingCovers(const PixelBox& box) const;
    // Lists the frame's queue for the damage finder: what of it to draw.
    FrameDamage::Area listFrame();
    GroupCommand* acquireGroup();
    void releaseGroupsFrom(size_t poolIndex);
    void executeQueue(int queueId);
    void executeGroup(const GroupCommand& group);
    // The data of a queued triangles command, taken when it was queued.
    struct Snapshot {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgramState> programState;
        BlendFunc blend;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        bool unblendedByRule = false;
        bool plain = false;          // the standard program: texture times vertex colour
        bool opaqueColours = false;  // every vertex colour has full alpha
        bool inMask = false;         // part of a stencil mask
        // Its program discards every transparent texel (alpha-tested stencil masks).
        bool discardsTransparent = false;
        // How many of the frame's occluders (the first ones found) cover parts of it.
        uint32_t occludersAbove = 0;
    };
    struct OpenGroup {
        int queueId;
        size_t snapshots, vertices, indices;  // arena marks when the group opened
    };

    bool takeSnapshot(const TrianglesCommand& command);
    void truncateArena(const OpenGroup& marks);
    // The hidden-part rule's look over the frame's queue: which pixels later opaque
    // pictures cover, and how many of those each draw lies under.
    void findOccluders();
    UprightQuad::PixelMapping currentPixelMapping() const;
    // The pixels the snapshot surely paints over with opaque colour; false if none.
    bool coveredPixels(const Snapshot& snapshot, const UprightQuad::PixelMapping& mapping,
                       PixelBox& box) const;
    bool isSingleQuad(const Snapshot& snapshot) const;
    enum class DrawArea { Whole, Nothing, Parts };
    // What of the snapshot is worth drawing: everything, nothing, or only `_drawParts`
    // (each drawn with the same vertices under its own scissor, so every pixel drawn gets
    // the value the whole draw gives it; its opaque core without blending). Parts only when
    // `mayDrawParts`.
    DrawArea areaToDraw(const Snapshot& snapshot, bool mayDrawParts);
    // Takes the cutters out of `_boxes`; false when none touched them.
    bool subtractFromBoxes(const PixelBox* cutters, size_t count);
    // Everything the snapshot's pixels depend on.
    uint64_t drawingDigest(const Snapshot& snapshot) const;
    // Whole pixels the snapshot's vertices may reach.
    PixelBox pixelBounds(const Snapshot& snapshot, const UprightQuad::PixelMapping& mapping) const;
    // Where the snapshot's transparent texels make no difference: every pixel outside the
    // box reads only those. False when not known.
    bool paintedPixels(const Snapshot& snapshot, const UprightQuad::PixelMapping& mapping,
                       PixelBox& box) const;
    // False when the box lies outside the scissor in force.
    bool drawElementsIn(const PixelBox& box, GLsizei indexCount, size_t indexOffset);
    static bool sameMaterial(const Snapshot& a, const Snapshot& b);
    // `lastOfItsMaterial`: the next command would not join its batch.
    void appendToBatch(uint32_t snapshotId, bool lastOfItsMaterial);
    bool batchesWithNext(const RenderQueue& queue, size_t index) const;
    // The draw calls the queue's own drawing takes without parts (sorts it).
    int batchesOf(RenderQueue& queue) const;
    bool isPixelAligned(const Snapshot& snapshot) const;
    void flushBatch();
    void ensureBuffers();
    // Puts the queued vertices from `firstVertex` on into the vertex buffer (orphaned first).
    void uploadVertices(size_t firstVertex);
    // Writes the open batch's indices after the last ones; returns their byte offset.
    size_t uploadIndices();
    void applyScissor();

    // [0] is the frame; a deque so nested executions may add queues safely.
    std::deque<RenderQueue> _queues;
    std::vector<std::unique_ptr<GroupCommand>> _groupPool;
    size_t _groupsInUse = 0;
    std::vector<OpenGroup> _groupStack;
    std::vector<Mat4> _projectionStack;
    std::vector<Rect> _scissorStack;
    StencilStack _stencil;
    int _executionDepth = 0;

    // Snapshots and their vertices (world space) and indices, reused frame to frame;
    // entry 0 is a placeholder so queue entries can use 0 for "none".
    std::vector<Snapshot> _snapshots;
    std::vector<V3F_C4B_T2F> _arenaVerts;
    std::vector<uint16_t> _arenaIndices;

    // The open batch: indices relative to its first vertex in the arena.
    std::vector<uint16_t> _batchIndices;
    uint32_t _batchSnapshot = 0;  // the snapshot whose material the open batch uses
    size_t _batchFirstVertex = 0;
    size_t _batchEndVertex = 0;
    size_t _batchVertexCount = 0;
    bool _batchPixelAligned = false;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    size_t _vertexBufferBytes = 0;
    size_t _indexBufferBytes = 0;
    size_t _indexBytesUsed = 0;
    // The arena vertices the vertex buffer holds, from its start.
    size_t _uploadedFirst = 0;
    size_t _uploadedEnd = 0;
    DrawRules _rules;
    int _maskQueueingDepth = 0;
    // Pixels later opaque pictures cover, latest first (findOccluders).
    std::vector<PixelBox> _occluders;
    // What areaToDraw left; the open batch's snapshot draws only these when set.
    struct DrawPart {
        PixelBox box;
        bool unblended;
    };
    std::vector<DrawPart> _drawParts;
    std::vector<PixelBox> _boxes;
    std::vector<PixelBox> _nextBoxes;
    bool _batchInBoxes = false;

    // The director's frame between beginFrame and renderFrame, when it may redraw only what
    // changed; the box of the pass being drawn.
    FrameDamage _damage;
    bool _frameOpen = false;
    bool _inDirectorFrame = false;
    bool _wholeNextFrame = false;
    FrameDamage::Area _lastFrameArea = FrameDamage::Area::Whole;
    Color4F _frameColor;
    uint64_t _keptFrame = 0;
    bool _inPass = false;
    PixelBox _passBox;
    const std::vector<PixelBox> _noBoxes;

    int _mostDrawCallsWithParts = kDefaultMostDrawCallsWithParts;
    // Calls parts may still add this frame, and the calls parts added.
    int _partCallsLeft = 0;
    int _partCalls = 0;
    int _lastCallsWithoutParts = 0;
    int _drawCalls = 0;
    int _unblendedDrawCalls = 0;
    int _nearestDrawCalls = 0;
    size_t _drawnVertices = 0;
    int _lastDrawCalls = 0;
    int _lastUnblendedDrawCalls = 0;
    int _lastNearestDrawCalls = 0;
    int _cutUnderOpaqueCommands = 0;
    int _hiddenCommands = 0;
    int _lastCutUnderOpaqueCommands = 0;
    int _lastHiddenCommands = 0;
    size_t _lastDrawnVertices = 0;
};

}  // namespace engine
