#pragma once

#include "engine/platform/FileReader.h"

namespace engine {

// The default reader: the file's bytes straight from the disk. Readers that transform data
// derive from it and post-process what `read` gives.
class DiskFileReader : public FileReader {
public:
    std::optional<Data> read(const std::string& fullPath) override;
};

}  // namespace engine
