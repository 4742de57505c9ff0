#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantelle-XXXXXX").string();
        _path = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }

    // Ends with "/".
    const std::string& path() const { return _path; }

    // Writes `contents` to `relative` (creating folders) and answers the full path.
    std::string write(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path full = _path + relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full.string();
    }

    static std::string read(const std::string& fullPath) {
        std::ifstream in(fullPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string _path;
};
