#pragma once

#include <string>

// A picture swap for a pressed, selected or disabled node: the suffix inserted into the
// picture's file name (with `replacement` after it), or, when the suffix is "|", the whole
// file `replacement`. `async` asks the node class to load the new picture in the background.
struct QelPictureSuffix {
    static constexpr const char* kWholeFile = "|";

    std::string suffix;
    std::string replacement;
    bool async = false;
};
