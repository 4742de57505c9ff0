/*
 * Fills the loader registry that Loading consults for each scene change. Scenes with a class of
 * their own are registered first, each with a function that builds the node and one that starts
 * its background loads. The closing loop then gives the remaining numbers a placeholder. The order
 * matters: run first, the loop would occupy the numbers and keep the real scenes out.
 */
#include "app/GameScenes.h"

#include <initializer_list>

#include "app/P001.h"
#include "app/P005.h"
#include "app/PLoader.h"
#include "app/PlaceholderScene.h"
#include "game/dressup/P006.h"
#include "game/makeover/P003.h"
#include "game/makeover/P004.h"

void registerGameScenes() {
    // Registry entries live as long as the process.
    if (PLoader::getLoader(GameWelcome) == nullptr) {
        new PLoader(GameWelcome, P001::createSceneNode, P001::asyncLoadSceneResource);
    }
    if (PLoader::getLoader(GameDressUp) == nullptr) {
        new PLoader(GameDressUp, P005::createSceneNode, P005::asyncLoadSceneResource);
    }
    if (PLoader::getLoader(GameMakeup) == nullptr) {
        new PLoader(GameMakeup, P004::createSceneNode, P004::asyncLoadSceneResource);
    }
    if (PLoader::getLoader(GameSpa) == nullptr) {
        new PLoader(GameSpa, P003::createSceneNode, P003::asyncLoadSceneResource);
    }
    if (PLoader::getLoader(GameShow) == nullptr) {
        new PLoader(GameShow, P006::createSceneNode, P006::asyncLoadSceneResource);
    }
    for (GameNumber number : {GameWelcome, GameStory, GameSpa, GameMakeup, GameDressUp, GameShow,
                              GameVivazovor, GameEvaluation, GameActing, GameTraining, GameMap}) {
        if (PLoader::getLoader(number) != nullptr) continue;
        // The number is captured by value because the creator runs long after the loop has ended.
        // With no background loader given, Loading builds the placeholder without waiting for
        // loads.
        new PLoader(
            number, [number](void*) -> engine::Node* { return PlaceholderScene::create(number); },
            nullptr);
    }
}
