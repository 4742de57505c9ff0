/*
 * Keeps one process-wide identity that `set` fills, and builds environment lookups from its
 * prefix.
 */
#include "engine/base/AppIdentity.h"

#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct Identity {
    std::string folderName = "app";
    std::string environmentPrefix;
};

Identity& identity() {
    static Identity current;
    return current;
}

}  // namespace

void AppIdentity::set(std::string folderName, std::string environmentPrefix) {
    // An empty folder name keeps the current one, while the prefix below is replaced even by an
    // empty one.
    if (!folderName.empty()) identity().folderName = std::move(folderName);
    identity().environmentPrefix = std::move(environmentPrefix);
}

void AppIdentity::reset() {
    identity() = Identity();
}

const std::string& AppIdentity::folderName() {
    return identity().folderName;
}

std::string AppIdentity::environment(const char* name) {
    if (identity().environmentPrefix.empty()) return {};
    const char* value = std::getenv((identity().environmentPrefix + name).c_str());
    // getenv gives null for an unset variable, which must not reach the string constructor.
    return value ? value : "";
}

}  // namespace engine
