#pragma once

#include "app/GameNumber.h"
#include "toolkit/QelLayer.h"

// Stands in for a scene that is not built yet, under its real number and name, so the story
// can be walked end to end: its name, a next button that follows the story order and a home
// button.
class PlaceholderScene : public QelLayer {
public:
    static PlaceholderScene* create(GameNumber number);
    bool init(GameNumber number);

    GameNumber getGameNumber() const { return _number; }

protected:
    PlaceholderScene() = default;

private:
    void addButton(const char* name, const char* picture, const engine::Vec2& position,
                   GameNumber target);

    GameNumber _number = GameNone;
};
