#pragma once

#include <utility>

namespace engine {

// Owning handle that retains on copy and releases on destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) {  // NOLINT: implicit by design, like a raw pointer
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    // Takes over a reference the caller already holds (a fresh `new`), without retaining.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r._p = p;
        return r;
    }
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() {
        if (_p) _p->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(_p, o._p);
        return *this;
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const RefPtr& o) const { return _p == o._p; }
    void reset() { *this = RefPtr(); }

private:
    T* _p = nullptr;
};

}  // namespace engine
