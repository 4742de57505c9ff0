// The spa's interface drawn in few calls: the menu's pictures in one texture, and the still
// interface as one picture while a tool works on the heroine.
#include <vector>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/particles/ParticleSystemQuad.h"
#include "game/career/MUtils.h"
#include "game/makeover/P003.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

// Saves draw calls by packing the menu's pictures into one texture and by replacing the still
// interface with a single picture while a tool or the hand works. The sheet is filled from the
// menu and from the list of pictures its tools change to, and the face model gets a pointer to the
// same sheet. Picture changes ask the sheet first and load the file otherwise. Freezing names the
// nodes that must stay live, and thawing releases the picture.
void P003::buildMenuAtlas() {
    if (_scroll == nullptr) return;
    _menuAtlas.build(_scroll, picturesToolsChangeTo());
    if (_face != nullptr) _face->setTrayPictures(&_menuAtlas);
}

// Derives names from the pictures the tools wear now, so it belongs before any tool is picked up:
// a slice already wearing its taken picture would add nothing. A name left out still works through
// showPicture, but from its own file.
std::vector<std::string> P003::picturesToolsChangeTo() const {
    std::vector<std::string> files = {"game/03_spa/03_towel/take.png",
                                      "game/03_spa/03_towel/towel01.png",
                                      "game/03_spa/03_towel/messShadow.png"};
    for (int page = 0; page < kPageCount; ++page) {
        engine::Node* pageNode = getPage(page);
        if (pageNode == nullptr) continue;
        for (engine::Node* tool : pageNode->getChildren()) {
            auto* sprite = dynamic_cast<QelSprite*>(tool);
            if (sprite == nullptr) continue;
            std::string mode;
            std::string second;
            getSpriteMode(tool, mode, second);
            const std::string& file = sprite->getSpriteFileName();
            if (mode == "cleanser" || mode == "sponge" || mode == "soap") {
                // All three variants are listed, the one being worn included, and tools sharing a
                // file add the same names again.
                for (const char* number : {"01", "02", "03"}) {
                    files.push_back(MUtils::newImageFilePath(file, number));
                }
            } else if (mode == "cuke") {
                std::string taken = file;
                if (QelUtils::replace(taken, "cuke01", "cukeTake01")) files.push_back(taken);
            }
        }
    }
    return files;
}

void P003::showPicture(engine::Node* node, const std::string& file) const {
    auto* sprite = dynamic_cast<QelSprite*>(node);
    if (sprite == nullptr || _menuAtlas.show(sprite, file)) return;
    // The name is recorded only after a successful load, because later variants are worked out
    // from the recorded name.
    if (sprite->initWithFile(file.c_str(), true)) sprite->setSpriteFileName(file);
}

void P003::showPictureVariant(engine::Node* node, const std::string& number) const {
    if (auto* sprite = dynamic_cast<QelSprite*>(node)) {
        showPicture(sprite, MUtils::newImageFilePath(sprite->getSpriteFileName(), number));
    }
}

void P003::freezeInterface(engine::Node* working) {
    if (_interfaceLayer == nullptr || working == nullptr) return;
    // _spray is null until the first playSpray, and an open picture can be null too, so the list
    // given to the snapshot may hold nulls.
    std::vector<engine::Node*> live = {working, _spray};
    // Pictures that stand in for the tool or follow it.
    if (working == _shampooInUse.get()) live.push_back(_openPictures[working]);
    if (working == _conditioner) live.push_back(_conditionerOpen);
    // The tweezers node itself is hidden during its drag; the open and closed pictures are what
    // the player sees moving.
    if (working == getScrollItemByKey(8, "tweezers")) {
        live.push_back(_tweezersOpen);
        live.push_back(_tweezersClose);
    }
    // The empty marker follows its brush on each move, so it cannot be part of the still picture.
    auto marker = _emptyMarkers.find(working);
    if (marker != _emptyMarkers.end()) live.push_back(marker->second);
    if (isCharismaChanging()) {
        // The bar and the heart drawn over it; its frame and level stay in the picture.
        live.push_back(getCharismaBar());
        auto* charisma =
            dynamic_cast<QelLayerJson*>(_interfaceLayer->getChildByName(kCharismaLayerName));
        if (charisma != nullptr) live.push_back(charisma->getSubNode("heart"));
    }
    _interfaceSnapshot.take(_interfaceLayer, live, _winSize);
}

// A heart on its way to the bar, or the bar filling, keeps the bar live.
bool P003::isCharismaChanging() const {
    const engine::ProgressTimer* bar = getCharismaBar();
    if (bar == nullptr) return false;
    // The percentage is cut to a whole number before comparing: a bar at 41.7 counts as 41, which
    // is at rest for a charisma of 41 and still changing for 42.
    return bar->getNumberOfRunningActions() > 0 ||
           static_cast<int>(bar->getPercentage()) != MUtils::getCharisma();
}

// Called by endRub when the hand lifts and by dropTool as its first step.
void P003::thawInterface() {
    _interfaceSnapshot.release();
}
