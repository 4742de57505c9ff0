#pragma once

#include <cstdint>
#include <string>

#include "app/GameNumber.h"
#include "engine/base/Create.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "toolkit/QelLayer.h"

class QelButton;
class QelLayerJson;
class SornModalDialog;
class SornPopupMenu;
class SornSnapshotLayer;

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The heroine's last shown ranking position.
extern int g_valueZuliRank;

// The base of every game scene: the scene document in the middle, an interface layer above it
// with the popup menu, the map and next buttons and the charisma bar, the snapshot layer, the
// scene's music and the story order of scenes.
class PBase : public QelLayer {
public:
    static constexpr int kInterfaceZOrder = 1000;
    static constexpr int kSnapshotZOrder = 9000;
    static constexpr int kTagReset = 106;
    static constexpr int kTagCamera = 109;
    static constexpr int kTagInformation = 111;
    static constexpr int kTagMoreGames = 125;
    static constexpr int kTagEmail = 102;
    static constexpr int kTagShare = 104;
    static constexpr int kTagAlbum = 110;
    static constexpr int64_t kPhotoRepeatMillis = 2000;
    static constexpr const char* kCharismaLayerName = "charisma_layer";
    static constexpr const char* kCharismaStillName = "charisma_still";

    virtual GameNumber getGameNumber() const = 0;
    virtual void initSceneJson(const char* file);
    virtual void initPopupMenu();
    virtual void initSnapshot();
    virtual void showAdBanner() {}
    virtual void hideAdBanner() {}
    virtual void onPopupMenuClick(engine::Node* node, QelTouchEvent* event);
    virtual void showSnapshot(const char* overlayPicture = nullptr);
    virtual void onSnapshotClick(engine::Node* node, QelTouchEvent* event);
    virtual void onSnapshotBefore();
    virtual void onSnapshotAfter() {}
    virtual void onSnapshotClosed();
    virtual void showInfoDialog();
    virtual void playGameBgMusic();
    // The framed photo of the show scene (PBasePhoto.cpp): a capture of `node` (the scene
    // when none), the flash, then the frame chooser (frame <= 0) or that frame.
    virtual void showSnapshot2(const char* overlayPicture, engine::Node* node, int frame);
    virtual void onRestoreBaseNodeComplete(engine::Node* node) {}
    virtual void resetGame() {}
    virtual void doRankDialogClosed() {}

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    std::string getGameName() const;
    void gotoNextScene();
    void initMapOrNextButton();
    void initDoneAndTips();
    void initCharisma();
    void showCharisma();
    void hideCharisma();
    // The bar stands still nearly always: drawn as one picture instead of a call per part.
    // The frame that takes the picture again after a change costs one call more than a live
    // one, so scenes choose it.
    void drawCharismaFromStillPicture();
    engine::Node* charismaHolder() const;
    void checkFirstOperation();
    void playChooseRandomSound();
    void saveBaseNodeStatus(engine::Node* node);
    void restoreBaseNodeStatus(engine::Node* node, float seconds, bool notify);
    void showRankDialog(float delay);
    void doRankChange(engine::Node* rowUp, int newRank, engine::Node* rowDown, int oldRank);
    void initClickEffectLayer();

    // The heroine's look on the model document (PBaseOutfit.cpp). Each change clears its
    // category's slots, shows the item and answers where the change shows on screen.
    engine::Vec2 changeWaist(const std::string& item);
    engine::Vec2 changePants(const std::string& item);
    engine::Vec2 changeDress(const std::string& item);
    engine::Vec2 changeCoat(const std::string& item);
    engine::Vec2 changeShoes(const std::string& item);
    engine::Vec2 changeTiara(const std::string& item);
    engine::Vec2 changeNecklace(const std::string& item);
    engine::Vec2 changeEarings(const std::string& item);
    engine::Vec2 changeBracelet(const std::string& item);
    engine::Vec2 changeProp(const std::string& item);
    void initDressUpToGirl(bool playIdleNow);
    void initMakeupToGirl();
    QelLayerJson* getModelDocument() const { return _modelDocument; }
    void setModelDocument(QelLayerJson* document) { _modelDocument = document; }

    void* getData() const { return _data; }
    void setData(void* data) { _data = data; }
    bool isFreePlay() const { return _data == nullptr; }
    QelLayerJson* getSceneJson() const { return _document; }
    QelLayer* getInterfaceLayer() const { return _interfaceLayer; }
    SornPopupMenu* getPopupMenu() const { return _popupMenu; }
    SornSnapshotLayer* getSnapshotLayer() const { return _snapshot; }
    void showChooseFrameDialog();
    void showPhotoFrame(int frame);
    // Saves the framed photo into the player's album and tells the player how it went.
    bool savePhotoToAlbum();
    QelLayerJson* getPhotoFrame() const { return _photoFrame; }
    // True from the camera click until the photo is on screen.
    bool isTakingPhoto() const { return _takingPhoto; }
    QelButton* getMapButton() const { return _mapButton; }
    QelButton* getNextButton() const { return _nextButton; }
    int getOperationCharisma() const { return _operationCharisma; }
    int getShownCharisma() const { return _shownCharisma; }
    engine::ProgressTimer* getCharismaBar() const { return _charismaBar; }

    // Builds a scene of type T with its data, the way every scene's create function does.
    template <typename T>
    static T* createWithData(void* data);

protected:
    PBase() = default;

    void setSceneJson(QelLayerJson* document) { _document = document; }
    void centreOnWindow(engine::Node* node) const;
    // The document's "close" (tag 3103) closes the dialog with the close sound.
    static void wireDialogClose(QelLayerJson* document, SornModalDialog* dialog);
    engine::Sprite* addPhotoOverlay(const char* picture);
    static void removePhotoOverlay(engine::Sprite* overlay);
    void setPhotoChromeVisible(bool visible);
    void keepCapturedHeroine(engine::Node* node);
    void layPhotoIntoFrame(QelLayerJson* document);
    static engine::Rect photoFrameRect(QelLayerJson* document);
    void capturePhotoFrame(QelLayerJson* document, int frame, float scale);
    void wirePhotoFrameButtons(QelLayerJson* document);
    void closePhotoFrame();
    void emailLastPhoto();
    void shareLastPhoto();
    engine::Vec2 topRightSlot(const engine::Size& size) const;
    void addCharismaHeart();
    void refreshCharismaBar(float seconds);

    void* _data = nullptr;
    engine::Size _winSize;
    engine::Size _visibleSize;
    engine::Vec2 _visibleOrigin;
    engine::Rect _visibleRect;
    QelLayer* _interfaceLayer = nullptr;
    QelLayer* _secondLayer = nullptr;
    QelLayerJson* _document = nullptr;
    SornPopupMenu* _popupMenu = nullptr;
    SornSnapshotLayer* _snapshot = nullptr;
    // The captured heroine, held from the capture until the photo frame shows it.
    engine::RefPtr<engine::Node> _photoHeroine;
    QelLayerJson* _photoFrame = nullptr;
    bool _isPhotoFrameFlow = false;
    bool _takingPhoto = false;
    QelButton* _mapButton = nullptr;
    QelButton* _nextButton = nullptr;
    int _operationCharisma = 0;
    int _chooseCounter = 0;
    engine::Label* _levelLabel = nullptr;
    int _shownCharisma = 0;
    int _shownLevel = 0;
    engine::ProgressTimer* _charismaBar = nullptr;
    // Owned by the scene graph, like the scene document it usually sits in.
    QelLayerJson* _modelDocument = nullptr;
};

template <typename T>
T* PBase::createWithData(void* data) {
    T* scene = new T();
    scene->setData(data);
    return engine::initAndAutorelease(scene);
}
