/*
 * Finds the parts of a frame that differ from the one before by comparing two lists of drawings. A
 * frame is listed between begin and finish; finish compares, then swaps the lists so that this
 * frame becomes the next one's reference. Each changed drawing adds its old and new pixels as
 * boxes, which are merged until the passes over them are few and cheap, or the whole frame is
 * chosen.
 */
#include "engine/renderer/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Boxes closer than this (in pixels a merge would add) are drawn as one: a pass costs
// a walk over every command.
constexpr long kFreeMergePixels = 16384;
// Past this many changed boxes they are taken together at once (many small movers).
constexpr size_t kMostListedBoxes = 32;

// Pixels the bounds of both would cover that neither does.
long mergeWaste(const PixelBox& a, const PixelBox& b) {
    // The overlap is added back because both areas count it. Two 10x10 boxes with a gap of 10
    // between them have bounds of 300 pixels, so the waste is 300 - 100 - 100 + 0 = 100.
    return a.boundsWith(b).area() - a.area() - b.area() + a.intersection(b).area();
}

}  // namespace

void FrameDamage::begin(uint64_t setup) {
    _current.clear();
    _currentSetup = setup;
    _currentKnown = true;
}

void FrameDamage::addDrawing(uint64_t digest, const PixelBox& pixels, uint64_t material) {
    _current.push_back({digest, pixels, material, false});
}

void FrameDamage::addState(uint64_t digest) {
    _current.push_back({digest, {}, 0, true});
}

void FrameDamage::addUnknown() {
    _currentKnown = false;
}

FrameDamage::Area FrameDamage::finish(const PixelBox& frame, int mostCalls) {
    // The first frame, and one after forget, has no known predecessor and is drawn whole. boxes()
    // is meant for use only when the answer is Boxes.
    const bool comparable = _lastKnown && _currentKnown && _lastSetup == _currentSetup;
    const Area area = comparable ? compare(frame, mostCalls) : Area::Whole;
    _last.swap(_current);
    _lastSetup = _currentSetup;
    _lastKnown = _currentKnown;
    return area;
}

FrameDamage::Area FrameDamage::compare(const PixelBox& frame, int mostCalls) {
    _boxes.clear();
    auto same = [](const Entry& a, const Entry& b) {
        return a.digest == b.digest && a.state == b.state && a.pixels == b.pixels;
    };
    const size_t lastCount = _last.size();
    const size_t count = _current.size();
    if (lastCount == count) {
        // The same commands, some changed in place.
        for (size_t i = 0; i < count; ++i) {
            if (same(_last[i], _current[i])) continue;
            // The old pixels must be redrawn to erase what was there, the new ones to show what is
            // there now.
            if (!addChanged(_last[i], frame) || !addChanged(_current[i], frame)) {
                return Area::Whole;
            }
        }
    } else {
        // Commands came or went: everything between the equal start and end changed.
        const size_t shorter = std::min(lastCount, count);
        size_t prefix = 0;
        while (prefix < shorter && same(_last[prefix], _current[prefix])) ++prefix;
        // From A B C D to A C D, the prefix is 1 and the suffix 2, so only B is changed. The
        // suffix may not reach into the prefix: from A A to A, the single new A would match twice
        // and the removed one would go unnoticed.
        size_t suffix = 0;
        while (suffix < shorter - prefix &&
               same(_last[lastCount - 1 - suffix], _current[count - 1 - suffix])) {
            ++suffix;
        }
        for (size_t i = prefix; i < lastCount - suffix; ++i) {
            if (!addChanged(_last[i], frame)) return Area::Whole;
        }
        for (size_t i = prefix; i < count - suffix; ++i) {
            if (!addChanged(_current[i], frame)) return Area::Whole;
        }
    }
    if (_boxes.empty()) return Area::Nothing;
    mergeBoxes();
    while (_boxes.size() > 1 && callsOfPasses(_current) > mostCalls) mergeCheapestPair();
    long damaged = 0;
    for (const PixelBox& box : _boxes) damaged += box.area();
    if (static_cast<double>(damaged) > kMostBoxedShare * static_cast<double>(frame.area())) {
        return Area::Whole;
    }
    return Area::Boxes;
}

bool FrameDamage::addChanged(const Entry& entry, const PixelBox& frame) {
    if (entry.state) return false;
    const PixelBox pixels = entry.pixels.intersection(frame);
    // A change outside the frame is handled by adding nothing.
    if (pixels.empty()) return true;
    if (_boxes.size() >= kMostListedBoxes) {
        PixelBox all = pixels;
        for (const PixelBox& box : _boxes) all = all.boundsWith(box);
        _boxes.assign(1, all);
        return true;
    }
    _boxes.push_back(pixels);
    return true;
}

void FrameDamage::mergeBoxes() {
    // Overlapping or nearby boxes become one, until none are.
    for (bool merged = true; merged;) {
        // Every merge restarts the search, since the grown box may now reach boxes already passed.
        // Each round removes a box, so the loop ends.
        merged = false;
        for (size_t i = 0; i < _boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < _boxes.size(); ++j) {
                const bool overlap = !_boxes[i].intersection(_boxes[j]).empty();
                // Two 100x100 boxes 100 apart waste 10000 pixels and merge; 200 apart they waste
                // 20000 and stay separate.
                if (!overlap && mergeWaste(_boxes[i], _boxes[j]) > kFreeMergePixels) continue;
                _boxes[i] = _boxes[i].boundsWith(_boxes[j]);
                _boxes.erase(_boxes.begin() + static_cast<long>(j));
                merged = true;
                break;
            }
        }
        if (merged || _boxes.size() <= kMostBoxes) continue;
        // Too many passes.
        mergeCheapestPair();
        merged = true;
    }
}

// Needs at least two boxes, as both callers ensure. bestI is below bestJ, so erasing the second
// leaves the first in place.
void FrameDamage::mergeCheapestPair() {
    size_t bestI = 0;
    size_t bestJ = 1;
    long bestWaste = std::numeric_limits<long>::max();
    for (size_t i = 0; i < _boxes.size(); ++i) {
        for (size_t j = i + 1; j < _boxes.size(); ++j) {
            const long waste = mergeWaste(_boxes[i], _boxes[j]);
            if (waste < bestWaste) {
                bestWaste = waste;
                bestI = i;
                bestJ = j;
            }
        }
    }
    _boxes[bestI] = _boxes[bestI].boundsWith(_boxes[bestJ]);
    _boxes.erase(_boxes.begin() + static_cast<long>(bestJ));
}

int FrameDamage::callsOfPasses() const {
    // After finish has swapped the lists, `_last` is the frame just listed; compare runs before
    // the swap and passes `_current`.
    return callsOfPasses(_last);
}

int FrameDamage::callsOfPasses(const std::vector<Entry>& list) const {
    int calls = 0;
    for (const PixelBox& box : _boxes) {
        bool batchOpen = false;
        uint64_t material = 0;
        for (const Entry& entry : list) {
            if (entry.state) {
                batchOpen = false;
                continue;
            }
            // A drawing outside the box does not break a batch. Materials 1, 2, 1 take three calls
            // if all touch the box, but one if the middle drawing misses it.
            if (entry.pixels.intersection(box).empty()) continue;
            if (!batchOpen || entry.material != material) ++calls;
            batchOpen = true;
            material = entry.material;
        }
    }
    return calls;
}

}  // namespace engine
