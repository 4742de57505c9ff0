#pragma once

namespace engine {

// The second phase of two-phase creation: an object whose `init` fails is destroyed, a good
// one is handed to the autorelease pool. `create` functions end with it.
template <typename T>
T* initAndAutorelease(T* object) {
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
