/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it along with
 * the object.
 */
#include "tools/soundmaker/WorkFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace content {

WorkFolder::WorkFolder() {
    const std::string base = std::filesystem::temp_directory_path() / "vantelle-sound-XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable copy ending in a null.
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in " + base);
    }
    path_ = pattern.data();
}

WorkFolder::~WorkFolder() {
    // VANTELLE_KEEP_WORK=1 keeps the scratch files for looking into a sound.
    if (const char* keep = std::getenv("VANTELLE_KEEP_WORK"); keep && std::string(keep) == "1") {
        return;
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string WorkFolder::file(const std::string& name) {
    // Asking twice for a.wav gives 0-a.wav and then 1-a.wav.
    return path_ + "/" + std::to_string(counter_++) + "-" + name;
}

}  // namespace content
