/*
 * Holds two replaceable callbacks for the whole process and falls back to a log line or an empty
 * name while they are unset.
 */
#include "app/PeripheryHooks.h"

#include "engine/base/Log.h"

namespace {
PeripheryHooks::StartServices g_start;
PeripheryHooks::Channel g_channel;
}  // namespace

void PeripheryHooks::setStartSessionServices(StartServices start) {
    g_start = std::move(start);
}
void PeripheryHooks::setStoreChannel(Channel channel) {
    g_channel = std::move(channel);
}

void PeripheryHooks::startSessionServices(const std::string& appId, const std::string& storeUrl) {
    if (g_start) {
        g_start(appId, storeUrl);
        return;
    }
    // Reached only without an installed callback; the store address is not logged.
    engine::logDebug("Periphery", "no session services on this host (app %s)", appId.c_str());
}

std::string PeripheryHooks::storeChannel() {
    return g_channel ? g_channel() : std::string();
}
