#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

// Command line of the generators: "--name value" options (all required) and input files
// (at least one unless filesWanted is false).
class ToolArguments {
public:
    ToolArguments(int argc, char** argv, std::set<std::string> required, bool filesWanted = true);

    const std::string& option(const std::string& name) const;
    const std::vector<std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> options_;
    std::vector<std::string> files_;
};

}  // namespace content
