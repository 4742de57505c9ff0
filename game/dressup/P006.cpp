/*
 * Builds the show stage selected in g_flagScene and runs its buttons, photos, stage chooser,
 * gallery and idle voice. init() reads the stage's document, adds the two button layers and then
 * the heroine, and starts a per-frame timer that onExit() stops. Both camera buttons lift the
 * people layer out of the scene for one capture and put it back. _touching is shared by the
 * chooser, the gallery, the snapshots and the drag layer: while it is set, the idle voice stays
 * quiet. Picking another stage loads the scene anew instead of swapping nodes.
 */
#include "game/dressup/P006.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "framework/SornModalDialog.h"
#include "framework/SornPopupMenu.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/dressup/PhotoGallery.h"
#include "platform/QelUtils.h"
#include "platform/QelUtilsTimer.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelTouchEvent.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

namespace {

constexpr float kEdge = 10.0f;
constexpr int kStageCount = 3;
constexpr int kDefaultStage = 2;
const engine::Color3B kGrey{128, 128, 128};

// Stages 1 to 3 pass through; anything else in the global, such as 0 or 4, gives stage 2.
int chosenStage() {
    return g_flagScene >= 1 && g_flagScene <= kStageCount ? g_flagScene : kDefaultStage;
}

// Runs `step` with the people layer alone in a plain layer, so captures show only her.
template <typename Step>
void withPeopleAlone(engine::Node* scene, QelLayer* people, int zOrder, Step step) {
    // Without a people layer the step still runs, but with null, so a step has to expect that.
    if (people == nullptr) {
        step(nullptr);
        return;
    }
    // Between its two parents the layer has no owner in the scene; this reference keeps it alive
    // until it is added again.
    engine::RefPtr<engine::Node> keep(people);
    QelLayer* alone = QelLayer::create();
    people->removeFromParent();
    alone->addChild(people);
    // In the scene while it is captured: only running nodes draw.
    scene->addChild(alone, zOrder);
    // The step has to finish its capture before it returns, because the layer is taken apart right
    // after it.
    step(alone);
    people->removeFromParent();
    alone->removeFromParent();
    scene->addChild(people, zOrder);
}

}  // namespace

// Static because choosing a stage builds a new scene, which must not take the entrance photo
// again.
bool P006::s_isFirstRun = true;

engine::Node* P006::createSceneNode(void* data) {
    return createWithData<P006>(data);
}

// Stage 2, for example, gives "game/json/08_show002.json".
std::string P006::stageDocument(int stage) {
    return QelUtils::stringAddInt("game/json/08_show", stage, 3) + ".json";
}

void P006::asyncLoadSceneResource() {
    QelLayerJsonPreload* preload = QelLayerJsonPreload::getInstance();
    preload->asyncPreload(kModelDocument, nullptr, nullptr);
    // Only 0 is written back. Another number out of range stays in the global, and chosenStage()
    // maps it to 2 at each read, so the document preloaded here is the one init() opens.
    if (g_flagScene == 0) g_flagScene = kDefaultStage;
    preload->asyncPreload(stageDocument(chosenStage()).c_str(), nullptr, nullptr);
}

bool P006::init() {
    if (!PBase::init()) return false;
    // Holds the idle clock at zero until onEnterTransitionDidFinish() releases it.
    _touching = true;
    _stage = chosenStage();
    _tipTimer = 0.0f;
    initSceneJson(stageDocument(_stage).c_str());
    if (_document != nullptr) _document->playAllAnimation(false, true, nullptr, nullptr);
    switch (_stage) {
        case 1:
            initScene1();
            break;
        case 3:
            initScene3();
            break;
        // chosenStage() gives 1 to 3, so this branch is stage 2.
        default:
            initScene2();
            break;
    }
    initMyPopupMenu();
    initButtonLayer();
    initGirlAndFriendLayer();
    if (isFreePlay() && _nextButton != nullptr) _nextButton->setVisible(true);
    // The callback captures this scene, so it must not outlive it: onExit() unschedules it under
    // the same key.
    QelUtilsTimer::getInstance()->scheduleEveryFrame([this](float dt) { stepTips(dt); }, 0.0f,
                                                     kTipsKey);
    return true;
}

void P006::onExit() {
    QelUtilsTimer::getInstance()->unschedule(kTipsKey);
    PBase::onExit();
}

// Takes a named node out of the stage document and hangs it on the scene itself, at its own z
// order, without moving it on screen. Only the position is converted; a scale or rotation of the
// old parent no longer applies. A name that is not found is skipped.
void P006::moveToScene(const char* name, int zOrder) {
    engine::Node* node = _document != nullptr ? _document->getSubNode(name) : nullptr;
    if (node == nullptr || node->getParent() == nullptr) return;
    // Has to be read before the node is detached, since the old parent does the conversion.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParent();
    node->setPosition(convertToNodeSpace(world));
    addChild(node, zOrder);
}

void P006::initScene1() {
    // The people layer sits at z order 3, so 4 and 5 draw these parts of the stage in front of the
    // heroine.
    moveToScene("bg001", 4);
    moveToScene("light", 4);
    moveToScene("camera", 5);
    if (_document == nullptr) return;
    // The moved nodes keep their document entries, so they stay findable by name.
    if (engine::Node* light = getChildByName("light")) MUtils::runActionBlink(light, 5);
}

// y is the top edge for this button and comes back as the top edge for the next. With y = 700 and
// a height of 100 the centre is at 650 and y becomes 550, which leaves a gap of 50. A button that
// cannot be created leaves y alone, so the column has no hole.
void P006::addMenuButton(const char* file, const char* name, float& y) {
    QelButton* button = QelButton::create(file);
    if (button == nullptr) return;
    button->setName(name);
    const engine::Size size = button->getContentSize();
    button->setPosition(kEdge + size.width / 2, y - size.height / 2);
    button->setOnClick(
        [this](engine::Node* node, QelTouchEvent* event) { doButtonClick(node, event); });
    _menuLayer->addChild(button);
    y -= size.height * 1.5f;
}

void P006::initMyPopupMenu() {
    if (_popupMenu != nullptr) {
        _popupMenu->removeFromParent();
        _popupMenu = nullptr;
    }
    _menuLayer = QelLayer::create();
    _menuLayer->setName("show_menu");
    // Puts the layer's origin at the lower left corner of the visible area, so the buttons can be
    // placed by offsets from _visibleSize alone.
    _menuLayer->setPosition(_interfaceLayer->convertToNodeSpace(_visibleOrigin));
    float y = _visibleSize.height - kEdge;
    addMenuButton("button/camera.png", "camera", y);
    addMenuButton("button/arcamera.png", "arcamera", y);
    addMenuButton("button/gallery.png", "gallery", y);
    _interfaceLayer->addChild(_menuLayer, kInterfaceZOrder);
}

void P006::initButtonLayer() {
    _buttonLayer = QelLayer::create();
    _buttonLayer->setName("show_buttons");
    _buttonLayer->setPosition(_interfaceLayer->convertToNodeSpace(_visibleOrigin));
    if (QelButton* button = QelButton::create("game/08_ui/08-show/switch.png")) {
        button->setName("scene");
        button->setTag(kTagSwitch);
        const engine::Size size = button->getContentSize();
        button->setPosition(_visibleSize.width - kEdge - size.width / 2, kEdge + size.height / 2);
        button->setOnClick(
            [this](engine::Node* node, QelTouchEvent* event) { doButtonClick(node, event); });
        _buttonLayer->addChild(button);
    }
    _interfaceLayer->addChild(_buttonLayer, kInterfaceZOrder);
}

// The buttons of both layers arrive here and are told apart by name; the stage switch must carry
// its tag as well. Renaming a button where it is created therefore cuts it off from its action.
void P006::doButtonClick(engine::Node* node, QelTouchEvent*) {
    if (node == nullptr) return;
    const std::string name = node->getName();
    if (node->getTag() == kTagSwitch && name == "scene") {
        showChooseDialog();
    } else if (name == "camera") {
        // The two cameras pass different keys, so each has its own waiting time of 2000
        // milliseconds.
        if (QelUtils::canClick("camera", kCameraRepeatMillis)) takePhoto(-1);
    } else if (name == "arcamera") {
        if (!QelUtils::canClick("arcamera", kCameraRepeatMillis)) return;
        Common::sound.play("Common:button");
        showARCamera();
    } else if (name == "gallery") {
        Common::sound.play("Common:button");
        showGallery();
    }
}

void P006::takePhoto(int frame) {
    withPeopleAlone(this, _peopleLayer, kPeopleZOrder,
                    [this, frame](engine::Node* alone) { showSnapshot2(nullptr, alone, frame); });
}

void P006::showChooseDialog() {
    QelLayerJson* document = QelLayerJson::create(kChooseDocument);
    // A document without sub nodes counts as missing. The method then returns before _touching is
    // set, so the idle clock goes on.
    const bool usable = document != nullptr && document->getSubNodeCount() > 0;
    SornModalDialog* dialog = usable ? SornModalDialog::create(document, true) : nullptr;
    if (dialog == nullptr) {
        engine::logWarning("P006", "no stage chooser %s", kChooseDocument);
        return;
    }
    Common::sound.play("Common:popup");
    _touching = true;
    centreOnWindow(document);
    document->setScale(0.9f);
    wireDialogClose(document, dialog);
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const std::string name = QelUtils::stringAddInt("scene", stage, 3);
        QelBase* button = document->setSubNodeOnClick(
            name,
            [this, stage](engine::Node*, QelTouchEvent*) {
                Common::sound.play("Common:button02");
                // Has to be written before the scene change, because the new scene reads its stage
                // from this global.
                g_flagScene = stage;
                Loading::gotoScene(GameShow, _data);
            },
            2, 0, true);
        // The stage already on show is greyed and cannot be clicked, so it is not loaded a second
        // time.
        if (button != nullptr && stage == _stage) {
            button->setClickAble(false);
            button->nodeInstance()->setColor(kGrey);
        }
    }
    dialog->setClickOutsideClose(true);
    // Ends the pause begun above; without it the idle voice would stay silent after the dialog is
    // closed without a choice.
    dialog->setOnDialogClose([this](SornModalDialog*) { _touching = false; });
    addChild(dialog, kInterfaceZOrder);
    dialog->show(SornModalDialogAnimationBackOut);
}

void P006::showGallery() {
    PhotoGallery* gallery = PhotoGallery::create();
    // Checked before _touching is set, because only the callback of an existing gallery clears it
    // again.
    if (gallery == nullptr) return;
    _touching = true;
    gallery->setOnClosed([this] { _touching = false; });
    addChild(gallery, kInterfaceZOrder);
}

// Saves a picture of the heroine alone and hands its file to the AR camera. Caches are emptied
// before the capture, and the capture itself is released only after it has been saved.
void P006::showARCamera() {
    engine::Director::getInstance()->purgeCachedData();
    withPeopleAlone(this, _peopleLayer, kPeopleZOrder, [](engine::Node* alone) {
        if (alone == nullptr || QelUtils::captureScreen(alone, true) == nullptr) return;
        const std::string file = QelUtils::saveLastScreenShot(false, true);
        QelUtils::showARCamera(
            112, file, true, true, false, true, [](int, const char*) {}, false);
    });
    engine::TextureCache::getInstance()->removeUnusedTextures();
    QelUtils::releaseLastScreenShot();
}

void P006::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (s_isFirstRun) {
        s_isFirstRun = false;
        takePhoto(static_cast<int>(QelUtils::randomInt(3)) + 1);
    }
    _touching = false;
}

// Counts the time without a touch or the voice, and starts again from zero at either. A touch
// after 4 seconds thus costs the whole count: the voice comes 5 seconds after the release.
void P006::stepTips(float dt) {
    if (_touching || Common::sound.isPlaying(kVoice)) {
        _tipTimer = 0.0f;
        return;
    }
    _tipTimer += dt;
    if (_tipTimer >= kTipSeconds) {
        Common::sound.play(kVoice);
        _tipTimer = 0.0f;
    }
}
