/*
 * Copies triangle commands into per-frame arrays as they are queued and turns them into few GL
 * draw calls. addCommand stores the vertices already transformed by the model view; drawing then
 * sorts the queue, merges neighbours of equal texture, program state and blend into a batch, and
 * flushes it before custom commands, groups and scissor changes. A frame begun with beginFrame can
 * be compared with the previous one in renderFrame and redrawn in boxes. Opaque quads high in the
 * order serve to cut or skip the drawing beneath them. The arrays are emptied once the queue has
 * been drawn.
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/GroupCommand.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/ShaderSources.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

constexpr const char* kTag = "Renderer";
// uint16 indices address at most this many vertices per draw call.
constexpr size_t kMaxBatchVertices = 65536;
// A size to reserve, not a limit: 16384 vertices, with 24576 indices at six for every four
// vertices.
constexpr size_t kInitialBatchVertices = 4 * 4096;
// The index pattern of one quad, corners tl bl tr br.
constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 2, 1};
// Bounds on the hidden-part rule's work per frame.
constexpr size_t kMaxOccluders = 16;
// One cut can turn a piece into as many as four, so subtractFromBoxes gives up on a cutter that
// would take the list past this.
constexpr size_t kMaxPieces = 16;
// A cover of 15 by 17 pixels, 255 in all, is just too small to be recorded as an occluder.
constexpr long kLeastOccluderPixels = 256;
// What a limit has to leave out before a draw is restricted to boxes, 64 by 64 pixels for example.
// It is also the least size of an opaque core worth splitting off.
constexpr long kLeastSavedPixels = 4096;
// What a part has to save to be worth a draw call of its own: pixels left out, or pixels
// drawn without blending (blending is about a third of a pixel's cost).
constexpr long kPixelsPerExtraDraw = 32768;
constexpr long kUnblendedPixelsPerExtraDraw = 49152;

// The standard alpha test drops texels of alpha 0 unless its threshold is below zero.
bool discardsTransparentTexels(const GLProgramState* state) {
    // The answer is false when the state holds no float for the threshold; paintedPixels then sets
    // no limit and the mask is drawn in full.
    const GLProgram* program = state ? state->getGLProgram() : nullptr;
    float threshold = 0.0f;
    return program && program->getFragmentSource() == shaders::positionTextureColorAlphaTestFrag &&
           state->getUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, threshold) &&
           threshold >= 0.0f;
}

}  // namespace

Renderer::Renderer() {
    _queues.resize(1);
    _groupStack.reserve(8);
    // The bottom entry stands for the main queue. Its marks (snapshot 1, vertex 0, index 0) are
    // what drawQueued cuts the arena back to after drawing.
    _groupStack.push_back({0, 1, 0, 0});
    _snapshots.reserve(1024);
    // Snapshot 0 is a blank that means none: commands without geometry carry it in their queue
    // entry, and _batchSnapshot is 0 while no batch is open.
    _snapshots.emplace_back();
    _arenaVerts.reserve(kInitialBatchVertices);
    _arenaIndices.reserve(kInitialBatchVertices * 6 / 4);
    _projectionStack.reserve(8);
    _projectionStack.push_back(Mat4::identity());
    _scissorStack.reserve(8);
    _batchIndices.reserve(kInitialBatchVertices * 6 / 4);
    setDrawRules(_rules);
}

Renderer::~Renderer() {
    // Groups still queued (or open) are never drawn now; their owners hear of it.
    for (size_t i = 0; i < _groupsInUse; ++i) {
        if (const CustomCommand* after = _groupPool[i]->getAfter()) after->dropUnexecuted();
    }
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    RenderCommand::Type type = command->getType();
    if (type == RenderCommand::Type::Triangles || type == RenderCommand::Type::Quad) {
        if (!takeSnapshot(*static_cast<TrianglesCommand*>(command))) return;
        // takeSnapshot has just appended, so the last snapshot is the one of this command.
        currentQueue().push(command, static_cast<uint32_t>(_snapshots.size() - 1));
        return;
    }
    currentQueue().push(command);
}

// Copies material and geometry, so the command's arrays are not read again after this returns. The
// answer is false, with the arena as it was, when there is nothing to draw, when the command is
// too large for one call, or when it would leave every pixel unchanged.
bool Renderer::takeSnapshot(const TrianglesCommand& command) {
    const TrianglesCommand::Triangles& tris = command.getTriangles();
    if (tris.vertCount == 0 || tris.indexCount == 0 || !tris.verts || !tris.indices) return false;
    if (tris.vertCount > kMaxBatchVertices) {
        logWarning(kTag, "a command of %zu vertices exceeds one draw call; skipped",
                   tris.vertCount);
        return false;
    }
    Snapshot& snapshot = _snapshots.emplace_back();
    snapshot.texture = command.getTexture();
    snapshot.programState = command.getGLProgramState();
    snapshot.firstVertex = _arenaVerts.size();
    snapshot.vertexCount = tris.vertCount;
    snapshot.firstIndex = _arenaIndices.size();
    snapshot.indexCount = tris.indexCount;
    const Mat4& mv = command.getModelView();
    bool opaqueColors = true;
    bool clearColours = true;
    bool zeroAlphas = true;
    for (size_t i = 0; i < tris.vertCount; ++i) {
        V3F_C4B_T2F vertex = tris.verts[i];
        // Stored with the model view applied, so commands with different model views can share one
        // batch and one set of matrices.
        vertex.vertices = mv.transformPoint(vertex.vertices);
        opaqueColors = opaqueColors && vertex.colors.a == 255;
        zeroAlphas = zeroAlphas && vertex.colors.a == 0;
        clearColours = clearColours && vertex.colors == Color4B(0, 0, 0, 0);
        _arenaVerts.push_back(vertex);
    }
    // Over an opaque source both alpha blends give the source itself.
    const BlendFunc& blend = command.getBlendFunc();
    bool alphaBlend =
        blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const Texture2D* texture = command.getTexture();
    const bool plain = command.isTextureTimesColour();
    // All the conditions are needed: the fragment is texture times colour, every vertex has alpha
    // 255 and no texel lets the background through. If one failed, drawing without blending could
    // overwrite pixels that should shine through.
    bool opaque =
        _rules.opaqueWithoutBlending && plain && opaqueColors && (!texture || texture->isOpaque());
    snapshot.unblendedByRule = opaque && alphaBlend;
    snapshot.plain = plain;
    snapshot.opaqueColours = opaqueColors;
    snapshot.inMask = _maskQueueingDepth > 0;
    snapshot.discardsTransparent =
        snapshot.inMask && discardsTransparentTexels(snapshot.programState.get());
    // A source of zero alpha (and, premultiplied, zero colour) leaves every pixel as it
    // was; mask fragments write the stencil whatever their colour.
    const bool invisible = plain && !snapshot.inMask &&
                           (blend == BlendFunc::ALPHA_PREMULTIPLIED
                                ? clearColours
                                : blend == BlendFunc::ALPHA_NON_PREMULTIPLIED && zeroAlphas);
    if (_rules.skipInvisibleDraws && invisible) {
        // Takes back the snapshot and the vertices just added; the indices have not been copied
        // yet. The reference `snapshot` no longer refers to an element after this call, so nothing
        // may read it.
        truncateArena({0, _snapshots.size() - 1, snapshot.firstVertex, snapshot.firstIndex});
        return false;
    }
    // sameMaterial compares this stored blend, so a draw switched to DISABLE merges with other
    // unblended draws and no longer with blended ones.
    snapshot.blend = snapshot.unblendedByRule ? BlendFunc::DISABLE : blend;
    _arenaIndices.insert(_arenaIndices.end(), tris.indices, tris.indices + tris.indexCount);
    return true;
}

// Bounds of the triangle commands queued so far in the innermost open group, taken from their
// transformed vertices. Another kind of command has no extent that could be read here, so the
// answer is then false and `bounds` stays untouched. An empty queue gives a zero rectangle and
// true.
bool Renderer::openGroupBounds(Rect& bounds) const {
    const RenderQueue& queue = _queues[_groupStack.back().queueId];
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (size_t i = 0; i < queue.size(); ++i) {
        RenderCommand::Type type = queue.at(i)->getType();
        if (type != RenderCommand::Type::Triangles && type != RenderCommand::Type::Quad) {
            return false;
        }
        const Snapshot& snapshot = _snapshots[queue.snapshotAt(i)];
        for (size_t v = 0; v < snapshot.vertexCount; ++v) {
            const Vec3& p = _arenaVerts[snapshot.firstVertex + v].vertices;
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    bounds = any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
    return true;
}

void Renderer::truncateArena(const OpenGroup& marks) {
    // The blank snapshot 0 has to survive every cut, hence at least one entry.
    _snapshots.resize(std::max<size_t>(marks.snapshots, 1));
    _arenaVerts.resize(marks.vertices);
    _arenaIndices.resize(marks.indices);
}

// The index pattern is compared too, since four vertices joined in another way need not fill a
// rectangle.
bool Renderer::isSingleQuad(const Snapshot& snapshot) const {
    return snapshot.vertexCount == 4 && snapshot.indexCount == 6 &&
           std::equal(kQuad, kQuad + 6, _arenaIndices.begin() + snapshot.firstIndex);
}

// Reads the viewport back from GL on each call, so the result fits the target and projection that
// are current at that moment.
UprightQuad::PixelMapping Renderer::currentPixelMapping() const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {getProjection(),
            {static_cast<float>(viewport[0]), static_cast<float>(viewport[1])},
            {static_cast<float>(viewport[2]), static_cast<float>(viewport[3])}};
}

// Walks the sorted main queue from the top down and notes for each triangle command how many
// occluders lie above it. _occluders grows in the same order, so the first occludersAbove entries
// are those drawn later than the command: with occluder A on top and B further down, a command
// between them gets 1 and is cut by A alone.
void Renderer::findOccluders() {
    _occluders.clear();
    // Clips bracket their content with custom commands, so what follows the last one is
    // drawn unclipped, as long as the frame itself starts unclipped.
    if (!_scissorStack.empty() || _stencil.getDepth() > 0) return;
    const UprightQuad::PixelMapping mapping = currentPixelMapping();
    if (!mapping.isOrthographic()) return;
    RenderQueue& queue = _queues[0];
    queue.sort();
    bool unclipped = true;
    for (size_t i = queue.size(); i-- > 0;) {
        const RenderCommand::Type type = queue.at(i)->getType();
        if (type != RenderCommand::Type::Triangles && type != RenderCommand::Type::Quad) {
            // From here down a command may be clipped and so cannot become an occluder. The covers
            // already found still hide what lies beneath them, so the walk goes on unless there
            // are none.
            unclipped = false;
            if (_occluders.empty()) return;
            continue;
        }
        Snapshot& snapshot = _snapshots[queue.snapshotAt(i)];
        snapshot.occludersAbove = static_cast<uint32_t>(_occluders.size());
        PixelBox covered;
        if (unclipped && _occluders.size() < kMaxOccluders &&
            coveredPixels(snapshot, mapping, covered) && covered.area() >= kLeastOccluderPixels) {
            _occluders.push_back(covered);
        }
    }
}

// Finds pixels that the command is sure to replace, which both the occluders and the unblended
// cores rely on. False means that no such pixels could be proved, not that there are none.
bool Renderer::coveredPixels(const Snapshot& snapshot, const UprightQuad::PixelMapping& mapping,
                             PixelBox& box) const {
    // Full vertex alpha over opaque texels replaces the pixel under either alpha blend.
    const bool replaces = snapshot.blend == BlendFunc::DISABLE ||
                          snapshot.blend == BlendFunc::ALPHA_PREMULTIPLIED ||
                          snapshot.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED;
    if (!replaces || !snapshot.plain || !snapshot.opaqueColours || snapshot.inMask ||
        !isSingleQuad(snapshot)) {
        return false;
    }
    const Texture2D* texture = snapshot.texture.get();
    const V3F_C4B_T2F* corners = &_arenaVerts[snapshot.firstVertex];
    // Every texel of an opaque texture is (colour layers read one texel of a white one).
    if (!texture || texture->isOpaque()) {
        box = UprightQuad::innerPixelsOfRectangle(corners, mapping);
        return !box.empty();
    }
    // A texture that is opaque in part still covers the pixels whose samples stay within its
    // opaque core, so the core is mapped through the quad.
    UprightQuad quad;
    if (!UprightQuad::from(corners, mapping, quad)) return false;
    // Smaller mipmap levels blend texels from outside the core.
    const Rect core = texture->getOpaqueCore();
    if (texture->hasMipmaps() || core.size.width <= 0.0f || core.size.height <= 0.0f) {
        return false;
    }
    box = quad.pixelsReadingOnly(core, static_cast<float>(texture->getPixelsWide()),
                                 static_cast<float>(texture->getPixelsHigh()));
    return !box.empty();
}

// Rounds outwards and adds a pixel on each side: x from 10.4 to 20.2 becomes 9 to 22. The box may
// be too large but must not be too small, since a redraw pass skips the commands whose box misses
// it.
PixelBox Renderer::pixelBounds(const Snapshot& snapshot,
                               const UprightQuad::PixelMapping& mapping) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t v = 0; v < snapshot.vertexCount; ++v) {
        const Vec2 p = mapping.toPixels(_arenaVerts[snapshot.firstVertex + v].vertices);
        x0 = v == 0 ? p.x : std::min(x0, p.x);
        y0 = v == 0 ? p.y : std::min(y0, p.y);
        x1 = v == 0 ? p.x : std::max(x1, p.x);
        y1 = v == 0 ? p.y : std::max(y1, p.y);
    }
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
            static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

// Narrows a draw to the pixels that can read a texel inside the texture's painted bounds. False
// means that no limit is known and the caller keeps the full bounds; true with an empty box means
// that nothing would show.
bool Renderer::paintedPixels(const Snapshot& snapshot, const UprightQuad::PixelMapping& mapping,
                             PixelBox& box) const {
    const Texture2D* texture = snapshot.texture.get();
    const bool alphaBlend = snapshot.blend == BlendFunc::ALPHA_PREMULTIPLIED ||
                            snapshot.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Rect painted;
    // Outside a mask a transparent texel changes nothing under an alpha blend. Inside one it still
    // marks the stencil unless the shader discards it.
    const bool leavesTransparentUnchanged =
        snapshot.inMask ? snapshot.discardsTransparent : alphaBlend && snapshot.plain;
    if (!_rules.skipTransparentTexels || !leavesTransparentUnchanged || !texture ||
        !texture->getPaintedBounds(painted) || !isSingleQuad(snapshot)) {
        return false;
    }
    // Smaller mipmap levels and repeated texels read further than the bounds.
    const Texture2D::TexParams& params = texture->getTexParameters();
    if (texture->hasMipmaps() || params.wrapS != GL_CLAMP_TO_EDGE ||
        params.wrapT != GL_CLAMP_TO_EDGE) {
        return false;
    }
    if (painted.size.width <= 0.0f || painted.size.height <= 0.0f) {
        box = {};
        return true;
    }
    UprightQuad quad;
    if (!UprightQuad::from(&_arenaVerts[snapshot.firstVertex], mapping, quad)) return false;
    box = quad.pixelsReadingAny(painted, static_cast<float>(texture->getPixelsWide()),
                                static_cast<float>(texture->getPixelsHigh()));
    return true;
}

// Decides whether a command is drawn whole, in the boxes left in _drawParts, or not at all. It
// starts from the pixel bounds, narrows them to the painted texels, cuts away the opaque draws
// above, and splits the rest into unblended core and blended rim where that pays for its draw
// calls. With `mayDrawParts` false the command can still be skipped, but it is not cut.
Renderer::DrawArea Renderer::areaToDraw(const Snapshot& snapshot, bool mayDrawParts) {
    if (_inPass && pixelBounds(snapshot, currentPixelMapping()).intersection(_passBox).empty()) {
        return DrawArea::Nothing;
    }
    const bool painted = _rules.skipTransparentTexels && snapshot.texture &&
                         (snapshot.inMask ? snapshot.discardsTransparent : snapshot.plain);
    const bool underOpaque = !snapshot.inMask && snapshot.occludersAbove > 0;
    const bool core = _rules.opaqueCoresUnblended && !snapshot.inMask && !snapshot.unblendedByRule;
    if (!painted && !underOpaque && !core) return DrawArea::Whole;
    const UprightQuad::PixelMapping mapping = currentPixelMapping();
    if (!mapping.isOrthographic()) return DrawArea::Whole;
    PixelBox coreBox;
    const bool splitCore =
        core && coveredPixels(snapshot, mapping, coreBox) && coreBox.area() >= kLeastSavedPixels;
    if (!painted && !underOpaque && !splitCore) return DrawArea::Whole;
    PixelBox whole = pixelBounds(snapshot, mapping);
    if (_inPass) whole = whole.intersection(_passBox);
    PixelBox box = whole;
    PixelBox paintedBox;
    if (painted && paintedPixels(snapshot, mapping, paintedBox)) box = box.intersection(paintedBox);
    if (box.empty()) return DrawArea::Nothing;
    _boxes.assign(1, box);
    const bool cut = underOpaque && subtractFromBoxes(_occluders.data(), snapshot.occludersAbove);
    if (_boxes.empty()) {
        ++_hiddenCommands;
        return DrawArea::Nothing;
    }
    if (!mayDrawParts) return DrawArea::Whole;
    auto saved = [&] {
        long kept = 0;
        for (const PixelBox& part : _boxes) kept += part.area();
        return whole.area() - kept;
    };
    // Each box after the first is another draw call and has to save 32768 pixels: three boxes pay
    // off from 65536 pixels saved, while a single box needs 4096.
    const bool cutPaysOff = [&] {
        return saved() >= kLeastSavedPixels &&
               saved() >= kPixelsPerExtraDraw * static_cast<long>(_boxes.size() - 1);
    }();
    // Goes back to the uncut box. `saved` reads _boxes, so `limited` below then measures what the
    // painted bounds alone leave out.
    if (cut && !cutPaysOff) _boxes.assign(1, box);
    if (cut && cutPaysOff) ++_cutUnderOpaqueCommands;
    const bool limited = saved() >= kLeastSavedPixels;
    _drawParts.clear();
    for (const PixelBox& part : _boxes) {
        const PixelBox inCore = splitCore ? part.intersection(coreBox) : PixelBox{};
        _nextBoxes.clear();
        if (!inCore.empty()) part.subtract(coreBox, _nextBoxes);
        // Every rim box is one more call, so a core with a rim on all four sides needs 4 * 49152 =
        // 196608 pixels. With fewer the part stays in one piece and is drawn blended.
        if (inCore.empty() ||
            inCore.area() < kUnblendedPixelsPerExtraDraw * static_cast<long>(_nextBoxes.size())) {
            _drawParts.push_back({part, false});
            continue;
        }
        _drawParts.push_back({inCore, true});
        for (const PixelBox& rim : _nextBoxes) _drawParts.push_back({rim, false});
    }
    const int extraCalls = static_cast<int>(_drawParts.size()) - 1;
    if (extraCalls > _partCallsLeft) {
        // One box round the parts still leaves out what lies outside them, for no extra call.
        PixelBox around = _drawParts.front().box;
        for (const DrawPart& part : _drawParts) around = around.boundsWith(part.box);
        _drawParts.assign(1, {around, false});
        return around.area() + kLeastSavedPixels <= whole.area() ? DrawArea::Parts
                                                                 : DrawArea::Whole;
    }
    // The budget is shared by everything one drawQueued run draws, so commands executed earlier
    // take from it first.
    _partCallsLeft -= extraCalls;
    _partCalls += extraCalls;
    if (!limited && _drawParts.size() == _boxes.size()) return DrawArea::Whole;
    return DrawArea::Parts;
}

// Takes the first `count` cutters one by one out of _boxes, building each result in _nextBoxes
// before the two are swapped. If _boxes ends up empty, the cutters cover the area completely.
bool Renderer::subtractFromBoxes(const PixelBox* cutters, size_t count) {
    bool cut = false;
    for (size_t k = 0; k < count; ++k) {
        _nextBoxes.clear();
        bool touched = false;
        for (const PixelBox& part : _boxes) {
            if (part.subtract(cutters[k], _nextBoxes)) {
                touched = true;
            } else {
                _nextBoxes.push_back(part);
            }
        }
        if (!touched) continue;
        // Keeps the pieces from before this cutter. They include pixels that need not be drawn,
        // which costs time but not correctness, as the occluder is drawn over them later.
        if (_nextBoxes.size() > kMaxPieces) break;
        _boxes.swap(_nextBoxes);
        cut = true;
    }
    return cut;
}

// Group i of the pool owns queue i + 1, queue 0 being the main one, and popGroup relies on this to
// get from a queue id back to its group. Groups are handed out in pool order and keep their queues
// for reuse.
GroupCommand* Renderer::acquireGroup() {
    if (_groupsInUse == _groupPool.size()) {
        int queueId = static_cast<int>(_queues.size());
        _queues.emplace_back();
        _groupPool.push_back(std::make_unique<GroupCommand>(queueId));
    }
    GroupCommand* group = _groupPool[_groupsInUse++].get();
    _queues[group->getRenderQueueId()].clear();
    return group;
}

void Renderer::releaseGroupsFrom(size_t poolIndex) {
    for (size_t i = poolIndex; i < _groupsInUse; ++i) {
        _queues[_groupPool[i]->getRenderQueueId()].clear();
    }
    _groupsInUse = std::min(_groupsInUse, poolIndex);
}

void Renderer::pushGroup(float globalZOrder, const CustomCommand* before,
                         const CustomCommand* after) {
    GroupCommand* group = acquireGroup();
    group->init(globalZOrder, before, after, false);
    // Has to come before the stack grows; afterwards currentQueue would be the group's own queue
    // and the group would contain itself.
    currentQueue().push(group);
    _groupStack.push_back(
        {group->getRenderQueueId(), _snapshots.size(), _arenaVerts.size(), _arenaIndices.size()});
}

void Renderer::pushImmediateGroup(const CustomCommand* before, const CustomCommand* after) {
    GroupCommand* group = acquireGroup();
    group->init(0.0f, before, after, true);
    // The group is not put in the parent queue, because popGroup executes it directly. The marks
    // tell popGroup which part of the arena to upload and then to drop.
    _groupStack.push_back(
        {group->getRenderQueueId(), _snapshots.size(), _arenaVerts.size(), _arenaIndices.size()});
}

void Renderer::popGroup() {
    if (_groupStack.size() <= 1) {
        logWarning(kTag, "popGroup without an open group");
        return;
    }
    OpenGroup open = _groupStack.back();
    _groupStack.pop_back();
    size_t poolIndex = static_cast<size_t>(open.queueId - 1);
    GroupCommand& group = *_groupPool[poolIndex];
    // A queued group keeps its commands and arena data here; they are used when the parent queue
    // reaches it.
    if (!group.isImmediate()) return;
    // Replaces the contents of the vertex buffer with the group's own vertices. A later batch of
    // the outer queue notices in flushBatch that its range is missing and uploads again.
    if (_arenaVerts.size() > open.vertices) uploadVertices(open.vertices);
    // While the depth is above zero, render() and renderFrame() called from a command return
    // without drawing.
    ++_executionDepth;
    executeGroup(group);
    --_executionDepth;
    releaseGroupsFrom(poolIndex);
    // What the group queued has been drawn; commands queued before it stay.
    truncateArena(open);
}

size_t Renderer::getQueuedCommandCount() const {
    size_t count = 0;
    for (const RenderQueue& queue : _queues) count += queue.size();
    return count;
}

void Renderer::render() {
    if (_executionDepth > 0) {
        logWarning(kTag, "render() called while rendering; ignored");
        return;
    }
    // Drawing in the middle of a frame: the frame is cleared now and drawn whole.
    if (_frameOpen) clearFrame(_frameColor);
    // Between beginFrame and renderFrame this is one part of a frame, so its number of calls must
    // not become the estimate for a whole one.
    drawQueued(nullptr, !_inDirectorFrame);
}

void Renderer::beginFrame(const Color4F& color, uint64_t keptFrame) {
    _inDirectorFrame = true;
    if (!_rules.redrawOnlyChanges || keptFrame == 0) {
        clearFrame(color);
        return;
    }
    // The clear waits until renderFrame has compared the frame, since clearing now would wipe the
    // kept pixels that may be reused.
    _frameOpen = true;
    _frameColor = color;
    _keptFrame = keptFrame;
}

void Renderer::renderFrame() {
    if (_executionDepth > 0) {
        logWarning(kTag, "renderFrame() called while rendering; ignored");
        return;
    }
    // When the frame is not open, beginFrame or a render() in between has cleared it already, so
    // it is drawn whole without a second clear.
    const bool open = _frameOpen;
    _frameOpen = false;
    _inDirectorFrame = false;
    FrameDamage::Area area = open ? listFrame() : FrameDamage::Area::Whole;
    // Comes after listFrame, so an open frame has been described to _damage even when a whole
    // redraw is forced.
    if (_wholeNextFrame) area = FrameDamage::Area::Whole;
    _wholeNextFrame = false;
    _lastFrameArea = area;
    if (area == FrameDamage::Area::Whole) {
        if (open) clearNow(_frameColor);
        drawQueued(nullptr, true);
    } else {
        // Called even when there is no box to redraw, because drawQueued also empties the queues
        // and the arena and resets the counters for the next frame.
        drawQueued(area == FrameDamage::Area::Boxes ? &_damage.boxes() : &_noBoxes, false);
    }
}

// Describes the sorted main queue to _damage, triangles as a content digest with pixel bounds and
// repeatable custom commands as a state digest, and returns the area that _damage settles on.
// Whatever cannot be compared with the previous frame is reported as unknown.
FrameDamage::Area Renderer::listFrame() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Collects what shapes the picture without being part of a command: the target, viewport,
    // projection, clear colour and rules, along with the caller's key.
    Digest setup;
    setup.add(_keptFrame);
    setup.add(framebuffer);
    setup.add(viewport);
    setup.add(getProjection());
    setup.add(_frameColor);
    setup.add(_rules);
    _damage.begin(setup.value());
    const UprightQuad::PixelMapping mapping = currentPixelMapping();
    if (_groupStack.size() > 1 || !_scissorStack.empty() || _stencil.getDepth() > 0 ||
        !mapping.isOrthographic()) {
        _damage.addUnknown();
    }
    RenderQueue& queue = _queues[0];
    queue.sort();
    for (size_t i = 0; i < queue.size(); ++i) {
        const RenderCommand* command = queue.at(i);
        switch (command->getType()) {
            case RenderCommand::Type::Triangles:
            case RenderCommand::Type::Quad: {
                const Snapshot& snapshot = _snapshots[queue.snapshotAt(i)];
                // Made of the same three values that sameMaterial compares, so commands that could
                // share a batch get equal digests.
                Digest material;
                material.add(snapshot.texture.get());
                material.add(snapshot.programState.get());
                material.add(snapshot.blend);
                _damage.addDrawing(drawingDigest(snapshot), pixelBounds(snapshot, mapping),
                                   material.value());
                break;
            }
            case RenderCommand::Type::Custom: {
                const auto* custom = static_cast<const CustomCommand*>(command);
                if (!custom->repeatable) {
                    _damage.addUnknown();
                    break;
                }
                // What a custom command draws cannot be seen from here. It stands in the
                // comparison with its address and stateKey, so a difference in its drawing is
                // noticed through stateKey alone.
                Digest state;
                state.add(custom);
                state.add(custom->stateKey);
                _damage.addState(state.value());
                break;
            }
            case RenderCommand::Type::Group:
            case RenderCommand::Type::Unknown:
                // Drawing into other targets runs once and cannot be compared.
                _damage.addUnknown();
                break;
        }
    }
    return _damage.finish(
        {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]},
        _mostDrawCallsWithParts);
}

// Covers content instead of addresses: the stamps of texture and program state, the blend, the
// mask flag and the raw vertex and index bytes. A quad that moved or changed colour gives other
// bytes even when the same command object drew it.
uint64_t Renderer::drawingDigest(const Snapshot& snapshot) const {
    Digest digest;
    digest.add(snapshot.texture ? snapshot.texture->getContentStamp() : 0);
    digest.add(snapshot.programState ? snapshot.programState->getContentStamp() : 0);
    digest.add(snapshot.blend);
    digest.add(snapshot.inMask);
    digest.addBytes(&_arenaVerts[snapshot.firstVertex], snapshot.vertexCount * sizeof(V3F_C4B_T2F));
    digest.addBytes(&_arenaIndices[snapshot.firstIndex], snapshot.indexCount * sizeof(uint16_t));
    return digest.value();
}

// Draws the main queue once in full when `boxes` is null, otherwise once per box, and then resets
// everything that belongs to the frame. An empty list draws nothing but resets all the same.
void Renderer::drawQueued(const std::vector<PixelBox>* boxes, bool wholeFrame) {
    if (_groupStack.size() > 1) {
        logWarning(kTag, "render() with %zu open group(s); they are drawn as far as queued",
                   _groupStack.size() - 1);
    }
    const bool drawsAny = boxes == nullptr || !boxes->empty();
    if (drawsAny && _rules.skipHiddenUnderOpaque) findOccluders();
    // Parts may add calls as far as the frame's budget, judged by the last whole frame or by
    // what the passes will take.
    const int plainCalls = boxes == nullptr
                               ? std::max(_lastCallsWithoutParts, batchesOf(_queues[0]))
                               : _damage.callsOfPasses();
    // With a limit of 40 calls and 25 expected, 15 are left for parts; at 40 or more expected
    // calls there are none.
    _partCallsLeft = std::max(0, _mostDrawCallsWithParts - plainCalls);
    _partCalls = 0;
    // One upload serves the main queue and its queued groups, until an immediate group puts its
    // own vertices in the buffer.
    if (drawsAny && !_arenaVerts.empty()) uploadVertices(0);
    ++_executionDepth;
    if (boxes == nullptr) {
        executeQueue(0);
    } else {
        for (const PixelBox& box : *boxes) drawPass(box);
    }
    --_executionDepth;
    // The extra calls are taken off, or splitting draws in this frame would shrink the budget of
    // the next one.
    if (wholeFrame) _lastCallsWithoutParts = _drawCalls - _partCalls;
    _queues[0].clear();
    // Groups still open are closed here. The entry that remains holds the marks that empty the
    // arena below.
    _groupStack.resize(1);
    releaseGroupsFrom(0);
    truncateArena(_groupStack.front());
    _lastDrawCalls = _drawCalls;
    _lastUnblendedDrawCalls = _unblendedDrawCalls;
    _lastNearestDrawCalls = _nearestDrawCalls;
    _lastDrawnVertices = _drawnVertices;
    _lastCutUnderOpaqueCommands = _cutUnderOpaqueCommands;
    _lastHiddenCommands = _hiddenCommands;
    _cutUnderOpaqueCommands = 0;
    _hiddenCommands = 0;
    _drawCalls = 0;
    _unblendedDrawCalls = 0;
    _nearestDrawCalls = 0;
    _drawnVertices = 0;
}

// Takes entry 0 as the bottom drawing, so the queue must be sorted by now; listFrame has done that
// before renderFrame asks for passes.
bool Renderer::firstDrawingCovers(const PixelBox& box) const {
    const RenderQueue& queue = _queues[0];
    if (queue.size() == 0) return false;
    const RenderCommand::Type type = queue.at(0)->getType();
    if (type != RenderCommand::Type::Triangles && type != RenderCommand::Type::Quad) return false;
    PixelBox covered;
    return coveredPixels(_snapshots[queue.snapshotAt(0)], currentPixelMapping(), covered) &&
           covered.intersection(box) == box;
}

// Every pixel of the box is cleared and drawn again as the whole frame would draw it; the
// commands that cannot reach it are left out.
void Renderer::drawPass(const PixelBox& box) {
    // areaToDraw reads these two to skip commands that miss the box and to keep parts inside it.
    _inPass = true;
    _passBox = box;
    // The scissor test limits glClear as well as draws, so the clear below stays inside the box.
    pushScissor(Rect(static_cast<float>(box.x0), static_cast<float>(box.y0),
                     static_cast<float>(box.x1 - box.x0), static_cast<float>(box.y1 - box.y0)));
    // A partial clear is a drawing of its own for the rasterizer (and costs it memory); an
    // opaque picture first in the frame replaces every pixel it covers anyway.
    if (!_rules.clearColourOnly || !firstDrawingCovers(box)) clearNow(_frameColor);
    // The same queue runs again for each box, so its entries stay in place until drawQueued clears
    // them.
    executeQueue(0);
    popScissor();
    _inPass = false;
}

// Triangles gather in the open batch. Custom commands and groups may change GL state or must keep
// their place in the order, so the batch is flushed before them. The flush at the end means that
// no batch is open on return.
void Renderer::executeQueue(int queueId) {
    RenderQueue& queue = _queues[queueId];
    queue.sort();
    for (size_t i = 0; i < queue.size(); ++i) {
        RenderCommand* command = queue.at(i);
        switch (command->getType()) {
            case RenderCommand::Type::Triangles:
            case RenderCommand::Type::Quad:
                appendToBatch(queue.snapshotAt(i), !batchesWithNext(queue, i));
                break;
            case RenderCommand::Type::Custom:
                flushBatch();
                static_cast<CustomCommand*>(command)->execute();
                break;
            case RenderCommand::Type::Group:
                flushBatch();
                executeGroup(*static_cast<GroupCommand*>(command));
                break;
            case RenderCommand::Type::Unknown:
                break;
        }
    }
    flushBatch();
}

void Renderer::executeGroup(const GroupCommand& group) {
    if (group.getBefore()) group.getBefore()->execute();
    executeQueue(group.getRenderQueueId());
    // executeQueue has flushed its last batch, so all of the group's own drawing has been issued
    // before `after` runs.
    if (group.getAfter()) group.getAfter()->execute();
}

bool Renderer::sameMaterial(const Snapshot& a, const Snapshot& b) {
    return a.texture == b.texture && a.programState == b.programState && a.blend == b.blend;
}

// Counts each run of equal material at its last command, so materials A A B A give 3. That is the
// number of calls to expect when no command is skipped, split or kept apart by the vertex limit.
int Renderer::batchesOf(RenderQueue& queue) const {
    queue.sort();
    int batches = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        const RenderCommand::Type type = queue.at(i)->getType();
        const bool triangles =
            type == RenderCommand::Type::Triangles || type == RenderCommand::Type::Quad;
        if (triangles && !batchesWithNext(queue, i)) ++batches;
    }
    return batches;
}

bool Renderer::batchesWithNext(const RenderQueue& queue, size_t index) const {
    if (index + 1 >= queue.size()) return false;
    const RenderCommand::Type type = queue.at(index + 1)->getType();
    return (type == RenderCommand::Type::Triangles || type == RenderCommand::Type::Quad) &&
           sameMaterial(_snapshots[queue.snapshotAt(index)],
                        _snapshots[queue.snapshotAt(index + 1)]);
}

void Renderer::appendToBatch(uint32_t snapshotId, bool lastOfItsMaterial) {
    if (snapshotId == 0 || snapshotId >= _snapshots.size()) return;
    const Snapshot& snapshot = _snapshots[snapshotId];
    if (snapshot.indexCount == 0) return;
    // Parts are drawn on their own: only worth it for a draw that would be a call of its
    // own anyway, not one that merges with its neighbours.
    const bool alone = lastOfItsMaterial &&
                       (_batchSnapshot == 0 || !sameMaterial(_snapshots[_batchSnapshot], snapshot));
    const DrawArea area = areaToDraw(snapshot, alone);
    // The open batch is left as it is, so the commands before and after a skipped one can still
    // merge.
    if (area == DrawArea::Nothing) return;
    const bool inBoxes = area == DrawArea::Parts;
    // Indices are relative to the batch's first vertex, so a batch spans at most 64 K
    // vertices of the arena and never starts later than one of its commands.
    if (_batchSnapshot != 0 &&
        (inBoxes || !sameMaterial(_snapshots[_batchSnapshot], snapshot) ||
         snapshot.firstVertex < _batchFirstVertex ||
         snapshot.firstVertex + snapshot.vertexCount - _batchFirstVertex > kMaxBatchVertices)) {
        flushBatch();
    }
    if (_batchSnapshot == 0) {
        _batchSnapshot = snapshotId;
        _batchFirstVertex = snapshot.firstVertex;
        _batchEndVertex = snapshot.firstVertex;
        _batchVertexCount = 0;
        const Texture2D* texture = snapshot.texture.get();
        _batchPixelAligned = _rules.nearestWhenPixelAligned && texture && texture->isRenderTarget();
        _batchInBoxes = inBoxes;
    }
    // The span check above keeps this within 16 bits. In a batch starting at vertex 1000, four
    // vertices at 66530 end at 65534 and fit; four at 66534 would end at 65538 and begin a new
    // batch.
    auto base = static_cast<uint16_t>(snapshot.firstVertex - _batchFirstVertex);
    for (size_t i = 0; i < snapshot.indexCount; ++i) {
        _batchIndices.push_back(
            static_cast<uint16_t>(base + _arenaIndices[snapshot.firstIndex + i]));
    }
    // Sorting can put commands in another order than the arena, so the end is a maximum and not
    // simply the end of the last command.
    _batchEndVertex = std::max(_batchEndVertex, snapshot.firstVertex + snapshot.vertexCount);
    _batchVertexCount += snapshot.vertexCount;
    // Filtering is chosen for a whole batch, so one command that is not aligned turns nearest
    // filtering off for all of it.
    if (_batchPixelAligned) _batchPixelAligned = isPixelAligned(snapshot);
    // Drawn at once, while _drawBoxes are its own.
    if (inBoxes) flushBatch();
}

// True when the snapshot is one axis-aligned quad whose texel grid lands on the pixel grid
// one to one (mirroring allowed): every pixel centre then samples a texel centre, where
// nearest and linear filtering agree.
bool Renderer::isPixelAligned(const Snapshot& snapshot) const {
    if (snapshot.vertexCount != 4 || snapshot.indexCount != 6) return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Mat4& projection = getProjection();
    // Must not be null here; appendToBatch asks only for batches that have a texture, and all
    // commands of a batch share it.
    const Texture2D& texture = *snapshot.texture;
    const float texelsWide = static_cast<float>(texture.getPixelsWide());
    const float texelsHigh = static_cast<float>(texture.getPixelsHigh());
    constexpr float kTolerance = 1.0f / 256.0f;
    auto near = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    auto whole = [&](float a) { return near(a, std::round(a)); };
    Vec2 pixel[4];
    Vec2 texel[4];
    for (int i = 0; i < 4; ++i) {
        const V3F_C4B_T2F& vertex = _arenaVerts[snapshot.firstVertex + static_cast<size_t>(i)];
        Vec3 clip = projection.transformPoint(vertex.vertices);
        // From clip space to pixels: x = 0 in a viewport that starts at 0 and is 800 wide gives 0
        // + 1 * 0.5 * 800 = 400.
        pixel[i] = {viewport[0] + (clip.x + 1.0f) * 0.5f * static_cast<float>(viewport[2]),
                    viewport[1] + (clip.y + 1.0f) * 0.5f * static_cast<float>(viewport[3])};
        texel[i] = {vertex.texCoords.u * texelsWide, vertex.texCoords.v * texelsHigh};
        if (!whole(pixel[i].x) || !whole(pixel[i].y) || !whole(texel[i].x) || !whole(texel[i].y)) {
            return false;
        }
    }
    // Corners tl bl tr br: along each edge only one coordinate moves, by as many pixels
    // as texels, and the texel axes stay with the pixel axes.
    for (int i = 1; i < 4; ++i) {
        Vec2 dp = pixel[i] - pixel[0];
        Vec2 dt = texel[i] - texel[0];
        // Lengths are compared without their sign, which lets mirrored quads pass. A quad that
        // spreads 32 texels over 64 pixels fails.
        if (!near(std::fabs(dp.x), std::fabs(dt.x)) || !near(std::fabs(dp.y), std::fabs(dt.y))) {
            return false;
        }
    }
    Vec2 across = pixel[2] - pixel[0];
    Vec2 down = pixel[1] - pixel[0];
    return near(across.y, 0.0f) && near(down.x, 0.0f) && near(texel[2].y, texel[0].y) &&
           near(texel[1].x, texel[0].x);
}

void Renderer::ensureBuffers() {
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    if (!_indexBuffer) glGenBuffers(1, &_indexBuffer);
}

void Renderer::uploadVertices(size_t firstVertex) {
    ensureBuffers();
    const size_t count = _arenaVerts.size() - firstVertex;
    const size_t bytes = count * sizeof(V3F_C4B_T2F);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Grows by doubling, so a steady frame only orphans the storage it already has.
    if (bytes > _vertexBufferBytes) _vertexBufferBytes = std::max(bytes, _vertexBufferBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexBufferBytes), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                    _arenaVerts.data() + firstVertex);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Positions in the arena, not in the buffer: flushBatch checks its batch against this range
    // and subtracts the start to get its offset.
    _uploadedFirst = firstVertex;
    _uploadedEnd = _arenaVerts.size();
}

// Appends the batch's indices behind those of earlier batches and returns their byte offset. The
// index buffer stays bound, as the glDrawElements that follows needs it.
size_t Renderer::uploadIndices() {
    const size_t bytes = _batchIndices.size() * sizeof(uint16_t);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (_indexBytesUsed + bytes > _indexBufferBytes) {
        // Full: fresh storage, so draws still using the old indices are not waited for.
        if (bytes > _indexBufferBytes) {
            // While the size is still 0, a first batch of 12 bytes reserves max(12, max(0, 65536))
            // = 65536 bytes.
            _indexBufferBytes = std::max(bytes, std::max<size_t>(_indexBufferBytes * 2, 65536));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexBufferBytes), nullptr,
                     GL_STREAM_DRAW);
        _indexBytesUsed = 0;
    }
    const size_t offset = _indexBytesUsed;
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(bytes), _batchIndices.data());
    _indexBytesUsed += bytes;
    return offset;
}

void Renderer::flushBatch() {
    if (_batchSnapshot == 0) return;
    const Snapshot& first = _snapshots[_batchSnapshot];
    // Closed before any GL work, because applyScissor further down calls flushBatch again and that
    // call has to return at once.
    _batchSnapshot = 0;
    const bool inBoxes = _batchInBoxes;
    _batchInBoxes = false;
    GLProgramState* state = first.programState.get();
    const Mat4& projection = getProjection();
    // The vertices carry their model view already, so the projection serves as both matrices. When
    // the program cannot be used the batch is dropped, and its indices with it, or they would be
    // drawn with the next batch.
    if (!state || !state->apply(projection, projection)) {
        _batchIndices.clear();
        return;
    }
    Texture2D* texture = first.texture.get();
    // Comes after apply, whose uniform textures may have left another unit active.
    GLStateCache::bindTexture2D(texture ? texture->getName() : 0);
    if (texture) texture->useNearestForDraw(_batchPixelAligned);
    GLStateCache::blendFunc(first.blend);

    // A nested immediate group may have put other vertices in the buffer.
    if (_batchFirstVertex < _uploadedFirst || _batchEndVertex > _uploadedEnd || !_vertexBuffer) {
        // Uploads from this batch to the end of the arena, so batches further on in the arena find
        // their vertices there as well.
        uploadVertices(_batchFirstVertex);
    }
    const size_t indexOffset = uploadIndices();
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
    // OpenGL ES 2 has no base vertex for indexed draws, so the batch's start goes into the
    // attribute pointers instead. A batch at arena vertex 40, with the upload starting at 0, reads
    // from byte 40 * stride.
    const size_t base = (_batchFirstVertex - _uploadedFirst) * sizeof(V3F_C4B_T2F);
    auto at = [base](size_t member) { return reinterpret_cast<const void*>(base + member); };
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(V3F_C4B_T2F, texCoords)));
    const auto indexCount = static_cast<GLsizei>(_batchIndices.size());
    if (inBoxes) {
        for (const DrawPart& part : _drawParts) {
            // Chosen for each part, since the core and the rim of one draw differ in blending.
            GLStateCache::blendFunc(part.unblended ? BlendFunc::DISABLE : first.blend);
            if (drawElementsIn(part.box, indexCount, indexOffset) && part.unblended) {
                ++_unblendedDrawCalls;
            }
        }
        // The parts have left their own scissor in GL; this restores the top of the stack or turns
        // the test off.
        applyScissor();
    } else {
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(indexOffset));
        ++_drawCalls;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    if (first.unblendedByRule) ++_unblendedDrawCalls;
    if (texture && _batchPixelAligned) ++_nearestDrawCalls;
    _drawnVertices += _batchVertexCount;
    _batchIndices.clear();
}

// Submits all indices of the batch and lets the scissor cut away what lies outside the box and the
// current clip. False means that nothing was left to draw, and no call is counted.
bool Renderer::drawElementsIn(const PixelBox& box, GLsizei indexCount, size_t indexOffset) {
    PixelBox scissor = box;
    if (!_scissorStack.empty()) {
        const Rect& r = _scissorStack.back();
        const auto x = static_cast<int>(r.getMinX());
        const auto y = static_cast<int>(r.getMinY());
        // Rounds as applyScissor does, so a draw in parts is clipped at the same pixels as a whole
        // one.
        scissor = scissor.intersection({x, y, x + static_cast<int>(r.size.width + 0.5f),
                                        y + static_cast<int>(r.size.height + 0.5f)});
    }
    if (scissor.empty()) return false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(indexOffset));
    ++_drawCalls;
    return true;
}

void Renderer::clearFrame(const Color4F& color) {
    _frameOpen = false;
    // After a clear outside the comparison, the kept pixels are gone and the next frame must not
    // be compared with them.
    _damage.forget();
    clearNow(color);
}

void Renderer::clearNow(const Color4F& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear obeys the write masks, so depth and stencil writing are switched on first.
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClear(_rules.clearColourOnly
                ? GL_COLOR_BUFFER_BIT
                : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _stencil.reset();
}

void Renderer::setDrawRules(const DrawRules& rules) {
    _rules = rules;
    _stencil.setClearWholeBufferAtFirstLevel(rules.clearWholeStencilAtFirstClip);
}

void Renderer::setProjection(const Mat4& projection) {
    // Does not flush. An open batch reads the projection when it is flushed, so change it where
    // none is open, such as inside a custom command.
    _projectionStack.back() = projection;
}

void Renderer::pushProjection(const Mat4& projection) {
    _projectionStack.push_back(projection);
}

void Renderer::popProjection() {
    // The bottom entry stays, because setProjection writes to the top of the stack without
    // checking that there is one.
    if (_projectionStack.size() > 1) _projectionStack.pop_back();
}

void Renderer::pushScissor(const Rect& pixels) {
    // Stored already intersected with the clip around it, so the top entry alone describes the
    // clip in force.
    Rect rect = _scissorStack.empty() ? pixels : _scissorStack.back().intersection(pixels);
    _scissorStack.push_back(rect);
    applyScissor();
}

void Renderer::popScissor() {
    if (_scissorStack.empty()) return;
    _scissorStack.pop_back();
    applyScissor();
}

void Renderer::applyScissor() {
    // The commands batched so far belong to the previous clip. The stack has changed by now, but
    // GL still has the old scissor set, so they are drawn with it.
    flushBatch();
    if (_scissorStack.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = _scissorStack.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.getMinX()), static_cast<GLint>(r.getMinY()),
              static_cast<GLsizei>(r.size.width + 0.5f),
              static_cast<GLsizei>(r.size.height + 0.5f));
}

// Transforms two opposite corners; taking the smaller and larger of each keeps the size positive
// when the projection mirrors an axis. With a viewport at 0 that is 800 wide, a projected x of
// -0.5 lands at 0 + 0.5 * 0.5 * 800 = 200.
Rect Renderer::worldToFramebufferPixels(const Rect& world) const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Mat4& projection = getProjection();
    Vec2 a = projection.transformPoint(world.origin);
    Vec2 b = projection.transformPoint(Vec2{world.getMaxX(), world.getMaxY()});
    auto toPixelsX = [&](float ndc) { return viewport[0] + (ndc + 1.0f) * 0.5f * viewport[2]; };
    auto toPixelsY = [&](float ndc) { return viewport[1] + (ndc + 1.0f) * 0.5f * viewport[3]; };
    float x0 = toPixelsX(std::min(a.x, b.x));
    float x1 = toPixelsX(std::max(a.x, b.x));
    float y0 = toPixelsY(std::min(a.y, b.y));
    float y1 = toPixelsY(std::max(a.y, b.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
