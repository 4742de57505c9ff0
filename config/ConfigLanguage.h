#pragma once

#include <functional>
#include <string>

// The language name the tables pick their localised files by ("English", "Chinese", ...).
// The application installs where it comes from; until then it is "Default".
class ConfigLanguage {
public:
    using Source = std::function<std::string()>;

    static void setSource(Source source);
    static std::string currentName();
};
