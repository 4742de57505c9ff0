#pragma once

#include <functional>
#include <map>

#include "app/GameNumber.h"

namespace engine {
class Node;
}

// One scene of the registry: how to build its root node and how to start loading its
// documents in the background. The first registration of a number wins.
class PLoader {
public:
    using CreateSceneSelector = std::function<engine::Node*(void* data)>;
    using AsyncLoadSceneSelector = std::function<void()>;

    static std::map<GameNumber, PLoader*>* s_loaderMap;

    PLoader(GameNumber number, CreateSceneSelector create, AsyncLoadSceneSelector load);

    static PLoader* getLoader(int number);

    GameNumber getGameNumber() const { return _number; }
    const CreateSceneSelector& getCreateSceneSelector() const { return _create; }
    const AsyncLoadSceneSelector& getAsyncLoadSceneSelector() const { return _load; }

private:
    GameNumber _number;
    CreateSceneSelector _create;
    AsyncLoadSceneSelector _load;
};
