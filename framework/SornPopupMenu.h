/*
 * Keeps a scene menu's buttons as lists of integer tags, with a row and a column list for the
 * sliding buttons and another two for the fixed ones, on top of the toolbar's own button and key
 * handling. The public add methods have a private counterpart that takes the direction and the
 * fixed flag as arguments. Opening and closing share the _opened flag, the spacing and the
 * auto-close setting, and the list helpers take a Direction so that row and column need no
 * separate set.
 */
#pragma once

#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "framework/SornToolbar.h"

// The menu at the top of every scene: a main button that slides a row and a column of
// buttons out of itself and back in. Fixed buttons stay out beside it when it is closed.
class SornPopupMenu : public SornToolbar {
public:
    // Tags the slide actions, so a new slide replaces one under way.
    static constexpr int kTagSlide = 9681;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr const char* kOpenedSuffix = "opened";
    static constexpr float kRemoveDelay = 0.5f;

    // Hides the toolbar's static create, so a call through this class name yields a menu and not a
    // plain toolbar.
    static SornPopupMenu* create(ClickHandler clickHandler);

    // The toolbar's addButton wires clicks to this virtual method, and its back key calls it with
    // a null event, so the override has to cope with event being null.
    void onMenuButtonClick(engine::Node* node, QelTouchEvent* event) override;
    bool init(ClickHandler clickHandler) override;

    QelButton* setMainButton(const std::string& file, float x, float y, int tag, float scale,
                             const char* selectedSuffixA, const char* selectedSuffixB, int zOrder,
                             int touchPriority);
    QelButton* addHorizontalButton(const std::string& file, int tag, float scale,
                                   const char* selectedSuffixA, const char* selectedSuffixB,
                                   int touchPriority);
    QelButton* addVerticalButton(const std::string& file, int tag, float scale,
                                 const char* selectedSuffixA, const char* selectedSuffixB,
                                 int touchPriority);
    QelButton* addFixedHorizontalButton(const std::string& file, int tag, float scale,
                                        const char* selectedSuffixA, const char* selectedSuffixB,
                                        int touchPriority);
    QelButton* addFixedVerticalButton(const std::string& file, int tag, float scale,
                                      const char* selectedSuffixA, const char* selectedSuffixB,
                                      int touchPriority);
    // Just another name for addFixedVerticalButton: the button gets no slot or getter of its own
    // and is told apart by its tag.
    QelButton* setVerticalMoreGameButton(const std::string& file, int tag, float scale,
                                         const char* selectedSuffixA, const char* selectedSuffixB,
                                         int touchPriority) {
        return addFixedVerticalButton(file, tag, scale, selectedSuffixA, selectedSuffixB,
                                      touchPriority);
    }

    void openMenu(bool notify);
    void closeMenu(bool notify, bool instant);
    void toggleMenu(bool notify);

    void setMainButtonTag(int tag);
    void setHorizontalButtonTags(const std::vector<int>& tags);
    void setVerticalButtonTags(const std::vector<int>& tags);
    void removeItem(int tag);

    bool isOpened() const { return _opened; }
    int getButtonSpace() const { return _buttonSpace; }
    // Stores the number and moves nothing, so buttons already placed stay where they are at this
    // call.
    void setButtonSpace(int space) { _buttonSpace = space; }
    void setAutoCloseMenu(bool autoClose) { _autoClose = autoClose; }
    bool isAutoCloseMenu() const { return _autoClose; }
    // Counts the sliding row alone; tags in _fixedHorizontalTags are left out.
    int getHorizontalButtonCount() const { return static_cast<int>(_horizontalTags.size()); }
    int getVerticalButtonCount() const { return static_cast<int>(_verticalTags.size()); }
    void refreshMainItem();

    void onEnter() override;

protected:
    SornPopupMenu() = default;

private:
    enum class Direction { Row, Column };

    QelButton* addListButton(Direction direction, bool fixed, const std::string& file, int tag,
                             float scale, const char* selectedSuffixA, const char* selectedSuffixB,
                             int touchPriority);
    void doOpenMenu();
    void doCloseMenu(bool animated);
    void openList(Direction direction);
    void closeList(Direction direction, bool animated);
    engine::Vec2 stepFor(Direction direction) const;
    std::vector<int>& tagsOf(Direction direction);
    std::vector<int>& fixedTagsOf(Direction direction);
    void notifyMain();
    bool isSliding();

    int _mainButtonTag = kTagPopupMain;
    engine::Size _mainButtonSize;
    // Tags and not pointers stand for the buttons. The toolbar looks a button up among its
    // children by tag, so two buttons must not share one.
    std::vector<int> _horizontalTags;
    std::vector<int> _verticalTags;
    std::vector<int> _fixedHorizontalTags;
    std::vector<int> _fixedVerticalTags;
    bool _opened = false;
    int _buttonSpace = 10;
    bool _autoClose = false;
};
