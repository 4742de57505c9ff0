/*
 * Reads colour and style lines into two maps and answers lookups by name. An unknown name throws
 * instead of falling back to a default, so a typing slip in a recipe stops the run.
 */
#include "tools/contentkit/Palette.h"

#include <stdexcept>

#include "tools/contentkit/RecipeTree.h"

namespace content {

Palette Palette::load(const std::string& path) {
    Palette palette;
    for (const RecipeNode& node : RecipeTree::parseFile(path)) {
        const RecipeLine& line = node.line;
        if (line.word() == "colour") {
            // Assigning through the index means that a later line with the same name replaces the
            // earlier one.
            palette.colours_[line.positionalAt(0)] = Colour::fromHex(line.positionalAt(1));
        } else if (line.word() == "style") {
            palette.styles_[line.positionalAt(0)] = line.positionalNumber(1);
        } else {
            line.fail("expected 'colour' or 'style', got '" + line.word() + "'");
        }
    }
    return palette;
}

Colour Palette::colour(const std::string& nameOrHex) const {
    // The leading '#' alone decides that this is a literal, so a palette name starting with '#'
    // could not be looked up.
    if (!nameOrHex.empty() && nameOrHex[0] == '#') {
        return Colour::fromHex(nameOrHex);
    }
    auto found = colours_.find(nameOrHex);
    if (found == colours_.end()) {
        throw std::runtime_error("no colour named '" + nameOrHex + "' in the palette");
    }
    return found->second;
}

Colour Palette::outlineOf(const Colour& fill) const {
    // Needs the style value "outline.darken"; without it this throws.
    return fill.darker(style("outline.darken"));
}

double Palette::style(const std::string& name) const {
    auto found = styles_.find(name);
    if (found == styles_.end()) {
        throw std::runtime_error("no style value named '" + name + "' in the palette");
    }
    return found->second;
}

}  // namespace content
