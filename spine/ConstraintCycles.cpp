/*
 * Looks for circular dependencies between IK, transform and path constraints. nodesOf() turns each
 * constraint into the bones it reads and the bones it moves, and dependsOn() compares two such
 * nodes to give the edges of a graph. findConstraintCycle() then searches that graph depth first
 * and returns the first cycle found as a chain of labels.
 */
#include "spine/ConstraintCycles.h"

#include <functional>
#include <vector>

#include "spine/PathAttachment.h"
#include "spine/SkeletonData.h"

namespace spine {
namespace {

struct Node {
    std::string label;
    std::vector<const BoneData*> reads;
    std::vector<const BoneData*> moves;
};

// Every skin's path attachments for the target slot are gathered, so a cycle that arises only with
// one particular skin is found too.
void addPathReads(const SkeletonData& data, const PathConstraintData& path, Node& node) {
    node.reads.push_back(path.target->bone);
    for (const auto& skin : data.getSkins()) {
        for (const Skin::Entry& entry : skin->getEntries(path.target->index)) {
            const Attachment* attachment = entry.attachment.get();
            if (!attachment || attachment->getType() != AttachmentType::Path) continue;
            const auto& weights = static_cast<const PathAttachment&>(*attachment).getBones();
            // The list holds runs of a count followed by that many bone indices: {2, 4, 7, 1, 3}
            // yields bones 4, 7 and 3. The loop header has no increment because the body advances
            // i past each run.
            for (size_t i = 0; i < weights.size();) {
                size_t count = static_cast<size_t>(weights[i++]);
                // The second bound stops a count larger than the remaining list from reading past
                // its end.
                for (size_t end = i + count; i < end && i < weights.size(); ++i) {
                    size_t bone = static_cast<size_t>(weights[i]);
                    // A negative index becomes a huge size_t in the cast, so this one test drops
                    // it as well.
                    if (bone < data.getBones().size())
                        node.reads.push_back(data.getBones()[bone].get());
                }
            }
        }
    }
}

std::vector<Node> nodesOf(const SkeletonData& data) {
    std::vector<Node> nodes;
    for (const auto& ik : data.getIkConstraints()) {
        nodes.push_back({"ik '" + ik->name + "'", {ik->target}, ik->bones});
    }
    for (const auto& transform : data.getTransformConstraints()) {
        nodes.push_back(
            {"transform '" + transform->name + "'", {transform->target}, transform->bones});
    }
    for (const auto& path : data.getPathConstraints()) {
        Node node{"path '" + path->name + "'", {}, path->bones};
        addPathReads(data, *path, node);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Whether `bone` is `ancestor` or lies under it.
bool within(const BoneData* bone, const BoneData* ancestor) {
    for (; bone; bone = bone->parent) {
        if (bone == ancestor) return true;
    }
    return false;
}

// Moving a bone carries its descendants along, so a read bone counts as moved when it or an
// ancestor is in the mover's list.
bool dependsOn(const Node& reader, const Node& mover) {
    for (const BoneData* read : reader.reads) {
        for (const BoneData* moved : mover.moves) {
            if (within(read, moved)) return true;
        }
    }
    return false;
}

}  // namespace

std::string findConstraintCycle(const SkeletonData& data) {
    std::vector<Node> nodes = nodesOf(data);
    size_t n = nodes.size();
    std::vector<std::vector<size_t>> edges(n);
    for (size_t a = 0; a < n; ++a) {
        // b also runs over a itself, so a constraint reading a bone it moves gets an edge to
        // itself and is reported.
        for (size_t b = 0; b < n; ++b) {
            if (dependsOn(nodes[a], nodes[b])) edges[a].push_back(b);
        }
    }
    enum State : char { Unseen, Open, Done };
    std::vector<char> state(n, Unseen);
    std::vector<size_t> trail;
    std::string cycle;
    std::function<bool(size_t)> visit = [&](size_t at) {
        state[at] = Open;
        trail.push_back(at);
        for (size_t next : edges[at]) {
            // Open nodes are exactly those on the trail, so reaching one closes a cycle. Steps
            // before it are left out: trail A, B, C with an edge from C to B gives "B -> C -> B".
            if (state[next] == Open) {
                bool inCycle = false;
                for (size_t step : trail) {
                    inCycle = inCycle || step == next;
                    if (inCycle) cycle += nodes[step].label + " -> ";
                }
                cycle += nodes[next].label;
                return true;
            }
            if (state[next] == Unseen && visit(next)) return true;
        }
        trail.pop_back();
        state[at] = Done;
        return false;
    };
    // Constraints need not be connected, so the search restarts from each one still unseen.
    for (size_t start = 0; start < n; ++start) {
        if (state[start] == Unseen && visit(start)) return cycle;
    }
    return {};
}

}  // namespace spine
