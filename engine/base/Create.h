#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/RefPtr.h"

namespace engine {

// Two-phase creation, one way for every class: construct, `init`, then either hand the
// creator's reference to the autorelease pool or, when `init` fails, release the object.
template <typename T, typename... InitArgs>
T* initAndAutorelease(T* object, InitArgs&&... initArgs) {
    if (!object->init(std::forward<InitArgs>(initArgs)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <typename T, typename... InitArgs>
concept HasInit = requires(T* object, InitArgs&&... initArgs) {
    object->init(std::forward<InitArgs>(initArgs)...);
};

// The same for a class with several named init functions: `init` is a member function
// (`&Sprite::initWithTexture`) or, where the name is overloaded, a callable taking the object.
template <typename T, typename Init, typename... InitArgs>
requires(std::is_invocable_r_v<bool, Init&, T*, InitArgs...> &&
         !HasInit<T, Init, InitArgs...>) T* initAndAutorelease(T* object, Init init,
                                                               InitArgs&&... initArgs) {
    if (!std::invoke(init, object, std::forward<InitArgs>(initArgs)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// For classes whose construction cannot fail.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// A new object owned by a handle alone: the handle adopts the creator's reference.
template <typename T, typename... CtorArgs>
RefPtr<T> makeRef(CtorArgs&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<CtorArgs>(args)...));
}

}  // namespace engine
