#pragma once

#include <map>
#include <string>

#include "tools/contentkit/Colour.h"

namespace content {

// The house palette and style numbers, read from the one style file every recipe shares:
//   colour pink ff9ec7
//   style outline.width 6
class Palette {
public:
    static Palette load(const std::string& path);

    // A palette name, or a literal "#rrggbb[aa]".
    Colour colour(const std::string& nameOrHex) const;
    // The outline that goes with a fill, by the house rule (a darker shade of the same hue).
    Colour outlineOf(const Colour& fill) const;
    double style(const std::string& name) const;

private:
    std::map<std::string, Colour> colours_;
    std::map<std::string, double> styles_;
};

}  // namespace content
