#pragma once

#include <map>
#include <string>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/FormPainter.h"
#include "tools/contentkit/IconPainter.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeTree.h"
#include "tools/contentkit/ShapePainter.h"
#include "tools/contentkit/TextPainter.h"
#include "tools/contentkit/ZuliFacePainter.h"

namespace content {

// Paints the drawing steps of one picture recipe onto a canvas, in design units. Each child
// line of a recipe is one step (assets/README.md lists every key):
//   button shape=circle fill=pink          the button body; icons sit on it
//   icon home                              a pictogram on the last button
//   disc at=40,40 r=30 fill=mint           and ellipse, roundrect, star, heart, drop, sparkle
//   union fill=white shadow                one form united from the shapes indented below it
//   strand points=10,10,30,5,50,20 width=6,0 fill=hair.zuli   a tapered stroke
//   glow at=32,32 r=30 colour=white        a soft radial glow
//   card fill=white                        the soft round card thumbnails sit on
//   ground at=60,110 radii=40,8            the soft shadow of a thing standing there
//   gradient top=sky bottom=cream          the whole canvas (or inner=, outer=, at=, r=)
//   text "Hello" at=100,40 size=30 fill=white outline=pink.deep
//   caption "A longer line" box=20,20,300,120 size=32 fill=ink   wrapped dialogue text
//   zuli at=60,60 r=40                     the heroine's face
//   inset at=10,10 size=180,200 scale=0.5  the steps indented below, painted as a picture of
//                                          that size and laid here at that scale
//   scatter shape=star count=20 seed=3 r=6,14 fill=gold,white area=0,0,768,400
// Shapes take the form keys: fill= from= to= gradient=linear|radial|flat outline=WIDTH
// line=COLOUR shadow shade= shade.colour= rim= gloss= pattern=dots pattern.colour= pattern.size=
// pattern.alpha= alpha= angle=DEGREES, and the words flat (no gradient or shading) and plain
// (fill only).
// A pressed picture (the "_selected" variant of a button) darkens and shrinks its button.
class PicturePainter {
public:
    PicturePainter(Canvas& canvas, const Palette& palette, const TextPainter& text, bool pressed);

    void paintStep(const RecipeNode& step);
    void paintStep(const RecipeLine& step);

private:
    using Step = void (PicturePainter::*)(const RecipeNode&);
    static const std::map<std::string, Step>& steps();

    void button(const RecipeNode& step);
    void icon(const RecipeNode& step);
    void card(const RecipeNode& step);
    void inset(const RecipeNode& step);
    void ground(const RecipeNode& step);
    void shape(const RecipeNode& step);
    void unite(const RecipeNode& step);
    void glow(const RecipeNode& step);
    void gradient(const RecipeNode& step);
    void text(const RecipeNode& step);
    void caption(const RecipeNode& step);
    void zuli(const RecipeNode& step);
    void scatter(const RecipeNode& step);

    ShapePath shapeNamed(const RecipeLine& step, const std::string& kind, double cx, double cy,
                         double r) const;
    ShapePath shapeOf(const RecipeLine& step) const;
    FormStyle styleOf(const RecipeLine& step, const Colour& fill) const;
    void paintForm(const RecipeLine& step, const Form& form, const Colour& fill) const;
    Colour colourOf(const RecipeLine& step, const std::string& key,
                    const std::string& fallback) const;

    Canvas& canvas_;
    const Palette& palette_;
    const TextPainter& text_;
    ShapePainter shapes_;
    FormPainter forms_;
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
