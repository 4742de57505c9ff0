#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

// Command line of the generators: "--name value" options (the required ones and any of the
// optional ones) and input files (at least one unless filesWanted is false).
class ToolArguments {
public:
    ToolArguments(int argc, char** argv, std::set<std::string> required, bool filesWanted = true,
                  std::set<std::string> optional = {});

    const std::string& option(const std::string& name) const;
    std::string option(const std::string& name, const std::string& fallback) const;
    const std::vector<std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> options_;
    std::vector<std::string> files_;
};

}  // namespace content
