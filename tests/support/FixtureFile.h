#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

// The whole text of a test's data file; empty when it cannot be read.
inline std::string readFixtureText(const std::string& directory, const std::string& name) {
    std::ifstream file(directory + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace engine
