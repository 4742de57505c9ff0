#pragma once

#include <map>
#include <string>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/IconPainter.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/contentkit/ShapePainter.h"
#include "tools/contentkit/TextPainter.h"
#include "tools/contentkit/ZuliFacePainter.h"

namespace content {

// Paints the drawing steps of one picture recipe onto a canvas. Each child line of a
// recipe is one step:
//   button shape=circle fill=pink          the button body with shadow, shade and highlight
//   icon home                              a pictogram on the last button
//   disc at=40,40 r=30 fill=mint [flat]    and star, heart, drop, sparkle, ellipse, roundrect
//   glow at=32,32 r=30 colour=white        a soft radial glow
//   gradient top=sky bottom=cream          the whole canvas
//   text "Hello" at=100,40 size=30 fill=white outline=pink.deep
//   zuli at=60,60 r=40                     the heroine's face
//   scatter shape=star count=20 seed=3 r=6,14 fill=gold,white area=0,0,768,400
// A pressed picture (the "_selected" variant of a button) sinks and darkens its button.
class PicturePainter {
public:
    PicturePainter(Canvas& canvas, const Palette& palette, const TextPainter& text, bool pressed);

    void paintStep(const RecipeLine& step);

private:
    using Step = void (PicturePainter::*)(const RecipeLine&);
    static const std::map<std::string, Step>& steps();

    void button(const RecipeLine& step);
    void icon(const RecipeLine& step);
    void shape(const RecipeLine& step);
    void glow(const RecipeLine& step);
    void gradient(const RecipeLine& step);
    void text(const RecipeLine& step);
    void zuli(const RecipeLine& step);
    void scatter(const RecipeLine& step);

    ShapePath shapeNamed(const RecipeLine& step, const std::string& kind, double cx, double cy,
                         double r) const;
    void paintShape(const RecipeLine& step, const ShapePath& path, const Colour& fill) const;
    Colour colourOf(const RecipeLine& step, const std::string& key,
                    const std::string& fallback) const;

    Canvas& canvas_;
    const Palette& palette_;
    const TextPainter& text_;
    ShapePainter shapes_;
    IconPainter icons_;
    ZuliFacePainter zuli_;
    bool pressed_;
    // The last button body, which icons sit on and take their outline from.
    Colour buttonFill_;
    double buttonCx_;
    double buttonCy_;
    double buttonSize_;
};

}  // namespace content
