#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelScrollItem.h"
#include "toolkit/QelTrackBar.h"

namespace engine {
class ActionInterval;
class FiniteTimeAction;
}  // namespace engine

// A row (or, in QelVScrollLayer, a column) of items dragged, flicked or paged through a
// window. The layer itself is what the finger drags, along one axis; its items are its
// children and a clip in the parent's space keeps only the window visible. Pulled past
// either end it follows ever more slowly; on lift it settles on whole pages (paged) or
// glides on and bounces back at the ends (free).
//
// Items keep their own touch handling (they are asked first and do not swallow), so a scene
// can let an item be clicked or dragged out while drags along the list scroll it.
class QelScrollLayer : public QelLayer {
public:
    using ItemClickCallback = std::function<void(engine::Node*, QelTouchEvent*)>;
    using PageChangeCallback = std::function<void(engine::Node*, int newPage, int oldPage)>;
    using ScrollStoppedCallback = std::function<void(QelScrollLayer*)>;
    using LayerCallback = std::function<void(QelScrollLayer*)>;
    using Items = std::vector<engine::RefPtr<QelScrollItem>>;

    // The tag of the scroll and page animations of the layer.
    static constexpr int kScrollActionTag = 3101;
    // The tag of an item's slide into its slot after an insert or removal.
    static constexpr int kItemSlideActionTag = 3102;
    // A document layer's background child, kept still by lockLayerJsonBackground.
    static constexpr int kDocumentBackgroundTag = 32020;
    // Names the one-shot timers of inserts and removals.
    static int s_scheduleNo;

    static QelScrollLayer* create();
    bool init() override;
    ~QelScrollLayer() override;

    // --- set-up ------------------------------------------------------------------------
    // Lays the items out along the axis from the window's start (plus `margin`). Without a
    // touch rectangle the window takes touches. effectOpacity 255 with white turns the
    // items' press effects off.
    bool initWithItems(const Items& items, const engine::Rect& scrollRect,
                       std::optional<engine::Rect> touchRect, bool lazyLoad, uint8_t effectOpacity,
                       const engine::Color3B& effectColor, bool clickAble, bool itemTouchRects,
                       bool clip, float spacing, float margin);
    // The layer's toolkit children become the items, in order along the axis; the window is
    // the layer's bounding box.
    bool initWithSubNodes(bool clip);

    void setScrollRect(const engine::Rect& rect);
    void resetScrollRectWithBoundingBox();
    const engine::Rect& getScrollRect() const { return _scrollRect; }
    const engine::Rect& getTouchRect() const { return _touchRect; }
    const engine::Vec2& getFirstPagePosition() const { return _firstPagePosition; }
    void setFirstPagePosition(const engine::Vec2& position) { _firstPagePosition = position; }
    float getItemSpacing() const { return _spacing; }
    void setScrollContentLength(float length);
    float getContentWidth() const { return _contentWidth; }
    float getContentHeight() const { return _contentHeight; }
    void setScrollFirstLastSpace(float first, float last);
    // Content length from the items; the page count stays.
    void refreshScrollContent();
    // Hard drag limits [min - beforeMin, max + afterMax] instead of elastic ends.
    void setLimitScroll(bool on, float afterMax, float beforeMin);
    void setBackground(engine::Node* node, float x, float y);
    // Keeps a document background centred in the window while the list moves.
    void lockLayerJsonBackground();
    // Shows the page count and current page; visible with more than one page.
    void setPageChangedTrackbar(QelTrackBar* bar);
    QelTrackBar* getPageChangedTrackbar() const { return _pageChangedTrackbar.get(); }

    void setOnItemClick(ItemClickCallback callback) { _onItemClick = std::move(callback); }
    void setOnPageChange(PageChangeCallback callback) { _onPageChange = std::move(callback); }
    void setOnScrollStoped(ScrollStoppedCallback callback) {
        _onScrollStoped = std::move(callback);
    }

    void setPaged(bool paged) { _paged = paged; }
    bool isPaged() const { return _paged; }
    void setSelectOnClick(bool on) { _selectOnClick = on; }
    bool getIsPageScrollAni() const { return _pageScrollAni; }
    // Off: the list cannot be dragged, and paging by code wraps around.
    void setIsPageScrollAni(bool on);
    bool isLazyLoad() const { return _lazyLoad; }
    bool isBuiltFromSubNodes() const { return _builtFromSubNodes; }
    void setFirstPageLoaded(bool loaded) { _firstPageLoaded = loaded; }
    void setSpriteItemSelectedSuffix(const std::string& suffix, const std::string& replacement);
    // Items wholly outside the window are left out of the drawing (their own visibility is
    // untouched), so a row of pages or a long list costs what the window shows.
    void setDrawsOnlyItemsInWindow(bool on) { _drawsOnlyItemsInWindow = on; }
    bool drawsOnlyItemsInWindow() const { return _drawsOnlyItemsInWindow; }
    // Whether any part of item `index` lies inside the window.
    bool isItemInWindow(int index) const;

    // --- pages ---------------------------------------------------------------------------
    void showPage(float page, bool load, bool animate);
    void showCurrPage(bool animate);
    void showNextPage();
    void showPrevPage();
    void loadFirstPageOnce(bool load, bool animate);
    void showPageAndHideOther(float page);
    void showLast(bool load, bool animate);
    float getPageCount() const { return _pageCount; }
    // Paged: the page shown; free: the page at the layer's position (a fraction).
    float getCurrentPage() const;
    float getPreviousPage() const { return _previousPage; }
    float getPageFromPosition(float position) const;
    int getCurrentPageFirstItem();
    engine::Vec2 getLastPagePosition() const;
    float getMinPosition() const;
    float getMaxPosition() const;
    // Settles after a lift `offset` along the axis `duration` ms after touch-down.
    void updateScrollPosition(float offset, int64_t duration);
    void lazyLoadPage(float page, bool async);

    // --- items ---------------------------------------------------------------------------
    const Items& getItems() const { return _items; }
    // Null (with a log line) for an invalid index.
    QelScrollItem* getItem(int index) const;
    QelScrollItem* getItem(engine::Node* node) const;
    int getItemCount() const { return static_cast<int>(_items.size()); }
    int getItemIndex(engine::Node* node) const;
    void setSelectedItem(int index);
    int getSelectedItem() const { return _selectedItem; }
    int getPreSelectedItem() const { return _preSelectedItem; }
    // The following items slide aside after `delay` for `duration`; then the item is put
    // into its slot (moved into the layer when elsewhere) and `done` runs.
    void insertItem(int index, QelScrollItem* item, float duration, LayerCallback done,
                    float delay);
    void addItem(QelScrollItem* item, float duration, LayerCallback done, float delay);
    // The following items slide back over `duration`; then `done` runs. Invalid: nothing.
    void removeItem(int index, float duration, bool removeNode, LayerCallback done);
    void removeItem(QelScrollItem* item, float duration, bool removeNode, LayerCallback done);
    void removeItem(engine::Node* node, float duration, bool removeNode, LayerCallback done);

    // Freezes the list (no drag, no new touch) while an item travels out of it.
    void pauseScroll();
    // Lets it scroll again 0.1 s later.
    void resumeScroll();
    bool isScrollPaused() const { return _scrollPaused; }

    // --- reactions -----------------------------------------------------------------------
    bool doEventTouchAble(engine::Node* node, QelTouchEvent* event) override;
    bool doEventWillMoveTo(engine::Node* node, QelTouchEvent* event) override;
    void doEventMoveEnded(engine::Node* node, QelTouchEvent* event) override;
    // Items of `page`: the first and last index and the first item's distance from the
    // list's start along the axis.
    virtual void getPageItems(float page, int* first, int* last, float* offset);
    virtual void doEventScrollStoped(engine::Node* node);
    virtual bool isHScrollbox() const { return true; }
    virtual float getItemScrollPosition(int index);
    // Inside the touch rectangle, in the parent's space.
    bool containsTouchLocation(engine::Touch* touch) override;

    void onEnter() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;

protected:
    QelScrollLayer();

    // A new list of the subclass laid out by initWithItems(args...); null when either fails.
    template <typename List, typename... Args>
    static List* createLaidOut(Args&&... args) {
        List* list = List::create();
        if (list == nullptr || !list->initWithItems(std::forward<Args>(args)...)) return nullptr;
        return list;
    }

    // Along the scroll axis.
    float axisOf(const engine::Vec2& point) const { return isHScrollbox() ? point.x : point.y; }
    engine::Vec2 withAxis(engine::Vec2 point, float value) const;
    float itemLength(const QelScrollItem* item) const;
    float axisScale() const;
    float windowLength() const;

private:
    // What initWithItems gives each item; lists of sub-nodes leave their items' looks alone.
    struct ItemSetup {
        bool fromItems = false;
        bool clickAble = false;
        uint8_t effectOpacity = 255;
        engine::Color3B effectColor = engine::Color3B::WHITE;
        bool itemTouchRects = false;
    };

    void resetSelection();
    void updatePageCount();
    void prepareItem(QelScrollItem* item);
    // An item leaving the list stops reporting clicks to it.
    void releaseItem(QelScrollItem* item);
    void onItemClick(engine::Node* node, QelTouchEvent* event);
    // Where item `index` sits along the axis in the layout (layer space).
    float slotPosition(int index) const;
    void slideItemsToSlots(int from, float delay, float duration);
    void runScrollAction(engine::FiniteTimeAction* move);
    engine::ActionInterval* moveAlongAxis(float duration, float target) const;
    void settlePaged(float offset);
    void settleFree(float offset, int64_t duration);
    // The screen along the axis: how far a flick may carry the list past an end.
    float screenLength() const;
    void retagFrom(int index);
    void finishInsert(engine::RefPtr<QelScrollItem> item, LayerCallback done);
    void placeDocumentBackground();

    Items _items;
    engine::Rect _scrollRect;
    engine::Rect _touchRect;
    engine::Vec2 _firstPagePosition;
    float _contentWidth = 0.0f;
    float _contentHeight = 0.0f;
    float _spacing = 0.0f;
    float _margin = 0.0f;
    float _firstSpace = 0.0f;
    float _lastSpace = 0.0f;
    float _pageCount = 0.0f;
    float _currentPage = 0.0f;
    float _previousPage = 0.0f;
    int _selectedItem = -1;
    int _preSelectedItem = -2;
    bool _pageScrollAni = true;
    bool _paged = false;
    bool _lazyLoad = false;
    bool _selectOnClick = false;
    bool _scrollPaused = false;
    bool _limitScroll = false;
    bool _builtFromSubNodes = false;
    bool _firstPageLoaded = false;
    bool _drawsOnlyItemsInWindow = false;
    // Items hidden for the current visit only; sized with the items, so a steady frame
    // allocates nothing.
    std::vector<engine::Node*> _hiddenForVisit;
    std::optional<std::pair<std::string, std::string>> _itemSelectedSuffix;
    ItemSetup _itemSetup;
    engine::RefPtr<QelTrackBar> _pageChangedTrackbar;
    engine::Node* _background = nullptr;
    // The finger's last point along the axis in the parent's space, for the elastic ends.
    float _lastTouchAxis = 0.0f;

    ItemClickCallback _onItemClick;
    PageChangeCallback _onPageChange;
    ScrollStoppedCallback _onScrollStoped;
};
