#pragma once

#include <rapidjson/document.h>

#include <string>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"

namespace content {

// Writes a scene document in the editor's generation-2 JSON from an indented layout:
//   document game/json/sample.json size=768,1363 duration=40 [type=layer|node] [speed=1]
//     animation aniIn 0 20
//     sprite bg file=snapshotBg.png pos=384,681.5
//     layer panel pos=384,700 size=600,400 anchor=0.5,0.5 background=cream
//       button close file=button/snapshot/close.png pos=560,360 tag=3103 callback=onClose
//         timeline Scale
//           frame 0 x=0 y=0
//           frame 20 x=1 y=1 ease=back.out
// Node words: sprite, image, layer, panel, node, button, text, bmtext, list, scroll, pages,
// particle, project, skeleton, map. Every node gets its own ActionTag in document order,
// which binds its timelines.
class DocumentWriter {
public:
    explicit DocumentWriter(const Palette& palette) : palette_(palette) {}

    std::string write(const RecipeNode& entry) const;

private:
    const Palette& palette_;
};

}  // namespace content
