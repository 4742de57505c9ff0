#pragma once

#include <optional>
#include <string>

#include "engine/platform/Data.h"

namespace engine {

// Reads one whole file named by its full path. FileUtils sends every whole-file read through
// the installed reader, which is where decryption or packaging plugs in. Readers may be called
// from worker threads at the same time.
class FileReader {
public:
    virtual ~FileReader() = default;
    // The file's bytes, or nothing when it cannot be read.
    virtual std::optional<Data> read(const std::string& fullPath) = 0;
};

}  // namespace engine
