/*
 * Keeps one process-wide table from scene number to loader, filled by the constructors and
 * searched by number.
 */
#include "app/PLoader.h"

std::map<GameNumber, PLoader*>* PLoader::s_loaderMap = nullptr;

PLoader::PLoader(GameNumber number, CreateSceneSelector create, AsyncLoadSceneSelector load)
    : _number(number), _create(std::move(create)), _load(std::move(load)) {
    // The pointer is null before any constructor runs, so loaders that are static objects can
    // register in any order.
    if (s_loaderMap == nullptr) s_loaderMap = new std::map<GameNumber, PLoader*>();
    s_loaderMap->emplace(number, this);
}

PLoader* PLoader::getLoader(int number) {
    if (s_loaderMap == nullptr) return nullptr;
    auto found = s_loaderMap->find(static_cast<GameNumber>(number));
    return found == s_loaderMap->end() ? nullptr : found->second;
}
