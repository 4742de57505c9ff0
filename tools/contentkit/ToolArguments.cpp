/*
 * Sorts the command line into named values and input files, and throws on the first thing that
 * does not fit, so a finished object holds every required option.
 */
#include "tools/contentkit/ToolArguments.h"

#include <stdexcept>

namespace content {

ToolArguments::ToolArguments(int argc, char** argv, std::set<std::string> required,
                             bool filesWanted, std::set<std::string> optional) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A single dash does not make an option: -x counts as a file.
        if (word.rfind("--", 0) != 0) {
            if (!filesWanted) {
                throw std::runtime_error("unexpected word " + word);
            }
            files_.push_back(word);
            continue;
        }
        const std::string name = word.substr(2);
        if (required.count(name) == 0 && optional.count(name) == 0) {
            throw std::runtime_error("unknown option " + word);
        }
        if (i + 1 >= argc) {
            throw std::runtime_error("option " + word + " needs a value");
        }
        // Takes the next word whatever it looks like, even one starting with dashes; a repeated
        // option keeps its last value.
        options_[name] = argv[++i];
    }
    for (const std::string& name : required) {
        if (options_.count(name) == 0) {
            throw std::runtime_error("missing option --" + name);
        }
    }
    if (filesWanted && files_.empty()) {
        throw std::runtime_error("no input files given");
    }
}

const std::string& ToolArguments::option(const std::string& name) const {
    // Meant for required names: at throws std::out_of_range for an optional one that was not
    // given.
    return options_.at(name);
}

std::string ToolArguments::option(const std::string& name, const std::string& fallback) const {
    auto found = options_.find(name);
    return found == options_.end() ? fallback : found->second;
}

}  // namespace content
