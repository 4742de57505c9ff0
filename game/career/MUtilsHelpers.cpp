/*
 * Supplies helpers for endless node animations, coordinate conversion, particle effects, random
 * draws and picture file names, none of which keep state here. The animations build a sequence and
 * hand it to `forever`, which repeats and starts it on the node. `createParticle` places its
 * holder through `getNodePosition`, which goes by way of `getWorldPosition`, so world space is the
 * meeting point of two nodes' coordinates. A null node to animate or decorate yields null, so
 * callers must expect a null action or particle system.
 */
#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "game/career/MUtils.h"
#include "platform/QelUtils.h"
#include "toolkit/QelLayer.h"

namespace {

constexpr int kParticleHostZOrder = 1000;

engine::Action* forever(engine::Node* node, engine::ActionInterval* steps) {
    if (node == nullptr) return nullptr;
    engine::Action* action = engine::RepeatForever::create(steps);
    node->runAction(action);
    return action;
}

}  // namespace

engine::Action* MUtils::runActionRotateTip(engine::Node* node) {
    if (node == nullptr) return nullptr;
    std::vector<engine::FiniteTimeAction*> steps;
    for (float degrees : {-15.0f, 0.0f, 15.0f, 0.0f, -10.0f, 0.0f, 10.0f, 0.0f}) {
        steps.push_back(engine::RotateTo::create(0.1f, degrees));
    }
    // Eight turns of 0.1 s and this rest make a cycle of 1.3 s. The angles are absolute and end at
    // 0, so repeated cycles do not drift.
    steps.push_back(engine::DelayTime::create(0.5f));
    // Ends an earlier tip on this node, or two endless actions would turn it at once. The stop
    // must come before the new action carries the same tag.
    node->stopActionByTag(kTagRotateTip);
    engine::Action* action = forever(node, engine::Sequence::create(steps));
    action->setTag(kTagRotateTip);
    return action;
}

engine::Action* MUtils::runActionBlink(engine::Node* node, float pause) {
    return forever(
        node, engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(0.5f),
                                       engine::Hide::create(), engine::DelayTime::create(pause)));
}

engine::Action* MUtils::runActionBreathing(engine::Node* node, float factor) {
    if (node == nullptr || factor == 0.0f) return nullptr;
    // `ScaleBy` multiplies the current scale, so the second step undoes the first: a factor of
    // 1.25 takes 1.0 to 1.25, and 0.8 takes it back. Zero is turned away above because it has no
    // inverse.
    return forever(node, engine::Sequence::create(engine::ScaleBy::create(1.0f, factor),
                                                  engine::ScaleBy::create(1.0f, 1.0f / factor)));
}

engine::Vec2 MUtils::getWorldPosition(const engine::Node* node) {
    if (node == nullptr) return engine::Vec2::ZERO;
    const engine::Node* parent = node->getParent();
    // A node's position is given in its parent's space, so the parent converts it; without a
    // parent the position is taken as world space.
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

engine::Vec2 MUtils::getNodePosition(const engine::Node* node, const engine::Node* target) {
    if (node == nullptr) return engine::Vec2::ZERO;
    if (target == nullptr) target = node->getParent();
    const engine::Vec2 world = getWorldPosition(node);
    return target != nullptr ? target->convertToNodeSpace(world) : world;
}

// A null `from` means that `point` is already in world space, and a null `to` leaves the result
// there.
engine::Vec2 MUtils::getPositionFromTo(const engine::Vec2& point, const engine::Node* from,
                                       const engine::Node* to) {
    const engine::Vec2 world = from != nullptr ? from->convertToWorldSpace(point) : point;
    return to != nullptr ? to->convertToNodeSpace(world) : world;
}

engine::ParticleSystem* MUtils::createParticle(engine::Node* host, engine::Node* node,
                                               const std::string& file, bool follow,
                                               const engine::Vec2& offset, float delay) {
    if (host == nullptr || node == nullptr) return nullptr;
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    if (particles == nullptr) return nullptr;
    QelLayer* holder = QelLayer::create();
    holder->setAnchorPoint(engine::Vec2::ZERO);
    holder->setPosition(getNodePosition(node, host));
    particles->setPosition(offset);
    holder->addChild(particles);
    // Directly under the host, the holder shares the node's z order. Elsewhere in the tree that
    // number means nothing among the host's children, so the fixed high one is used.
    const int zOrder = node->getParent() == host ? node->getLocalZOrder() : kParticleHostZOrder;
    host->addChild(holder, zOrder);
    if (follow) holder->followNode(node, engine::Vec2::ZERO, false, false);
    // The system is stopped at once and reset by the callback after `delay` seconds; a delay of
    // zero or less leaves it as created.
    if (delay > 0.0f) {
        particles->stopSystem();
        particles->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([particles] { particles->resetSystem(); })));
    }
    return particles;
}

// The node's parent becomes the host, so a node without a parent gives null.
engine::ParticleSystem* MUtils::createParticle(engine::Node* node, const std::string& file,
                                               bool follow, const engine::Vec2& offset,
                                               float delay) {
    if (node == nullptr) return nullptr;
    return createParticle(node->getParent(), node, file, follow, offset, delay);
}

long MUtils::randomIntExcept(long n, long a, long b) {
    if (n <= 0) return 0;
    // Counts distinct exclusions within 0 to n - 1. For n = 3 and a = b = 1 this is 1; for n = 2,
    // a = 0 and b = 1 it is 2, so the exclusions are dropped.
    const long excluded = (a >= 0 && a < n ? 1 : 0) + (b != a && b >= 0 && b < n ? 1 : 0);
    // With every value excluded the draw could never end.
    if (excluded >= n) return QelUtils::randomInt(n);
    long value;
    do {
        value = QelUtils::randomInt(n);
    } while (value == a || value == b);
    return value;
}

// The arguments must end with a null pointer, the only thing that stops the loop: "a", "b", null
// gives "a|b". An empty string still adds its separator.
std::string MUtils::getStringWithSeparate(const char* first, ...) {
    if (first == nullptr) return "";
    std::string joined = first;
    va_list more;
    va_start(more, first);
    while (const char* next = va_arg(more, const char*)) {
        joined += "|";
        joined += next;
    }
    va_end(more);
    return joined;
}

std::string MUtils::getFirstCharLower(const std::string& text) {
    std::string result = text;
    // The cast matters because `tolower` does not accept the negative values that a signed char
    // can hold.
    if (!result.empty())
        result[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[0])));
    return result;
}

std::string MUtils::getFirstCharUpper(const std::string& text) {
    std::string result = text;
    if (!result.empty())
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

// With dir "coat/", text "cloth", slot "body05" and n = 5 this gives "coat/cloth05_body05.png", or
// "coat/body05/cloth05_body05.png" with the slot folder.
std::string MUtils::getSkeletonSlotFilename(const std::string& dir, const std::string& text,
                                            const std::string& slot, int n, bool withSlotFolder) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", n);
    return dir + (withSlotFolder ? slot + "/" : "") + text + number + "_" + slot + ".png";
}

std::string MUtils::newImageFilePath(const std::string& path, const std::string& suffix) {
    const bool jpeg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    // The old suffix is cut by length, not compared, so it must be as long as the new one:
    // "face_01.png" with "_02" loses 7 characters and becomes "face_02.png".
    const size_t cut = 4 + suffix.size();
    // A name too short to hold the suffix keeps what it has.
    const std::string stem = path.size() >= cut ? path.substr(0, path.size() - cut) : "";
    return stem + suffix + (jpeg ? ".jpg" : ".png");
}
