#pragma once

#include <string>

#include "config/ConfigDataTemplate.h"

// Store links, identifiers and e-mail templates handed to the host.
struct CommonTemplate {
    std::string Key;
    std::string Value;

    static void InitData();
};
