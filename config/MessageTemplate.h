#pragma once

#include <string>

#include "config/ConfigDataTemplate.h"

// A localised text from the message table of the current language.
struct MessageTemplate {
    std::string Key;
    // May hold several variants separated by "|||".
    std::string Text;

    static void InitData();
    // The table file for a language name.
    static std::string fileForLanguage(const std::string& languageName);
};
