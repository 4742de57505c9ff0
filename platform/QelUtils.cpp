/*
 * Serves time, random numbers, delays and debug lines through thin calls to the engine and the C
 * library.
 */
#include "platform/QelUtils.h"

#include <cstdlib>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "platform/QelUtilsTimer.h"

int64_t QelUtils::millisecond() {
    return engine::Clock::current().nowMillis();
}

void QelUtils::randomize() {
    // Two calls within the same second restart the same sequence.
    srand48(static_cast<long>(std::time(nullptr)));
}

long QelUtils::randomInt(long n) {
    // lrand48 is never negative, so n = 6 gives 0 to 5; zero is caught because % 0 is undefined.
    return n == 0 ? 0 : lrand48() % n;
}

void QelUtils::delayExecute(float seconds, const std::function<void(float)>& function) {
    QelUtilsTimer::getInstance()->delayExecute(seconds, function);
}

void QelUtils::log(const char* function, const std::string& message) {
    engine::logDebug("QelUtils", "%s: %s", function, message.c_str());
}

namespace {
std::string localTime(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Must hold the result and its terminator; the longest format here needs 15.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}
}  // namespace

std::string QelUtils::getSystemYMDHMS() {
    return localTime("%Y%m%d%H%M%S");
}
std::string QelUtils::getSystemYMD() {
    return localTime("%Y%m%d");
}
