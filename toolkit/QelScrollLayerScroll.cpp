// QelScrollLayer: following the finger, settling after a lift, and pages.
#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelTrackBar.h"

namespace {

// A lift further than this along the axis turns a page.
constexpr float kPageTurnOffset = 100.0f;
// A flick is shorter than this (ms) and longer than kFlickOffset.
constexpr int64_t kFlickMaxDuration = 300;
constexpr float kFlickOffset = 30.0f;
// The flick's travel is multiplied by this many ms divided by its duration (whole numbers).
constexpr int64_t kFlickInertia = 200;
// How far past an end a flick carries the list before it turns back, unless _limitScroll is set.
constexpr float kOvershoot = 50.0f;
// How stiff the elastic ends are: the list follows at 50 / (distance out + 50).
constexpr float kElastic = 50.0f;
// Used for page turns, for the glide of a flick and for the way back after an overshoot.
constexpr float kPageSeconds = 0.3f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kOvershootSeconds = 0.1f;

}  // namespace

// --- touch ----------------------------------------------------------------------------------

bool QelScrollLayer::containsTouchLocation(engine::Touch* touch) {
    // Without a touch rectangle of its own, the layer leaves the decision to the base class.
    if (_touchRect.size.width <= 0.0f || _touchRect.size.height <= 0.0f) {
        return QelLayer::containsTouchLocation(touch);
    }
    // The rectangle is given in the parent's space, so it stays in place while the layer itself
    // scrolls.
    const engine::Node* parent = getParent();
    const engine::Vec2 point =
        parent != nullptr ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return _touchRect.containsPoint(point);
}

// A touch catches a list that is still settling: the motion stops where it is, and the finger's
// place on the axis is kept as the start for doEventWillMoveTo.
bool QelScrollLayer::doEventTouchAble(engine::Node* node, QelTouchEvent* event) {
    stopActionByTag(kScrollActionTag);
    _lastTouchAxis = isHScrollbox() ? event->x : event->y;
    return QelLayer::doEventTouchAble(node, event);
}

// Replaces the position the base class is about to move to when the list is already beyond an end,
// so that it follows the finger more and more slowly. Inside the range the event passes through
// unchanged.
bool QelScrollLayer::doEventWillMoveTo(engine::Node* node, QelTouchEvent* event) {
    const engine::Node* parent = getParent();
    const engine::Vec2 finger = parent != nullptr
                                    ? parent->convertToNodeSpace(event->touch->getLocation())
                                    : event->touch->getLocation();
    const float step = axisOf(finger) - _lastTouchAxis;
    // Updated on every move, also inside the range, so that the first step beyond an end counts
    // only the latest movement and not the whole drag.
    _lastTouchAxis = axisOf(finger);
    if (!_limitScroll) {
        const float position = axisOf(getPosition());
        const float low = getMinPosition();
        const float high = getMaxPosition();
        const bool out = position < low || position > high;
        if (out) {
            const float bound = position < low ? low : high;
            // With the list 50 beyond its end, a step of 10 moves it 10 * 50 / (50 + 50) = 5; at
            // 150 beyond, only 2.5.
            const float followed =
                position + step * kElastic / (std::fabs(position - bound) + kElastic);
            (isHScrollbox() ? event->x : event->y) = followed;
        }
    }
    return QelLayer::doEventWillMoveTo(node, event);
}

void QelScrollLayer::doEventMoveEnded(engine::Node* node, QelTouchEvent* event) {
    QelLayer::doEventMoveEnded(node, event);
    // A lift while the layer is disabled or paused must not start a settling motion.
    if (!isEnabled() || _scrollPaused) return;
    updateScrollPosition(isHScrollbox() ? event->worldOffsetX : event->worldOffsetY,
                         event->duration);
}

// --- settling -------------------------------------------------------------------------------

engine::ActionInterval* QelScrollLayer::moveAlongAxis(float duration, float target) const {
    // The target keeps the layer's present position on the other axis, read when the action is
    // created and not when it starts.
    return engine::MoveTo::create(duration, withAxis(getPosition(), target));
}

// Settling motions share one tag, so a new one replaces the one still running and a touch can stop
// it. The stop is reported at the end of the sequence, so a motion that is cut short reports
// nothing.
void QelScrollLayer::runScrollAction(engine::FiniteTimeAction* move) {
    stopActionByTag(kScrollActionTag);
    auto* action = engine::Sequence::create(
        move, engine::CallFunc::create([this] { doEventScrollStoped(this); }));
    action->setTag(kScrollActionTag);
    runAction(action);
}

void QelScrollLayer::updateScrollPosition(float offset, int64_t duration) {
    // With this switched off, the list stays where the finger left it, paged or not.
    if (!_pageScrollAni) return;
    if (_paged) {
        settlePaged(offset);
    } else {
        settleFree(offset, duration);
    }
}

void QelScrollLayer::settlePaged(float offset) {
    // Later pages lie to the left of a row and below the top of a column.
    const bool forward = isHScrollbox() ? offset < -kPageTurnOffset : offset > kPageTurnOffset;
    // In a row, a drag of -120 turns forward and one of 120 turns back; a column has the signs the
    // other way round. A drag of 80 turns nothing and slides back to the current page.
    const bool backward = isHScrollbox() ? offset > kPageTurnOffset : offset < -kPageTurnOffset;
    if (forward) {
        showNextPage();
    } else if (backward) {
        showPrevPage();
    } else {
        showCurrPage(true);
    }
}

float QelScrollLayer::screenLength() const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return isHScrollbox() ? window.width : window.height;
}

// Three cases: a flick glides on and may overshoot an end, a slow lift beyond an end returns to
// it, and any other lift stops where it is. In each case the variable final holds the place where
// the list comes to rest.
void QelScrollLayer::settleFree(float offset, int64_t duration) {
    const float low = getMinPosition();
    const float high = getMaxPosition();
    const float position = axisOf(getPosition());
    float final = position;
    // The test for a duration above zero also guards the division below.
    const bool flick =
        duration > 0 && duration < kFlickMaxDuration && std::fabs(offset) > kFlickOffset;
    if (flick) {
        const float reach = screenLength();
        // The division is in whole numbers: a flick of 60 in 80 ms goes 200 / 80 = 2 times its
        // offset, 120 further, while one of 250 ms gets 0 and stays in place. The result is held
        // to one screen length beyond either end.
        const float target =
            std::clamp(position + offset * static_cast<float>(kFlickInertia / duration),
                       low - reach, high + reach);
        if (target < low || target > high) {
            // The list comes to rest on the end it passed, however far the target lay beyond it.
            final = target < low ? low : high;
            const float overshoot = target < low ? low - kOvershoot : high + kOvershoot;
            // A limited list may not leave its range, so an empty delay takes the place of the way
            // out and the sequence keeps its two parts.
            engine::FiniteTimeAction* out =
                _limitScroll
                    ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0.0f))
                    : engine::EaseSineIn::create(moveAlongAxis(kOvershootSeconds, overshoot));
            // The way back starts where the overshoot ends.
            auto* back = engine::EaseSineOut::create(
                engine::MoveTo::create(kPageSeconds, withAxis(getPosition(), final)));
            runScrollAction(engine::Sequence::create(out, back));
        } else {
            final = target;
            runScrollAction(engine::EaseSineOut::create(moveAlongAxis(kPageSeconds, target)));
        }
    } else if (position < low || position > high) {
        final = position < low ? low : high;
        runScrollAction(engine::EaseSineOut::create(moveAlongAxis(kBounceSeconds, final)));
    } else {
        // Nothing has to move, but listeners are still told that scrolling has ended.
        stopActionByTag(kScrollActionTag);
        doEventScrollStoped(this);
    }
    // The resting place is used, not the present position, so the pages there begin to load while
    // the list is still moving.
    if (_lazyLoad) lazyLoadPage(getPageFromPosition(final), true);
}

// Reached at the end of a settling motion, and directly when the list stops or jumps without one.
void QelScrollLayer::doEventScrollStoped(engine::Node* node) {
    if (_onScrollStoped) _onScrollStoped(this);
}

// --- pages ----------------------------------------------------------------------------------

float QelScrollLayer::getPageFromPosition(float position) const {
    const float window = windowLength();
    // A window without length has no pages, and dividing by it must be avoided.
    if (window <= 0.0f) return 0.0f;
    // The result may lie between pages: in a row starting at 0 with a window of 300, position -450
    // is page 1.5.
    const float page = isHScrollbox() ? (_firstPagePosition.x - position) / window
                                      : (position - _firstPagePosition.y) / window;
    // Only the upper end is capped. A list pulled beyond its start gives a negative page, which
    // lazyLoadPage raises to 0.
    return std::min(page, std::max(_pageCount - 1.0f, 0.0f));
}

// A paged list answers the page last shown, even while it is still sliding there; a free list
// works it out from its position and may answer a fraction.
float QelScrollLayer::getCurrentPage() const {
    return _paged ? _currentPage : getPageFromPosition(axisOf(getPosition()));
}

// An empty list answers 0, the value getPageItems starts from.
int QelScrollLayer::getCurrentPageFirstItem() {
    int first = 0;
    int last = 0;
    float offset = 0.0f;
    getPageItems(getCurrentPage(), &first, &last, &offset);
    return first;
}

// Walks the items once, adding up their scaled lengths, to find the first and last item of a page
// and the distance from the list's start to the first. If no item matches, the starting values
// stand: the first item, the last item and no distance.
void QelScrollLayer::getPageItems(float page, int* first, int* last, float* offset) {
    *first = 0;
    *last = getItemCount() - 1;
    *offset = 0.0f;
    const float window = windowLength();
    const float scale = axisScale();
    // One unit short of the page's end, so that sums slightly too small through rounding still
    // close the page. With a window of 300 and items of 100 without spacing, page 0 ends at 299
    // and the third item, reaching 300, is its last.
    const float end = window * (page + 1.0f) - 1.0f;
    float withSpacing = 0.0f;
    float withoutSpacing = 0.0f;
    bool firstFound = false;
    for (int i = 0; i < getItemCount(); ++i) {
        const float length = itemLength(_items[i].get()) * scale;
        const float slot = (itemLength(_items[i].get()) + _spacing) * scale;
        withSpacing += slot;
        withoutSpacing += length;
        // An item opens the page when more than half of it lies beyond the page's start. With the
        // start at 300, an item of 100 ending at 340 has only 40 there, so the next one opens the
        // page.
        if (!firstFound && withoutSpacing - window * page > length * 0.5f) {
            firstFound = true;
            *first = i;
            // From the list's start only: the first page's position is added by the caller.
            *offset = withSpacing - slot;
        }
        if (end <= withSpacing) {
            *last = i;
            return;
        }
    }
}

// The one place where the page changes; the other show methods only choose its arguments. It
// settles the page number, loads, moves the list and then reports a change.
void QelScrollLayer::showPage(float page, bool load, bool animate) {
    const float lastPage = std::max(_pageCount - 1.0f, 0.0f);
    // With page animation a number beyond the ends stays at that end; without it the pages wrap
    // round. Of 4 pages, -1 becomes 0 in the first case and 3 in the second.
    if (page < 0.0f) page = _pageScrollAni ? 0.0f : lastPage;
    if (page >= _pageCount) page = _pageScrollAni ? lastPage : 0.0f;
    _currentPage = page;
    int first = 0;
    int last = 0;
    float offset = 0.0f;
    getPageItems(page, &first, &last, &offset);
    const float target =
        isHScrollbox() ? _firstPagePosition.x - offset : _firstPagePosition.y + offset;
    // Called before the move, so that the items of the page are visible when it comes into view.
    if (_lazyLoad) lazyLoadPage(page, load);
    if (_pageScrollAni && animate) {
        runScrollAction(engine::EaseSineOut::create(moveAlongAxis(kPageSeconds, target)));
    } else {
        stopActionByTag(kScrollActionTag);
        setPosition(withAxis(getPosition(), target));
        doEventScrollStoped(this);
    }
    const float previous = _previousPage;
    // Recorded before the report, which may itself show another page.
    _previousPage = page;
    _firstPageLoaded = true;
    // Showing the same page again still moves the list into place, but neither the track bar nor
    // the listener hears of it.
    if (page == previous) return;
    if (_pageChangedTrackbar) _pageChangedTrackbar->setSelectIndex(static_cast<int>(page));
    if (_onPageChange) _onPageChange(this, static_cast<int>(page), static_cast<int>(previous));
}

// Brings the list back to the page it is on, for instance after a drag too short to turn it.
void QelScrollLayer::showCurrPage(bool animate) {
    showPage(_currentPage, true, animate);
}

// May ask for a page past the last one; showPage decides whether to stay or to wrap.
void QelScrollLayer::showNextPage() {
    showPage(_currentPage + 1.0f, true, true);
}

void QelScrollLayer::showPrevPage() {
    showPage(_currentPage - 1.0f, true, true);
}

// Any earlier showPage counts as the first, so a page already chosen is not moved again.
void QelScrollLayer::loadFirstPageOnce(bool load, bool animate) {
    if (!_firstPageLoaded) showPage(_currentPage, load, animate);
}

void QelScrollLayer::showLast(bool load, bool animate) {
    showPage(std::max(_pageCount - 1.0f, 0.0f), load, animate);
}

void QelScrollLayer::showPageAndHideOther(float page) {
    // Moves without animation, since the items hidden below would otherwise vanish during the
    // slide.
    showPage(page, _lazyLoad, false);
    int first = 0;
    int last = 0;
    float offset = 0.0f;
    // Asks for _currentPage and not for the argument, because showPage may have corrected a number
    // beyond the ends.
    getPageItems(_currentPage, &first, &last, &offset);
    for (int i = 0; i < getItemCount(); ++i) {
        // Also hides the neighbouring pages that lazyLoadPage has just shown.
        if (i < first || i > last) _items[i]->getContentNode()->setVisible(false);
    }
}

// Loads and shows the items of the given page and of the pages on either side, and hides the rest
// without unloading them.
void QelScrollLayer::lazyLoadPage(float page, bool async) {
    if (_items.empty()) return;
    // A page between two counts as the earlier one: of 5 pages, 2.6 becomes 2, and pages 1 to 3
    // are loaded.
    const float whole = std::floor(std::max(page, 0.0f));
    const float lower = whole > 0.0f ? whole - 1.0f : whole;
    const float higher = whole < _pageCount - 1.0f ? whole + 1.0f : whole;
    int first = 0;
    int last = 0;
    int unusedFirst = 0;
    float offset = 0.0f;
    getPageItems(lower, &first, &last, &offset);
    // Takes only the last item from the higher page; the first one found for the lower page has to
    // stay.
    getPageItems(higher, &unusedFirst, &last, &offset);
    for (int i = 0; i < getItemCount(); ++i) {
        engine::Node* node = _items[i]->getContentNode();
        if (i >= first && i <= last) {
            _items[i]->getContentBase()->loadSpriteTexture(async);
            node->setVisible(true);
        } else {
            node->setVisible(false);
        }
    }
}

float QelScrollLayer::getItemScrollPosition(int index) {
    float sum = 0.0f;
    // The item at the index is counted as well, so index 0 already adds one length and one
    // spacing. An index past the end adds up the whole list.
    for (int i = 0; i <= index && i < getItemCount(); ++i) {
        sum += itemLength(_items[i].get()) + _spacing;
    }
    // Rows answer the negated distance, never beyond the far end.
    return -std::max(sum * axisScale(), getMinPosition());
}
