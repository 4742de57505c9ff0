#pragma once

#include <string>
#include <vector>

namespace engine {
class ManualClock;
}

// scene-doc DOC.json [--play ANIMATION --time SECONDS] [--search FOLDER]...
// Builds the document on an engine without a window, optionally plays an animation for a
// time on simulated frames, and prints the tree. Exit code 0 when the document was built,
// 1 when it could not be, 2 for wrong arguments.
class SceneDocRun {
public:
    static int run(const std::vector<std::string>& arguments);

private:
    struct Request {
        std::string document;
        std::string animation;
        double seconds = 0.0;
        std::vector<std::string> searchPaths;
    };
    // False, with a message on standard error, for wrong arguments.
    static bool parse(const std::vector<std::string>& arguments, Request* request);
    static int build(const Request& request, engine::ManualClock& clock);
};
