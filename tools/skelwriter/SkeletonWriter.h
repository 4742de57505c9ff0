#pragma once

#include <string>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/contentkit/TextPainter.h"

namespace content {

// Writes a Spine 3.8 skeleton (JSON), its libgdx-format atlas and the atlas page from a
// compact rig; region pictures are painted from their own drawing steps (see PicturePainter):
//   skeleton samples/rig.json size=200,300
//     bone root
//     bone body parent=root pos=0,60 length=120 rotation=90
//     slot body bone=body attachment=body
//     region body slot=body size=80,130 pos=60,0 rotation=-90
//       roundrect at=40,65 size=70,120 r=30 fill=pink
//     region hair slot=hair skin=002 path=hair002 size=90,60   an attachment of skin "002"
//     animation aniIdle
//       rotate body 0:0~ 1:3~ 2:0
class SkeletonWriter {
public:
    struct Files {
        std::string json;
        std::string atlas;
        std::string page;  // PNG bytes
    };

    SkeletonWriter(const Palette& palette, const TextPainter& text)
        : palette_(palette), text_(text) {}

    // pageName is the page picture's file name as the atlas names it.
    Files write(const RecipeNode& entry, const std::string& pageName) const;

private:
    const Palette& palette_;
    const TextPainter& text_;
};

}  // namespace content
