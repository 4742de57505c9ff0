#pragma once

#include <string>

#include "app/PBase.h"

class SornModalDialog;

// The show scene: the finished heroine on a stage, dragged around and turned by a tap, a
// choice of three stages, framed photos saved to the player's album and a gallery of them.
class P006 : public PBase {
public:
    static constexpr const char* kModelDocument = "game/json/04_dressUp_model.json";
    static constexpr const char* kChooseDocument = "game/json/08_showChoose.json";
    static constexpr const char* kTipsKey = "ShowTips";
    static constexpr const char* kVoice = "Show:001";
    static constexpr const char* kHandleName = "girl_click";
    static constexpr const char* kStandInPicture = "game/08_ui/01_welcome/zuli.png";
    static constexpr int kTagSwitch = 1;
    static constexpr int kPeopleZOrder = 3;
    static constexpr float kPeopleWidth = 200.0f;
    static constexpr float kPeopleHeight = 950.0f;
    static constexpr float kTipSeconds = 5.0f;
    static constexpr int64_t kCameraRepeatMillis = 2000;

    // True until the first show scene of the run has finished its entrance.
    static bool s_isFirstRun;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    // "game/json/08_show" + the stage as three digits + ".json".
    static std::string stageDocument(int stage);

    GameNumber getGameNumber() const override { return GameShow; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initScene1();
    void initScene2() {}
    void initScene3() {}
    void initMyPopupMenu();
    void initButtonLayer();
    void initGirlAndFriendLayer();
    void refreshModelPos();
    void showChooseDialog();
    void doButtonClick(engine::Node* node, QelTouchEvent* event);
    bool doPeopleLayerClick(engine::Node* node, QelTouchEvent* event);
    void doPeopleLayerMoving(engine::Node* node, QelTouchEvent* event);
    void showARCamera();
    void showGallery();
    // The camera button: a framed photo of the heroine alone, the frame chosen by the player.
    void takePhoto(int frame);
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;

    int getStage() const { return _stage; }
    bool isTouching() const { return _touching; }
    float getTipTimer() const { return _tipTimer; }
    QelLayer* getPeopleLayer() const { return _peopleLayer; }
    QelLayer* getHandleLayer() const { return _handleLayer; }
    QelLayer* getMenuLayer() const { return _menuLayer; }

private:
    void dressHeroine(QelLayerJson* model);
    void addStandInPortrait();
    void moveToScene(const char* name, int zOrder);
    void stepTips(float dt);
    void addMenuButton(const char* file, const char* name, float& y);

    int _stage = 2;
    bool _touching = true;
    float _tipTimer = 0.0f;
    int _tapCounter = 0;
    QelLayer* _peopleLayer = nullptr;
    QelLayer* _handleLayer = nullptr;
    QelLayer* _buttonLayer = nullptr;
    QelLayer* _menuLayer = nullptr;
    engine::Vec2 _handleHome;
};
