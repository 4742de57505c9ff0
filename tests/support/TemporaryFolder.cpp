/*
 * Makes a uniquely named folder, writes and reads files as raw bytes, and deletes the folder with
 * the object.
 */
#include "tests/support/TemporaryFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the six X in this buffer, so it holds the real name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantelle-XXXXXX").string();
    // A test without its folder would read and write somewhere shared: stop it at once.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder: " + pattern);
    _dir = pattern;
    _path = pattern + "/";
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing, as a destructor needs.
    std::filesystem::remove_all(_dir, error);
}

std::string TemporaryFolder::write(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path full = _path + relative;
    std::filesystem::create_directories(full.parent_path());
    // The unnamed stream closes here, so the file is complete on return.
    std::ofstream(full, std::ios::binary) << contents;
    return full.string();
}

std::string TemporaryFolder::read(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
