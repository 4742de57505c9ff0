#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per `autorelease` call until `clear`, which the director runs once
// per frame. Objects created and not retained during a frame die at its end.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every held reference; objects autoreleased while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

}  // namespace engine
