#pragma once

#include <rapidjson/document.h>

#include "tools/contentkit/RecipeTree.h"
#include "tools/docwriter/NodeAttributes.h"

namespace content {

// Collects the timelines of a document's nodes and writes the content's "Animation" object.
// In a layout a timeline sits under the node it animates, its frames under it:
//   sprite star file=particles/tex_star.png pos=100,100
//     timeline Scale
//       frame 0 x=0 y=0
//       frame 20 x=1 y=1 ease=back.out
class TimelineWriter {
public:
    TimelineWriter(const NodeAttributes& attributes, rapidjson::Document::AllocatorType& allocator);

    void add(int actionTag, const RecipeNode& timeline);
    rapidjson::Value animation(int duration, double speed);
    // The editor's own curve, given by ease=custom points=x0,y0,x1,y1,x2,y2,x3,y3.
    static constexpr int kCustomEasing = -1;

    // Easing names (sine.in ... bounce.inout, custom) or numbers, as the engine's tween types.
    static int easingType(const std::string& name, const RecipeLine& line);

private:
    rapidjson::Value frame(const std::string& property, const RecipeLine& line) const;

    const NodeAttributes& attributes_;
    rapidjson::Document::AllocatorType& allocator_;
    rapidjson::Value timelines_;
};

}  // namespace content
