#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> s_allocations{0};
}  // namespace

size_t AllocationCounter::count() {
    return s_allocations.load(std::memory_order_relaxed);
}

// The sanitizers bring their own allocator; memory from glibc's behind their back confuses them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

bool AllocationCounter::isCounting() {
    return false;
}

#else

bool AllocationCounter::isCounting() {
    return true;
}

// glibc's own entry points, so the C allocation functions below can count and forward.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
// From the linker: the bounds of the program's own code (the engine is linked in statically).
extern const char __executable_start;
extern const char etext;
}

namespace {

// malloc called by our code is counted; the GL driver's and the system libraries' are not,
// since a steady frame of ours must not allocate but the driver manages its own memory.
bool calledFromProgram(const void* returnAddress) {
    const char* address = static_cast<const char*>(returnAddress);
    return address >= &__executable_start && address < &etext;
}

void countIfFromProgram(const void* returnAddress) {
    if (calledFromProgram(returnAddress)) s_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = __libc_malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* allocateAligned(size_t size, std::align_val_t alignment) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    const size_t align = static_cast<size_t>(alignment);
    const size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) {
    return allocate(size);
}
void* operator new[](size_t size) {
    return allocate(size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
extern "C" void* malloc(size_t size) {
    countIfFromProgram(__builtin_return_address(0));
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    countIfFromProgram(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* memory, size_t size) {
    countIfFromProgram(__builtin_return_address(0));
    return __libc_realloc(memory, size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

#endif
