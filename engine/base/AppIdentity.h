#pragma once

#include <string>

namespace engine {

// Who the running program is, as its host names it before anything starts (the way
// SDL_GetPrefPath takes an organisation and an application): the name of its per-user data
// folder and the prefix of its own environment variables. With no prefix the engine reads
// none of its own variables.
class AppIdentity {
public:
    static void set(std::string folderName, std::string environmentPrefix);
    // Back to a neutral identity: folder "app", no variables of its own.
    static void reset();
    static const std::string& folderName();
    // The value of "<prefix><name>" (e.g. "WRITABLE_PATH"); empty when unset or no prefix.
    static std::string environment(const char* name);
};

}  // namespace engine
