#pragma once

#include <string>
#include <vector>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/contentkit/TextPainter.h"

namespace content {

// A recipe file of pictures. Each entry names the output path and size; its children are
// the drawing steps (see PicturePainter). Listed suffixes make pressed variants:
//   picture button/snapshot/email.png 112 112 variants=_selected
//     button fill=sky
//     icon envelope
// "fragment" entries hold steps that pictures share (see RecipeFragments).
class PictureBook {
public:
    struct Picture {
        std::string path;
        int width;
        int height;
        bool pressed;
        const RecipeNode* recipe;
    };

    explicit PictureBook(std::vector<RecipeNode> entries);
    static PictureBook load(const std::string& file);

    const std::vector<Picture>& pictures() const { return pictures_; }
    // Paints one picture to PNG bytes, `scale` pixels per design unit.
    static std::string paint(const Picture& picture, const Palette& palette,
                             const TextPainter& text, double scale = 1.0);
    // Inserts a suffix before the extension: "a/b.png" + "_selected" = "a/b_selected.png".
    static std::string withSuffix(const std::string& path, const std::string& suffix);

private:
    std::vector<RecipeNode> entries_;
    std::vector<Picture> pictures_;
};

}  // namespace content
