#include "app/GameScenes.h"

#include <initializer_list>

#include "app/PLoader.h"
#include "app/PlaceholderScene.h"

void registerGameScenes() {
    for (GameNumber number : {GameWelcome, GameStory, GameSpa, GameMakeup, GameDressUp, GameShow,
                              GameVivazovor, GameEvaluation, GameActing, GameTraining, GameMap}) {
        if (PLoader::getLoader(number) != nullptr) continue;
        // Registry entries live as long as the process.
        new PLoader(
            number, [number](void*) -> engine::Node* { return PlaceholderScene::create(number); },
            nullptr);
    }
}
