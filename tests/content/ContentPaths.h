#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Where the content tests find the generated assets and the sources (set by CTest).
inline std::string assetsDir() {
    const char* dir = std::getenv("VANTELLE_ASSETS");
    return dir ? dir : "assets";
}

inline std::string sourceDir() {
    const char* dir = std::getenv("VANTELLE_SOURCE");
    return dir ? dir : ".";
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The expected shared files, one path a line, comments and blank lines left out.
inline std::vector<std::string> expectedSharedFiles() {
    std::vector<std::string> paths;
    std::istringstream lines(readText(sourceDir() + "/tests/content/shared-files.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') {
            paths.push_back(line);
        }
    }
    return paths;
}

inline bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
