/*
 * Counts references without locking and deletes the object when the count reaches zero.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain on a destroyed object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release on a destroyed object");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged: the pool's later release uses up the caller's reference.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
