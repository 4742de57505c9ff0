#include "engine/platform/DiskFileReader.h"

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "DiskFileReader";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<Data> DiskFileReader::read(const std::string& fullPath) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fullPath.c_str(), "rb"));
    if (!file) {
        logError(kTag, "cannot open %s", fullPath.c_str());
        return std::nullopt;
    }
    // Read in blocks rather than trusting a size from seek: the file may change or be a pipe.
    Data bytes;
    std::uint8_t block[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
        bytes.insert(bytes.end(), block, block + count);
    }
    if (std::ferror(file.get())) {
        logError(kTag, "cannot read %s", fullPath.c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
