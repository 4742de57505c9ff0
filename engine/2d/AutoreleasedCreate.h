#pragma once

#include <utility>

namespace engine {

// The second half of two-phase creation: runs `init(object)`; a successful object is handed
// to the autorelease pool, a failed one is destroyed and null answered.
template <typename T, typename Init>
T* autoreleasedOrNull(T* object, Init&& init) {
    if (!std::forward<Init>(init)(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
