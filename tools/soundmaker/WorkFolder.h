#pragma once

#include <string>

namespace content {

// A private scratch folder for one generator run, removed with everything in it at the end.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // A path inside the folder; each name gets a fresh number so steps never collide.
    std::string file(const std::string& name);

private:
    std::string path_;
    int counter_ = 0;
};

}  // namespace content
