/*
 * Declares the makeup scene together with the state that its gestures, thumbnail lists, hints and
 * undo share. The scene owns its tools in one vector, and the other tool pointers only borrow from
 * it. A thumbnail click ends in one of the doChange methods, which stores the choice, pushes a
 * step that can reverse it and restarts the idle hint. Brush and sticker choices stay in members
 * of the scene, while eyes, eyelash style, hair and dye are written to globals.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/PBase.h"
#include "game/makeover/InterfaceSnapshot.h"
#include "game/makeover/MakeupTool.h"
#include "game/makeover/MakeupUndoHistory.h"
#include "toolkit/QelStillPicture.h"

class FaceModel;
class QelButton;
class QelHScrollLayer;
class QelSprite;
class QelTrackBar;
class QelVScrollLayer;
namespace engine {
class Touch;
}

// The values double as indexes: kThumbLists is read at [type], so its rows must keep this order,
// and s_isThumbFirstRun has ThumbNone = 9 slots. ThumbNone is thus both the count and the "no
// list" value, and a new list has to go before it.
enum ScrollThumbType {
    ThumbEye = 0,
    ThumbEyebrow = 1,
    ThumbEyeLiner = 2,
    ThumbEyeShadow = 3,
    ThumbMascara = 4,
    ThumbMascaraStyle = 5,
    ThumbPaste = 6,
    ThumbHair = 7,
    ThumbHairDye = 8,
    ThumbNone = 9,
};

// The makeup scene: the heroine's face above, a paged menu of tools below, thumbnails at the
// side. A tool dragged onto the face paints its own layer of the face model; boxes hand out
// their brush; eye, eyelash, hair and dye pictures are chosen from the thumbnails. The look
// is kept in the look globals for the scenes that follow.
class P004 : public PBase {
public:
    static constexpr const char* kDocument = "game/json/02_makeup.json";
    // Page indexes run from 0 to 10, and the hint tables in startTipAction name a target for each
    // of them.
    static constexpr int kPageCount = 11;
    // Marks the repeating hint, so stopping it leaves the node's other actions running.
    static constexpr int kTipActionTag = 100;
    // Finding an action with this tag on the sticker is also the test for whether it already
    // pulses.
    static constexpr int kPastePulseTag = 12;
    static constexpr int kTagUndo = 140;
    static constexpr const char* kUndoName = "undo";

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    static bool s_isFirstRun;
    // Static, so a list's first showing is remembered beyond one scene instance.
    // refreshScrollThumb clears an entry when it uses it. ThumbNone lies past the end and must not
    // be used as an index.
    static std::array<bool, ThumbNone> s_isThumbFirstRun;

    GameNumber getGameNumber() const override { return GameMakeup; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void resetGame() override;
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;
    void onRestoreBaseNodeComplete(engine::Node* node) override;

    // --- what tests and later code look at -------------------------------------------------
    FaceModel* getFaceModel() const { return _face; }
    QelHScrollLayer* getMenu() const { return _menu; }
    QelStillPicture* getMenuPicture() const { return _menuPicture; }
    QelLayerJson* getPage(int index) const;
    QelSprite* getScrollItemByKey(int pageIndex, const std::string& name) const;
    MakeupTool* getTool(engine::Node* node) const;
    // Null for ThumbNone and for a type that got no thumbnails, so callers have to check.
    QelVScrollLayer* getThumbList(ScrollThumbType type) const;
    ScrollThumbType getShownThumb() const { return _shownThumb; }
    bool isScrollThumbVisible() const;
    MakeupTool* getCurrentTool() const { return _currentTool; }
    // The brush matters for ThumbMascara alone and is clamped to 0..3. Eyelash style, hair and dye
    // have no member here and give an empty string. The reference follows later choices, so copy
    // it to keep a value.
    const std::string& getChoice(ScrollThumbType type, int brush = 0) const;
    QelButton* getUndoButton() const { return _undoButton; }
    const MakeupUndoHistory& getUndoHistory() const { return _undo; }
    bool isInterfaceFrozen() const { return _interfaceSnapshot.isTaken(); }
    static engine::Vec2 getSpriteOffsetPos(const std::string& mode);
    static float getToolTurn(const std::string& mode);

    // --- choices ---------------------------------------------------------------------------
    void doChangeEye(const std::string& number);
    // The number is a thumbnail's name, two digits such as "03". With a null tool the choice is
    // still stored, but no brush picture changes.
    void doChangeEyebrow(const std::string& number, MakeupTool* tool);
    void doChangeEyeLiner(const std::string& number, MakeupTool* tool);
    void doChangeEyeShadow(const std::string& number, MakeupTool* tool);
    void doChangeMascara(const std::string& number, MakeupTool* tool);
    // The thumbnail is where the flying copy of the lashes starts; with null the face changes at
    // once.
    void doChangeMascaraStyle(const std::string& number, engine::Node* thumbnail);
    void doChangePaste(const std::string& number, MakeupTool* tool);
    void doChangeHair(const std::string& number);
    // "00" takes the dye off and brings back the plain hairstyle.
    void doChangeHairDye(const std::string& number);
    // Takes back the last stroke or choice of this visit.
    bool undoLast();

    void refreshScrollThumb(ScrollThumbType type, MakeupTool* tool);
    void hideScrollThumb();
    // The delay is added to the fixed wait of 8 seconds in every round of the hint, not just in
    // the first.
    void startTipAction(int pageIndex, int previousPageIndex, float delay);
    // A negative index stops whatever hint is running; another index has an effect only if it is
    // the hinted page.
    void stopTipAction(int pageIndex);

protected:
    P004() = default;
    friend class PBase;

private:
    void initFaceModel();
    void initScrollMenu();
    void drawMenuFromStillPicture(const engine::Rect& window);
    // The tool a finger now holds (or none).
    void holdTool(MakeupTool* tool);
    void initPage(QelLayerJson* page, int index);
    void attachTool(MakeupTool* tool);
    void attachBox(QelSprite* box, MakeupTool* tool);
    MakeupTool* addTool(QelLayerJson* page, int index, const std::string& name,
                        const std::string& box, const std::string& shadow, int brush,
                        const engine::Vec2& fallbackTip, const char* particle);
    void initScrollThumb();
    QelVScrollLayer* buildThumbList(ScrollThumbType type, const std::vector<std::string>& files,
                                    const std::vector<std::string>& names);
    void initDrawLayer();
    void initUndoButton();

    bool onScrollItemTouchAble(MakeupTool* tool, QelTouchEvent* event);
    bool onScrollItemWillMoveTo(MakeupTool* tool, QelTouchEvent* event);
    void onScrollItemTouchEnd(MakeupTool* tool, QelTouchEvent* event, bool fromBox);
    void onScrollItemClick(MakeupTool* tool);
    void onScrollItemDragActionTimer(MakeupTool* tool, engine::Touch* touch);
    bool onDrawLayerTouchAble(QelTouchEvent* event);
    bool onDrawLayerWillMoveTo(QelTouchEvent* event);
    void onDrawLayerTouchEnd(QelTouchEvent* event);
    void onScrollPageChange(int page, int previousPage);
    void onThumbClick(ScrollThumbType type, engine::Node* item);

    void beginStroke(MakeupTool* tool, engine::Touch* touch);
    void moveStroke(MakeupTool* tool, engine::Touch* touch);
    void endStroke(MakeupTool* tool, engine::Touch* touch);
    void placeToolAtFinger(MakeupTool* tool, engine::Touch* touch, float duration);
    void setSpriteBrush(MakeupTool* tool);
    void setSpriteEffect(MakeupTool* tool);
    void resetSpriteEffect(MakeupTool* tool);
    void dealSpriteEvent(MakeupTool* tool);
    void playSpriteSound(MakeupTool* tool);
    void commonCheck(engine::Node* node);
    void normalJumpHideShadow(MakeupTool* tool);
    void showScrollItemShadow(MakeupTool* tool, bool visible);
    void setBoxOpen(MakeupTool* tool, bool open);
    void toggleBox(QelSprite* box, MakeupTool* tool);
    void refreshPrevBox(MakeupTool* tool);
    void closePageBoxes(int page);
    void closeFirstPageBoxesExcept(const std::string& mode);
    void showBox(engine::Node* page, const std::string& stem, bool open);
    void showPasteSticker(bool restart);
    void hidePasteSticker();
    // The choice must be a member that outlives the undo history, because the stored step writes
    // back through this reference.
    void rememberChoice(std::string& choice, const std::string& number, MakeupTool* tool);
    void finishChoice();
    bool isOverInterface(const engine::Vec2& world) const;
    std::vector<engine::RenderTexture*> layersTouchedBy(const MakeupTool* tool) const;

    FaceModel* _face = nullptr;
    QelLayerJson* _girl = nullptr;
    float _girlScale = 1.0f;
    engine::Node* _scrollLayer = nullptr;
    QelHScrollLayer* _menu = nullptr;
    QelTrackBar* _pageDots = nullptr;
    std::vector<QelLayerJson*> _pages;
    // Undo steps and running hints keep raw pointers to these tools, so a tool must not be
    // destroyed while either can still run.
    std::vector<std::unique_ptr<MakeupTool>> _tools;
    std::map<const engine::Node*, MakeupTool*> _toolOfNode;
    engine::Node* _thumbLayer = nullptr;
    std::map<ScrollThumbType, QelVScrollLayer*> _thumbLists;
    ScrollThumbType _shownThumb = ThumbNone;
    // Unlike _shownThumb this survives hiding, which lets a reopened list keep its scroll
    // position.
    ScrollThumbType _lastShownThumb = ThumbNone;
    // The tool that receives the picture clicked in the shown list, and whose box closes when the
    // list goes away. It may be null.
    MakeupTool* _thumbTool = nullptr;
    MakeupTool* _currentTool = nullptr;
    // The tool a finger holds and that finger; one at a time.
    MakeupTool* _heldTool = nullptr;
    int _heldTouchId = -1;
    // The menu drawn from one picture while it stands still; live while a tool is held.
    QelStillPicture* _menuPicture = nullptr;
    bool _paintingFromFace = false;
    engine::Node* _tipNode = nullptr;
    // Page of the latest hint request, or -1 before the first.
    int _tipPage = -1;
    std::string _loopingSound;
    std::string _eyeChoice, _eyebrowChoice, _eyelinerChoice, _eyeshadowChoice, _pasteChoice;
    // One choice per mascara brush, found by the tool's index.
    std::array<std::string, 4> _mascaraChoice;
    // Declared after the tools and choices its steps refer to, so it is destroyed before them.
    MakeupUndoHistory _undo;
    QelButton* _undoButton = nullptr;
    InterfaceSnapshot _interfaceSnapshot;
};
