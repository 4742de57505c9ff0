/*
 * Switches scenes, starts particle effects and turns Bezier files into points or actions. A Bezier
 * file lists nodes, each a position with two handles, and curves that name those nodes by index.
 * readBezierFile loads both and drops indices that do not fit, and the public readers rely on that
 * when they look nodes up. One returns the nodes of each curve, one samples them into points, and
 * one builds a chain of actions per curve. The only lasting state is the hook that can tell
 * playParticle where the centre of a parent lies.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Place.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"

namespace {

// "{x,y}|{x,y}|{x,y}": position, incoming handle, outgoing handle.
QelBezierNode parseBezierNode(const std::string& text) {
    std::vector<std::string> parts;
    QelUtils::split(text, "|", parts);
    QelBezierNode node;
    // Each part is optional from the end: "{5,5}" alone sets the position and leaves both handles
    // as a new QelBezierNode has them.
    if (parts.size() > 0) node.position = QelUtils::parsePositionString(parts[0]);
    if (parts.size() > 1) node.handleIn = QelUtils::parsePositionString(parts[1]);
    if (parts.size() > 2) node.handleOut = QelUtils::parsePositionString(parts[2]);
    return node;
}

// The curves hold indices into points. readBezierFile makes sure that each index is in range, so
// users of this type can look nodes up without a check.
struct BezierFile {
    std::vector<QelBezierNode> points;
    std::vector<std::vector<int>> curves;
};

BezierFile readBezierFile(const std::string& file) {
    engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(file);
    BezierFile result;
    auto points = map.find("points");
    // Points have to be read before curves, because the range check below compares with the number
    // of points loaded. A missing key leaves its list empty.
    if (points != map.end()) {
        for (const engine::Value& text : points->second.asValueVector()) {
            result.points.push_back(parseBezierNode(text.asString()));
        }
    }
    auto curves = map.find("curves");
    if (curves != map.end()) {
        for (const engine::Value& text : curves->second.asValueVector()) {
            std::vector<int> indices;
            QelUtils::parseIntString(text.asString(), indices);
            // A curve naming a point the file does not have is cut before it.
            auto bad = std::find_if(indices.begin(), indices.end(), [&](int i) {
                return i < 0 || i >= static_cast<int>(result.points.size());
            });
            if (bad != indices.end()) {
                QelUtils::log("readBezierFile", "curve names a missing point in " + file);
                indices.erase(bad, indices.end());
            }
            // A curve cut down to nothing is still added, so results keep the order and number of
            // the curves in the file.
            result.curves.push_back(std::move(indices));
        }
    }
    return result;
}

}  // namespace

void QelUtils::showScene(engine::Scene* scene, float seconds) {
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    // Zero seconds means an immediate switch without a transition object; otherwise the new scene
    // is wrapped in a fade through black.
    if (seconds != 0) {
        director->replaceScene(
            engine::TransitionFade::create(seconds, scene, engine::Color3B::BLACK));
    } else {
        director->replaceScene(scene);
    }
}

void QelUtils::showScene(engine::TransitionScene* transition) {
    if (transition) engine::Director::getInstance()->replaceScene(transition);
}

namespace {

// The hook lives inside the function, so it is built on first use and can be set even while other
// static objects are still being initialised. It is returned by reference for the setter to
// replace.
QelUtils::ContentRectHook& contentRectHook() {
    static QelUtils::ContentRectHook hook;
    return hook;
}

// The hook is asked first and may decline by returning no rectangle. Then the middle of the
// content size is used: a parent of 200 by 100 gives (100, 50). The parent must not be null, which
// playParticle checks beforehand.
engine::Vec2 centreOf(engine::Node* parent) {
    if (contentRectHook()) {
        if (std::optional<engine::Rect> rect = contentRectHook()(parent)) {
            return {rect->getMidX(), rect->getMidY()};
        }
    }
    const engine::Size& size = parent->getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

// Replaces any earlier hook; an empty one brings back the content size rule.
void QelUtils::setContentRectHook(ContentRectHook hook) {
    contentRectHook() = std::move(hook);
}

// Returns null, with nothing added to the parent, if the parent is null or the effect cannot be
// created. The position argument counts only when centre is false.
engine::ParticleSystemQuad* QelUtils::playParticle(const std::string& file, engine::Node* parent,
                                                   int zOrder, bool autoRemove, bool centre,
                                                   const engine::Vec2& position, float scale,
                                                   float rotation) {
    if (!parent) return nullptr;
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    if (!particles) return nullptr;
    particles->setAutoRemoveOnFinish(autoRemove);
    if (centre) {
        particles->setPosition(centreOf(parent));
    } else {
        particles->setPosition(position);
    }
    particles->setScale(scale);
    particles->setRotation(rotation);
    parent->addChild(particles, zOrder, file);
    return particles;
}

std::vector<std::vector<QelBezierNode>> QelUtils::preReadBezierPlist(const std::string& file) {
    BezierFile bezier = readBezierFile(file);
    std::vector<std::vector<QelBezierNode>> curves;
    for (const std::vector<int>& indices : bezier.curves) {
        std::vector<QelBezierNode> nodes;
        // Nodes are copied, so a point named by several curves, or twice in one, appears each time
        // it is named.
        for (int index : indices) nodes.push_back(bezier.points[static_cast<size_t>(index)]);
        curves.push_back(std::move(nodes));
    }
    return curves;
}

std::vector<std::vector<engine::Vec2>> QelUtils::readBezierPonitsFromPlist(const std::string& file,
                                                                           float spacing,
                                                                           int samples) {
    std::vector<std::vector<engine::Vec2>> result;
    for (const std::vector<QelBezierNode>& nodes : preReadBezierPlist(file)) {
        std::vector<engine::Vec2> points;
        // Each neighbouring pair of nodes forms one cubic segment, shaped by the outgoing handle
        // of the first and the incoming handle of the second. Four nodes give three segments; a
        // single node gives none.
        for (size_t i = 1; i < nodes.size(); ++i) {
            const QelBezierNode& from = nodes[i - 1];
            const QelBezierNode& to = nodes[i];
            getPointVector(points, from.position, from.handleOut, to.handleIn, to.position, spacing,
                           samples);
        }
        // Adds the end of the curve explicitly, so a curve with one node still yields that node's
        // position. An empty curve stays an empty list.
        if (!nodes.empty()) points.push_back(nodes.back().position);
        result.push_back(std::move(points));
    }
    return result;
}

// A curve of n nodes gives n actions: one Place and n - 1 BezierTo. The time applies to each
// segment, not to the curve, so four nodes at 0.5 seconds take 1.5 seconds when run in sequence.
std::vector<std::vector<engine::FiniteTimeAction*>> QelUtils::readBezierActionPlist(
    const std::string& file, float seconds, bool closed) {
    BezierFile bezier = readBezierFile(file);
    std::vector<std::vector<engine::FiniteTimeAction*>> result;
    for (const std::vector<int>& indices : bezier.curves) {
        std::vector<engine::FiniteTimeAction*> actions;
        // An empty curve keeps its slot in the result, and leaving here protects the front() calls
        // below, which need at least one element.
        if (indices.empty()) {
            result.push_back(actions);
            continue;
        }
        auto node = [&](int index) { return bezier.points[static_cast<size_t>(index)]; };
        // BezierTo carries no start point and moves from wherever its target is, so the target is
        // first put on the first node.
        actions.push_back(engine::Place::create(node(indices.front()).position));
        for (size_t i = 1; i < indices.size(); ++i) {
            QelBezierNode from = node(indices[i - 1]);
            QelBezierNode to = node(indices[i]);
            engine::BezierConfig config{from.handleOut, to.handleIn, to.position};
            // Only the final segment is affected, so a curve with a single node has nothing to
            // close. front() and back() are valid here, as a curve with indices left implies that
            // the file has points.
            if (closed && i + 1 == indices.size()) {
                // Closing goes back to the file's first node instead of the curve's last one.
                const QelBezierNode& first = bezier.points.front();
                config = {bezier.points.back().handleOut, first.handleIn, first.position};
            }
            actions.push_back(engine::BezierTo::create(seconds, config));
        }
        result.push_back(std::move(actions));
    }
    return result;
}
