#include "engine/base/ContentStamp.h"

#include <atomic>

namespace engine {

uint64_t newContentStamp() {
    // Pictures are made on decoder threads too.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
