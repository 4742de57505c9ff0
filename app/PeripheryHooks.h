#pragma once

#include <functional>
#include <string>

// Where the session timer reaches the host's periphery services (cross-promotion, rating).
// Our hosts run none, so the defaults only log; a host with such services installs its own.
class PeripheryHooks {
public:
    using StartServices = std::function<void(const std::string& appId, const std::string& url)>;
    using Channel = std::function<std::string()>;

    static void setStartSessionServices(StartServices start);
    static void setStoreChannel(Channel channel);

    static void startSessionServices(const std::string& appId, const std::string& storeUrl);
    // The host's store channel name; empty when the host names none.
    static std::string storeChannel();
};
