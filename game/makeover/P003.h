#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/base/RefPtr.h"
#include "game/makeover/InterfaceSnapshot.h"
#include "toolkit/QelPictureSheet.h"

class QelScrollLayer;
class QelSprite;
class QelTouchEvent;
class SpaFaceModel;
namespace engine {
class ParticleSystem;
class Touch;
}  // namespace engine

// The spa, the first station of the makeover: the heroine in the upper screen, a paged tool
// menu along the bottom, one treatment a page (hair wash, conditioner, cleansing foam, steam and
// towel, mask, cucumbers, tweezers and eye-pouch cream, soaking cream, a flower for the hair).
// Tools are dragged onto the face and the face model shows the reactions. Nothing of the spa is
// kept: the next scene starts from a clean face.
class P003 : public PBase {
public:
    static constexpr const char* kDocument = "game/json/01_spa.json";
    static constexpr const char* kHandPicture = "game/03_spa/01_washHair/hand.png";
    static constexpr int kHintTag = 100;
    static constexpr int kPageCount = 10;
    static bool s_isFirstRun;

    ~P003() override;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() const override { return GameSpa; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onRestoreBaseNodeComplete(engine::Node* node) override;

    void initFaceModel();
    void initScrollMenu();
    void initDrawLayer();
    void initWaterAndFlower();
    void attachScrollItemEvent(engine::Node* tool, bool draggable);

    bool onScrollItemTouchAble(engine::Node* node, QelTouchEvent* event);
    bool onScrollItemWillMoveTo(engine::Node* node, QelTouchEvent* event);
    void onScrollItemTouchEnd(engine::Node* node, QelTouchEvent* event);
    void onScrollItemClick(engine::Node* node, QelTouchEvent* event);
    bool onDrawLayerTouchAble(engine::Node* node, QelTouchEvent* event);
    bool onDrawLayerWillMoveTo(engine::Node* node, QelTouchEvent* event);
    void onDrawLayerTouchEnd(engine::Node* node, QelTouchEvent* event);
    void onScrollPageChange(engine::Node* node, int page, int previousPage);

    void onScrollItemDragActionTimer(engine::Node* tool, engine::Touch* touch);
    // The words of the tool's user string split at ":".
    static void getSpriteMode(engine::Node* tool, std::string& mode, std::string& second);
    static engine::Vec2 getSpriteOffsetPos(const std::string& mode);
    void setSpriteBrush(engine::Node* tool);
    void setSpriteEffect(engine::Node* tool);
    void resetSpriteEffect(engine::Node* tool);
    void dealSpriteEvent(engine::Node* tool, engine::Touch* touch);
    void playSpriteSound(engine::Node* tool);
    void normalJumpHideShadow(engine::Node* tool);
    void showScrollItemShadow(engine::Node* tool, bool visible);
    void runActionMoveAndRotate(engine::Node* bottle);
    void restoreShampoo();
    void restoreConditioner();
    void checkCukeInFace(engine::Node* slice, int slot);
    void cukeFalling(engine::Node* slice, int slot);
    engine::Node* getScrollItemByKey(int page, const std::string& name) const;
    void startTipAction(int page, int previousPage, float delay);
    void stopTipAction();
    void commonCheck();

    SpaFaceModel* getFaceModel() const { return _face; }
    QelScrollLayer* getScroll() const { return _scroll; }
    engine::Node* getPage(int page) const;
    QelSprite* getWashHand() const { return _washHand; }
    bool isHandMode() const { return _handMode; }
    const std::string& getLoopSoundKey() const { return _loopSoundKey; }
    const std::string& getChosenFlower() const { return _flowerNumber; }
    engine::Node* getHintNode() const { return _hintNode.get(); }
    engine::Node* getDraggedTool() const { return _dragged.get(); }
    int getCurrentPage() const { return _currentPage; }
    bool isInterfaceFrozen() const { return _interfaceSnapshot.isTaken(); }
    const QelPictureSheet& getMenuAtlas() const { return _menuAtlas; }

private:
    void preparePage(int index, engine::Node* page);
    void showOnlyCurrentPage(bool only);
    void handMoved(engine::Touch* touch);
    void takeShampoo(engine::Node* bottle, QelTouchEvent* event);
    void takeConditioner(engine::Node* bottle, QelTouchEvent* event);
    void showWashHand(const engine::Vec2& world, const std::string& userString);
    void playSpray(const engine::Vec2& world, engine::Node* parent = nullptr, int zOrder = 1001);
    void dropTool(engine::Node* tool, engine::Touch* touch);
    void moveDraggedTool(engine::Node* tool, engine::Touch* touch);
    void loadMaskBrush(engine::Node* brush, const std::string& colour);
    void checkMaskBowl(engine::Node* brush, const std::string& colour, engine::Touch* touch);
    void pluckWithTweezers(engine::Node* tool, engine::Touch* touch);
    void useKelp(engine::Node* kelp);
    void liftSteamerNodes(bool lift);
    void cukeFallsOff(engine::Node* slice);
    void stopLoopingSounds();
    void placeFaceForPage(int page, int previousPage);
    void tidyAfterPage(int page, int previousPage);
    engine::Node* shadowOf(engine::Node* tool) const;
    engine::Node* tipOf(engine::Node* tool) const;
    engine::Node* pageOf(engine::Node* tool) const;
    // While a tool works the still interface is one picture; `working` and what moves with
    // it stay live.
    // The menu's pictures, and those its tools change to, in one texture.
    void buildMenuAtlas();
    std::vector<std::string> picturesToolsChangeTo() const;
    // A picture on a menu sprite, from the menu's texture where it holds the file.
    void showPicture(engine::Node* node, const std::string& file) const;
    void showPictureVariant(engine::Node* node, const std::string& number) const;
    void freezeInterface(engine::Node* working);
    void thawInterface();
    bool isCharismaChanging() const;
    // The hand leaves the hair: the interface is live again.
    void endRub();

    SpaFaceModel* _face = nullptr;
    QelLayerJson* _girl = nullptr;
    QelScrollLayer* _scroll = nullptr;
    QelSprite* _washHand = nullptr;
    bool _handMode = false;
    engine::RefPtr<engine::Node> _shampooInUse;
    std::map<engine::Node*, engine::Node*> _openPictures;
    engine::Node* _conditioner = nullptr;
    engine::Node* _conditionerOpen = nullptr;
    bool _conditionerInUse = false;
    bool _steamed = false;
    std::string _maskColour;
    std::map<engine::Node*, engine::Node*> _emptyMarkers;
    std::map<engine::Node*, engine::Node*> _shadows;
    std::map<engine::Node*, engine::ParticleSystem*> _particles;
    std::string _flowerNumber;
    bool _cukePlaced = false;
    engine::Node* _tweezersOpen = nullptr;
    engine::Node* _tweezersClose = nullptr;
    std::string _loopSoundKey;
    // Long ago, so the first spray is taken.
    int64_t _lastSprayTime = -1'000'000'000;
    engine::ParticleSystem* _spray = nullptr;
    engine::RefPtr<engine::Node> _dragged;
    engine::RefPtr<engine::Touch> _pendingTouch;
    engine::RefPtr<engine::Node> _hintNode;
    int _currentPage = 0;
    InterfaceSnapshot _interfaceSnapshot;
    // The menu's pictures and those its tools change to, in one texture.
    QelPictureSheet _menuAtlas;
};
