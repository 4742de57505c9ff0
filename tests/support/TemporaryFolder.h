#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    // Ends with "/".
    const std::string& path() const { return _path; }
    // The same folder as a path, without the final separator.
    std::filesystem::path dir() const { return _dir; }

    // Writes `contents` to `relative` (creating folders) and answers the full path.
    std::string write(const std::string& relative, const std::string& contents) const;
    static std::string read(const std::string& fullPath);

private:
    std::filesystem::path _dir;
    std::string _path;
};
