#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

class QelHScrollLayer;
class QelSprite;
class QelTouchEvent;

namespace engine {
class Texture2D;
}

namespace host {

// The toolkit's scroll lists to try with the mouse: a paged row of thumbnails with page
// dots (swipe, flick, pull past the ends; drag a thumbnail up out of the row and drop it in
// the basket), a free column with inertia, a tiled layer and a frame-animated sprite.
// Reached from the engine demo; the back button returns to it.
class DemoGalleryScene : public engine::Scene {
public:
    static DemoGalleryScene* create();
    bool init() override;

    // A button on `demo` that opens the gallery.
    static void addOpenButton(engine::Scene* demo);

private:
    DemoGalleryScene() = default;
    void addBackground();
    void addPagedRow();
    void addBasket();
    void addFreeColumn();
    void addTilesAndAnimation();
    void addButtons();
    QelSprite* newThumbnail(int colour);
    void wireThumbnail(QelSprite* thumbnail);
    bool pickUp(QelSprite* thumbnail, QelTouchEvent* event);
    void carry(QelSprite* thumbnail);
    void drop(QelSprite* thumbnail);
    void putBack();

    QelHScrollLayer* _row = nullptr;
    engine::Node* _basket = nullptr;
    // The thumbnail being carried and the copy of it that travels over the scene.
    QelSprite* _carried = nullptr;
    QelSprite* _traveller = nullptr;
    // Thumbnails dropped in the basket, by colour, oldest first.
    std::vector<int> _collected;
    std::vector<engine::RefPtr<engine::Node>> _collectedNodes;
    int _nextColour = 0;
};

}  // namespace host
