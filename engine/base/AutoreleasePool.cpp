/*
 * Queues references in one list and releases them from a second, so `clear` can run destructors
 * that autorelease more objects.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::AutoreleasePool() {
    // Reserved up front so a steady frame does not allocate.
    _objects.reserve(1024);
    _draining.reserve(1024);
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Swapping first keeps the loop's iterators valid when a release adds to `_objects`; both
    // vectors keep their capacity.
    _draining.swap(_objects);
    for (Ref* object : _draining) object->release();
    _draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
