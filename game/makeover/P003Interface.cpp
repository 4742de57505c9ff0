// The spa's still interface drawn from one picture while a tool works on the heroine.
#include <vector>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/particles/ParticleSystemQuad.h"
#include "game/career/MUtils.h"
#include "game/makeover/P003.h"
#include "toolkit/QelLayer.h"
#include "toolkit/documents/QelLayerJson.h"

void P003::freezeInterface(engine::Node* working) {
    if (_interfaceLayer == nullptr || working == nullptr) return;
    std::vector<engine::Node*> live = {working, _spray};
    // Pictures that stand in for the tool or follow it.
    if (working == _shampooInUse.get()) live.push_back(_openPictures[working]);
    if (working == _conditioner) live.push_back(_conditionerOpen);
    if (working == getScrollItemByKey(8, "tweezers")) {
        live.push_back(_tweezersOpen);
        live.push_back(_tweezersClose);
    }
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
    return bar->getNumberOfRunningActions() > 0 ||
           static_cast<int>(bar->getPercentage()) != MUtils::getCharisma();
}

void P003::thawInterface() {
    _interfaceSnapshot.release();
}
