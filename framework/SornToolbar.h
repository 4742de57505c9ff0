#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/QelLayer.h"

class QelButton;

// A layer of buttons with one shared click handler, the music switch and the device's back
// and menu keys. Without buttons and with a back handler it is a plain back key.
class SornToolbar : public QelLayer {
public:
    using ClickHandler = std::function<void(engine::Node*, QelTouchEvent*)>;
    using BackHandler = std::function<void()>;

    static constexpr int kTagPopupMain = 3101;
    static constexpr int kTagMusic = 3102;
    static constexpr int kTagClose = 3103;
    static constexpr int kTagSnapshotClose = 3104;
    static constexpr int kTagHome = 3105;
    // Presses closer together than this count once, across every toolbar.
    static constexpr int64_t kKeyRepeatMilliseconds = 800;
    // The bridge action the menu key sends.
    static constexpr int kMenuKeyAction = 16;

    static bool s_backKeyEnabled;
    static int64_t s_keyBackClickedTime;
    static int64_t s_keyMenuClickedTime;

    static SornToolbar* create(ClickHandler clickHandler);
    static SornToolbar* createBackKey(BackHandler backHandler);
    static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }

    virtual void onMenuButtonClick(engine::Node* node, QelTouchEvent* event);
    virtual bool init(ClickHandler clickHandler);

    QelButton* addButton(const std::string& file, float x, float y, int tag, float scale,
                         const char* selectedSuffixA, const char* selectedSuffixB, int zOrder,
                         int touchPriority);
    QelButton* getButtonByTag(int tag);

    void setMusicButtonFile(const std::string& on, const std::string& off);
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    void setInvisibleBackKey(bool flag) { _invisibleBackKey = flag; }
    bool isInvisibleBackKey() const { return _invisibleBackKey; }
    void setOnBackKey(BackHandler handler) { _backHandler = std::move(handler); }

    void onEnter() override;

protected:
    SornToolbar() = default;

private:
    void onKeyReleased(int keyCode);
    void onBackKey();
    void onMenuKey();
    QelButton* backKeyTarget();

    ClickHandler _clickHandler;
    BackHandler _backHandler;
    bool _invisibleBackKey = false;
    std::string _musicOnFile;
    std::string _musicOffFile;
};
