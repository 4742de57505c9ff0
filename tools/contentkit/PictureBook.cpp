/*
 * Turns a parsed recipe file into a flat list of pictures and paints one of them on demand. The
 * constructor first resolves shared fragments, then lists each picture followed by its pressed
 * variants, all pointing at the same recipe entry. paint runs that entry's steps in order on a
 * fresh canvas.
 */
#include "tools/contentkit/PictureBook.h"

#include <sstream>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/PicturePainter.h"
#include "tools/contentkit/RecipeFragments.h"

namespace content {

PictureBook::PictureBook(std::vector<RecipeNode> entries) : entries_(std::move(entries)) {
    // Has to precede the check below, which accepts nothing but 'picture' entries.
    const RecipeFragments fragments = RecipeFragments::takeFrom(entries_);
    for (RecipeNode& entry : entries_) {
        entry.children = fragments.expand(entry.children);
    }
    for (const RecipeNode& entry : entries_) {
        const RecipeLine& line = entry.line;
        if (line.word() != "picture") {
            line.fail("expected 'picture PATH WIDTH HEIGHT', got '" + line.word() + "'");
        }
        const std::string path = line.positionalAt(0);
        const int width = static_cast<int>(line.positionalNumber(1));
        const int height = static_cast<int>(line.positionalNumber(2));
        // The pointer leads into entries_, so that vector must not grow or be reordered once
        // pictures are listed. The casts above drop fractions: 112.9 becomes 112.
        pictures_.push_back({path, width, height, false, &entry});
        std::stringstream variants(line.text("variants", ""));
        std::string suffix;
        while (std::getline(variants, suffix, ',')) {
            pictures_.push_back({withSuffix(path, suffix), width, height, true, &entry});
        }
    }
}

PictureBook PictureBook::load(const std::string& file) {
    return PictureBook(RecipeTree::parseFile(file));
}

std::string PictureBook::paint(const Picture& picture, const Palette& palette,
                               const TextPainter& text, double scale) {
    Canvas canvas(picture.width, picture.height, scale);
    PicturePainter painter(canvas, palette, text, picture.pressed);
    for (const RecipeNode& step : picture.recipe->children) {
        painter.paintStep(step);
    }
    return canvas.pngBytes();
}

std::string PictureBook::withSuffix(const std::string& path, const std::string& suffix) {
    // A dot before the last slash belongs to a folder, so "a.b/c" with "_x" gives "a.b/c_x".
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + suffix;
    }
    return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace content
