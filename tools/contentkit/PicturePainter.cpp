/*
 * Executes drawing steps on one canvas, each painted over what is already there. paintStep finds
 * the method for a step's first word in a table; the method reads its keys, builds paths and hands
 * them to the form, shape or icon painter. Most forms take their look from styleOf, which starts
 * from the house style and lets the step's keys override it. The only state passed between steps
 * is the button's colour, centre and size, so an icon meant for a button must follow it.
 */
#include "tools/contentkit/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "tools/contentkit/AlphaMask.h"
#include "tools/contentkit/PatternPainter.h"
#include "tools/contentkit/SeededRandom.h"
#include "tools/contentkit/TaperedStroke.h"

namespace content {

namespace {

// Empty text gives an empty list and a trailing comma adds nothing, but an empty item in the
// middle is kept: "a,,b" has three items.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        items.push_back(item);
    }
    return items;
}

// The step's place goes along with each item, so a number that does not parse can be reported
// where it stands in the recipe.
std::vector<double> numberList(const RecipeLine& step, const std::string& key) {
    std::vector<double> numbers;
    for (const std::string& item : splitList(step.text(key))) {
        numbers.push_back(parseNumber(item, step.place()));
    }
    return numbers;
}

}  // namespace

// The button members start as pink, the canvas centre and its shorter side, so an icon step works
// without a button before it.
PicturePainter::PicturePainter(Canvas& canvas, const Palette& palette, const TextPainter& text,
                               bool pressed)
    : canvas_(canvas),
      palette_(palette),
      text_(text),
      shapes_(canvas.context(), palette),
      forms_(canvas, palette),
      icons_(canvas.context(), shapes_),
      zuli_(forms_),
      pressed_(pressed),
      buttonFill_(palette.colour("pink")),
      buttonCx_(canvas.width() / 2.0),
      buttonCy_(canvas.height() / 2.0),
      buttonSize_(std::min(canvas.width(), canvas.height())) {}

// Several words share the shape method, which reads the word again to pick its path. unite
// compares against that same pointer to recognise a shape, so a new simple shape belongs under it
// and also in shapeNamed.
const std::map<std::string, PicturePainter::Step>& PicturePainter::steps() {
    static const std::map<std::string, Step> table = {
        {"button", &PicturePainter::button},     {"icon", &PicturePainter::icon},
        {"disc", &PicturePainter::shape},        {"ellipse", &PicturePainter::shape},
        {"roundrect", &PicturePainter::shape},   {"star", &PicturePainter::shape},
        {"heart", &PicturePainter::shape},       {"drop", &PicturePainter::shape},
        {"sparkle", &PicturePainter::shape},     {"strand", &PicturePainter::shape},
        {"union", &PicturePainter::unite},       {"glow", &PicturePainter::glow},
        {"gradient", &PicturePainter::gradient}, {"text", &PicturePainter::text},
        {"caption", &PicturePainter::caption},   {"zuli", &PicturePainter::zuli},
        {"scatter", &PicturePainter::scatter},   {"card", &PicturePainter::card},
        {"ground", &PicturePainter::ground},     {"inset", &PicturePainter::inset},
    };
    return table;
}

// Wraps a bare line as a node without children, so both overloads follow the same checks.
void PicturePainter::paintStep(const RecipeLine& step) {
    paintStep(RecipeNode{step, {}});
}

void PicturePainter::paintStep(const RecipeNode& step) {
    auto found = steps().find(step.line.word());
    if (found == steps().end()) {
        step.line.fail("unknown drawing step '" + step.line.word() + "'");
    }
    // Steps other than these two never look at their children, so wrongly indented lines would
    // vanish silently without this check.
    if (!step.children.empty() && step.line.word() != "union" && step.line.word() != "inset") {
        step.line.fail("only 'union' and 'inset' have parts indented below them");
    }
    (this->*(found->second))(step);
}

// The step's alpha multiplies the colour's own: a colour at half opacity with alpha=0.5 ends at
// 0.25.
Colour PicturePainter::colourOf(const RecipeLine& step, const std::string& key,
                                const std::string& fallback) const {
    Colour colour = palette_.colour(step.text(key, fallback));
    colour.a *= step.number("alpha", 1.0);
    return colour;
}

// Takes the house style for the fill, then overrides it key by key. Callers such as text, caption
// and card adjust the result afterwards, so what they set wins over the keys read here.
FormStyle PicturePainter::styleOf(const RecipeLine& step, const Colour& fill) const {
    // Text steps name their outline's colour with "outline" and its width with "width".
    const bool text = step.word() == "text" || step.word() == "caption";
    FormStyle style =
        forms_.houseStyle(fill, text ? 0 : step.number("outline", palette_.style("outline.thin")));
    if (step.has("line")) {
        style.outline = palette_.colour(step.text("line"));
    }
    const std::string gradient = step.text("gradient", "linear");
    if (gradient == "radial") {
        style.gradient = GradientKind::Radial;
    } else if (gradient == "flat" || step.has("flat")) {
        style.gradient = GradientKind::Flat;
    } else if (gradient != "linear") {
        step.fail("gradient is linear, radial or flat, not '" + gradient + "'");
    }
    // One named end is enough; the other is then derived from the fill, so the form still runs
    // from light to dark.
    if (step.has("from") || step.has("to")) {
        style.hasEnds = true;
        style.light = step.has("from") ? palette_.colour(step.text("from")) : fill.lighter(0.22);
        style.dark = step.has("to") ? palette_.colour(step.text("to")) : fill.darker(0.1);
    }
    // The flat key only changes the defaults: "flat shade=0.2" still gets its shade, but no rim
    // light.
    const bool flat = step.has("flat");
    style.shade = step.number("shade", flat ? 0 : style.shade);
    style.rim = step.number("rim", flat ? 0 : style.rim);
    style.gloss = step.number("gloss", 0);
    if (step.has("shade.colour")) {
        style.hasShadeColour = true;
        style.shadeColour = palette_.colour(step.text("shade.colour"));
    }
    style.shadow = step.has("shadow");
    if (step.has("pattern")) {
        style.pattern = step.text("pattern");
        // Checked here so that a misspelt pattern stops the run before the form is painted.
        PatternPainter::check(style.pattern);
        style.patternColour = palette_.colour(step.text("pattern.colour", "white"))
                                  .withAlpha(step.number("pattern.alpha", 0.6));
        style.patternSize = step.number("pattern.size", 16);
    }
    // The fill's alpha fades the whole form, outline and shading included.
    style.alpha = fill.a;
    // The fade has moved to the style's alpha, so the fill itself becomes opaque and is not faded
    // a second time.
    style.fill.a = 1;
    return style;
}

// A plain step skips the style altogether and fills each part on its own in one colour. Parts are
// handled in turn, shadow then fill, so a later part's shadow falls on the earlier ones.
void PicturePainter::paintForm(const RecipeLine& step, const Form& form, const Colour& fill) const {
    if (step.has("plain")) {
        for (const ShapePath& part : form) {
            if (step.has("shadow")) {
                forms_.shadow({part});
            }
            shapes_.fill(part, fill);
        }
        return;
    }
    forms_.paint(form, styleOf(step, fill));
}

// Reads only fill, alpha and shape from the step; the rest of the look is the house style, so
// buttons stay alike. The pressed version is smaller and darker. It stores the colour, centre and
// size that a following icon uses.
void PicturePainter::button(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    // The body with its outline fits inside the margin, the shadow's blur and its drop.
    const double outline = palette_.style("outline.width");
    const double blur = palette_.style("shadow.blur");
    const double room = palette_.style("margin") + blur;
    // Say the canvas is 112 square with margin 2, blur 4, outline 6 and offset 3: room is 6, w is
    // 88 and h is 85. The body then runs from 12 to 97 vertically; outline, offset and blur take
    // it to 110, and the margin fills the last 2.
    const double w = canvas_.width() - 2 * room - 2 * outline;
    const double h = canvas_.height() - 2 * room - 2 * outline - palette_.style("shadow.offset");
    const double shrink = pressed_ ? palette_.style("pressed.scale") : 1.0;
    buttonFill_ = colourOf(step, "fill", "pink");
    if (pressed_) {
        buttonFill_ = buttonFill_.darker(palette_.style("pressed.darken"));
    }
    buttonCx_ = canvas_.width() / 2.0;
    // Computed from the full height and not the shrunk one, so a pressed button shrinks about its
    // own centre and does not jump. It sits above the canvas centre by half the shadow's offset.
    buttonCy_ = room + outline + h / 2;
    // The shorter side sets the circle's diameter, the corner radius and the size of the icon, so
    // the icon shrinks along with a pressed button.
    buttonSize_ = std::min(w, h) * shrink;
    const std::string kind = step.text("shape", "circle");
    ShapePath body;
    if (kind == "circle") {
        body = ShapePaths::circle(buttonCx_, buttonCy_, buttonSize_ / 2);
    } else if (kind == "rounded") {
        body = ShapePaths::roundedRect(buttonCx_ - w * shrink / 2, buttonCy_ - h * shrink / 2,
                                       w * shrink, h * shrink, buttonSize_ * 0.28);
    } else {
        step.fail("button shape must be circle or rounded, not '" + kind + "'");
    }
    // The fill is already darkened when pressed, so the tones derived from it here darken too.
    FormStyle style = forms_.houseStyle(buttonFill_, outline);
    style.gradient = GradientKind::Radial;
    style.shadow = true;
    style.gloss = palette_.style("highlight.opacity");
    forms_.paint({body}, style);
}

// "size" is measured in the inner picture's own units, so on this canvas the inset covers size
// times scale, with "at" as its top left corner.
void PicturePainter::inset(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    // The steps below paint a picture of their own (shadows and masks at its scale), which is
    // then laid on this one: a list thumbnail shows the item exactly as it is drawn.
    const auto [x, y] = step.pair("at");
    const auto [w, h] = step.pair("size");
    const double scale = step.number("scale", 1.0);
    if (w <= 0 || h <= 0 || scale <= 0) {
        step.fail("an inset needs a size and a scale above 0");
    }
    // Canvases paint at a quarter pixel per unit at least; a smaller inset is painted at
    // that and shrunk when laid on.
    const double pixelsPerUnit = std::max(canvas_.scale() * scale, 0.25);
    Canvas picture(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), pixelsPerUnit);
    // The inner painter is told it is not pressed because the pressed look is applied to the
    // finished picture below; otherwise its steps would darken and shrink twice. It also has
    // button state of its own, so an icon inside never picks up the outer button.
    PicturePainter painter(picture, palette_, text_, false);
    for (const RecipeNode& part : node.children) {
        painter.paintStep(part);
    }
    cairo_t* cr = canvas_.context();
    cairo_save(cr);
    if (pressed_) {
        // On a pressed button the inset darkens and shrinks with the button body.
        const double shrink = palette_.style("pressed.scale");
        // Moving the centre to the origin, scaling and moving back keeps the canvas centre fixed.
        // This has to come before the placement below, so that the inset's position shrinks as
        // well as its size.
        cairo_translate(cr, canvas_.width() / 2.0, canvas_.height() / 2.0);
        cairo_scale(cr, shrink, shrink);
        cairo_translate(cr, -canvas_.width() / 2.0, -canvas_.height() / 2.0);
    }
    cairo_translate(cr, x, y);
    // The surface is laid down at one pixel per unit, so dividing by its resolution turns pixels
    // back into inner units before the inset's scale applies.
    cairo_scale(cr, scale / pixelsPerUnit, scale / pixelsPerUnit);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    if (pressed_) {
        // Black is laid through the picture's own alpha, so the inset darkens while its
        // transparent surroundings stay untouched.
        cairo_set_source_rgba(cr, 0, 0, 0, palette_.style("pressed.darken"));
        cairo_mask_surface(cr, picture.surface(), 0, 0);
    }
    cairo_restore(cr);
}

void PicturePainter::card(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    // The soft round card list thumbnails sit on, filling the picture inside the margin, the
    // outline and the shadow's reach, so a row of thumbnails reads as one set.
    const double outline = step.number("outline", palette_.style("outline.thin"));
    // The outline is drawn outside the body, so its width is part of the room on each side. The
    // shadow's offset is taken from the height only, as extra space at the bottom.
    const double room = palette_.style("margin") + palette_.style("shadow.blur") + outline;
    const double w = canvas_.width() - 2 * room;
    const double h = canvas_.height() - 2 * room - palette_.style("shadow.offset");
    if (w <= 0 || h <= 0) {
        step.fail("the picture is too small for a card");
    }
    const ShapePath body = ShapePaths::roundedRect(room, room, w, h, std::min(w, h) * 0.22);
    FormStyle style = styleOf(step, colourOf(step, "fill", "white"));
    style.outlineWidth = outline;
    style.shadow = true;
    // A card is lit from a spot unless the step has a gradient key of its own.
    if (!step.has("gradient")) {
        style.gradient = GradientKind::Radial;
    }
    forms_.paint({body}, style);
}

void PicturePainter::ground(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    // The soft shadow a thing casts on what it stands on.
    const auto [cx, cy] = step.pair("at");
    const auto [rx, ry] = step.pair("radii");
    AlphaMask spot(canvas_, 0, 0, canvas_.pixelWidth(), canvas_.pixelHeight());
    cairo_new_path(spot.context());
    // The ellipse is drawn smaller than asked because the blur spreads it outwards again:
    // radii=40,10 draws 32 by 7 and blurs by 6.
    ShapePaths::ellipse(cx, cy, rx * 0.8, ry * 0.7)(spot.context());
    cairo_fill(spot.context());
    spot.blur(std::min(rx, ry) * 0.6);
    // Here alpha is the shadow's opacity itself and replaces the palette's value, where colourOf
    // would multiply.
    const double opacity = step.number("alpha", palette_.style("shadow.opacity"));
    spot.paintThrough(canvas_.context(), palette_.colour("ink").withAlpha(opacity));
}

void PicturePainter::icon(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    // Without "at" the icon is centred on the last button, or on the canvas if there was none. Its
    // size is a share of the button's, 0.62 by default.
    const auto [cx, cy] = step.pair("at", {buttonCx_, buttonCy_});
    const double size = buttonSize_ * step.number("scale", 0.62);
    Colour fill = colourOf(step, "colour", "white");
    if (pressed_) {
        fill = fill.darker(palette_.style("pressed.darken"));
    }
    // The outline follows the button's colour and not the icon's. On a pressed button that colour
    // is already darkened, so only the icon's fill needs darkening above.
    const Colour outline = step.has("outline") ? palette_.colour(step.text("outline"))
                                               : palette_.outlineOf(buttonFill_);
    // The pictogram is painted on its own layer, then laid on the button with a soft shadow
    // so it sits on the surface instead of looking printed.
    cairo_t* cr = canvas_.context();
    // The group redirects drawing on this context. The icon painter was built with the same
    // context, so its strokes land in the layer without it knowing.
    cairo_push_group(cr);
    icons_.paint(step.positionalAt(0), cx, cy, size, fill, outline);
    cairo_pattern_t* pictogram = cairo_pop_group(cr);
    AlphaMask shadow(canvas_, 0, 0, canvas_.pixelWidth(), canvas_.pixelHeight());
    // Painting the whole layer into the mask leaves the icon's silhouette there, which then only
    // needs blurring to become its shadow.
    cairo_set_source(shadow.context(), pictogram);
    cairo_paint(shadow.context());
    shadow.blur(size * 0.05);
    // Blur and drop follow the icon's size: at 60 units they are 3 and 2.1. The shadow is laid
    // down before the pictogram so that it lies beneath it.
    shadow.paintThrough(cr, outline.darker(0.3).withAlpha(0.45), 0, size * 0.035);
    cairo_set_source(cr, pictogram);
    cairo_paint(cr);
    // Popping the group handed over a reference of its own, which is released here.
    cairo_pattern_destroy(pictogram);
}

// Ellipse and roundrect take their extent from their own keys and ignore r; the other kinds use r.
// All are centred on (cx, cy), so rotating about that point turns them in place.
ShapePath PicturePainter::shapeNamed(const RecipeLine& step, const std::string& kind, double cx,
                                     double cy, double r) const {
    if (kind == "disc") {
        return ShapePaths::circle(cx, cy, r);
    }
    if (kind == "star") {
        const double points = step.number("points", 5);
        // Checked as a number before the cast, which drops a fraction: points=5.7 gives a star
        // with 5.
        if (points < 3 || points > 24) {
            step.fail("a star has 3 to 24 points");
        }
        return ShapePaths::star(cx, cy, r, static_cast<int>(points), step.number("inner", 0.5));
    }
    if (kind == "heart") {
        return ShapePaths::heart(cx, cy, r);
    }
    if (kind == "drop") {
        return ShapePaths::drop(cx, cy, r);
    }
    if (kind == "sparkle") {
        return ShapePaths::sparkle(cx, cy, r);
    }
    if (kind == "ellipse") {
        const auto [rx, ry] = step.pair("radii");
        return ShapePaths::ellipse(cx, cy, rx, ry);
    }
    if (kind == "roundrect") {
        const auto [w, h] = step.pair("size");
        return ShapePaths::roundedRect(cx - w / 2, cy - h / 2, w, h, step.number("r", 0));
    }
    step.fail("unknown shape '" + kind + "'");
}

// Gives the path alone, without colour or style, so a shape can stand by itself or be part of a
// union.
ShapePath PicturePainter::shapeOf(const RecipeLine& step) const {
    if (step.word() == "strand") {
        const std::vector<double> numbers = numberList(step, "points");
        // Coordinates come in pairs and a curve needs two points, hence an even count of at least
        // four. This also keeps the pairing loop below within the list.
        if (numbers.size() < 4 || numbers.size() % 2 != 0) {
            step.fail("a strand wants points=x,y,x,y[,...] (two points or more)");
        }
        std::vector<std::pair<double, double>> points;
        for (size_t i = 0; i < numbers.size(); i += 2) {
            points.push_back({numbers[i], numbers[i + 1]});
        }
        // By default a strand is 4 wide at its first point and thins to nothing at its last, so
        // the order of the points decides which end is the tip.
        const auto [start, end] = step.pair("width", {4, 0});
        return taperedStroke(curveThrough(points), start, end);
    }
    const auto [cx, cy] = step.pair("at");
    const ShapePath shape = shapeNamed(step, step.word(), cx, cy, step.number("r", 0));
    // The angle turns the shape about its own centre, so "at" keeps its meaning. Strands have
    // returned before this and take no angle.
    return step.has("angle") ? ShapePaths::rotated(shape, cx, cy, step.number("angle")) : shape;
}

void PicturePainter::shape(const RecipeNode& node) {
    paintForm(node.line, {shapeOf(node.line)}, colourOf(node.line, "fill", "white"));
}

// Collects the parts' paths and paints them as one form. Colour and style are read from the
// union's own line only; a fill key on a part has no effect.
void PicturePainter::unite(const RecipeNode& node) {
    Form form;
    for (const RecipeNode& part : node.children) {
        auto found = steps().find(part.line.word());
        // A word that is not in the table passes here on purpose of the condition and is left to
        // shapeOf, which rejects it as an unknown shape.
        if (found != steps().end() && found->second != &PicturePainter::shape) {
            part.line.fail("a union holds shapes only, not '" + part.line.word() + "'");
        }
        form.push_back(shapeOf(part.line));
    }
    if (form.empty()) {
        node.line.fail("a union needs shapes indented below it");
    }
    paintForm(node.line, form, colourOf(node.line, "fill", "white"));
}

void PicturePainter::glow(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    const auto [cx, cy] = step.pair("at");
    shapes_.glow(cx, cy, step.number("r"), colourOf(step, "colour", "white"));
}

void PicturePainter::gradient(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    cairo_t* cr = canvas_.context();
    cairo_pattern_t* pattern = nullptr;
    Colour first;
    Colour last;
    // The inner key alone selects the radial form, which then also needs at, r and outer;
    // otherwise the colours run from the top of the canvas to the bottom.
    if (step.has("inner")) {
        const auto [cx, cy] = step.pair("at");
        pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, step.number("r"));
        first = palette_.colour(step.text("inner"));
        last = palette_.colour(step.text("outer"));
    } else {
        pattern = cairo_pattern_create_linear(0, 0, 0, canvas_.height());
        first = palette_.colour(step.text("top"));
        last = palette_.colour(step.text("bottom"));
    }
    cairo_pattern_add_color_stop_rgba(pattern, 0, first.r, first.g, first.b, first.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, last.r, last.g, last.b, last.a);
    cairo_set_source(cr, pattern);
    // Covers the whole canvas, with the last colour continuing beyond the radius. Opaque colours
    // hide what was drawn before, so a background gradient goes first.
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

// Starts from the common style but resets what suits solid forms and not letters: lettering is
// flat unless from or to names an end, has no shade or rim light unless asked, and gets an ink
// outline by default.
void PicturePainter::text(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    const auto [cx, cy] = step.pair("at");
    const Colour fill = colourOf(step, "fill", "white");
    FormStyle style = styleOf(step, fill);
    style.outline = palette_.colour(step.text("outline", "ink"));
    style.outlineWidth = step.number("width", palette_.style("outline.width"));
    if (!step.has("from") && !step.has("to")) {
        style.gradient = GradientKind::Flat;
    }
    style.shade = step.number("shade", 0);
    style.rim = step.number("rim", 0);
    // Letters are shaded across their strokes, about a sixth of the size wide.
    style.relief = step.number("size") / 6;
    forms_.paint({text_.path(step.positionalAt(0), cx, cy, step.number("size"))}, style);
}

// Running text is kept plain: gradient, shade and rim light are switched off after styleOf has
// read them, so those keys do nothing here. The outline has no width unless the step gives one.
void PicturePainter::caption(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    const std::vector<double> box = numberList(step, "box");
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) {
        step.fail("caption wants box=x,y,w,h");
    }
    FormStyle style = styleOf(step, colourOf(step, "fill", "ink"));
    style.gradient = GradientKind::Flat;
    style.shade = 0;
    style.rim = 0;
    style.outline = palette_.colour(step.text("outline", "white"));
    style.outlineWidth = step.number("width", 0);
    // The block gets the box, then the type size and the line spacing, 32 and 1.25 by default.
    const TextPainter::Block block{
        box[0], box[1], box[2], box[3], step.number("size", 32), step.number("spacing", 1.25)};
    // The lines go in as the parts of one form, so outlines of neighbouring lines merge where they
    // touch.
    forms_.paint(text_.blockLines(step.positionalAt(0), block), style);
}

void PicturePainter::zuli(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    const auto [cx, cy] = step.pair("at");
    cairo_t* cr = canvas_.context();
    // Saved even without a clip, so the restore at the end always has its match; the restore also
    // lifts the clip for the steps that follow.
    cairo_save(cr);
    if (step.has("clip")) {
        // A portrait cut off by its card, as on the icon.
        const std::vector<double> box = numberList(step, "clip");
        if (box.size() != 5) {
            step.fail("clip wants x,y,w,h,corner");
        }
        // A path left over on the context would otherwise become part of the clip.
        cairo_new_path(cr);
        ShapePaths::roundedRect(box[0], box[1], box[2], box[3], box[4])(cr);
        cairo_clip(cr);
    }
    zuli_.paint(cx, cy, step.number("r"));
    cairo_restore(cr);
}

// Paints a number of shapes at random places within an area. The numbers come from a seeded
// generator, so the same step gives the same picture again, and another seed gives another
// arrangement.
void PicturePainter::scatter(const RecipeNode& node) {
    const RecipeLine& step = node.line;
    SeededRandom random(static_cast<uint64_t>(step.number("seed", 1)));
    const std::vector<double> area = numberList(step, "area");
    const std::vector<std::string> fills = splitList(step.text("fill", "white"));
    if (area.size() != 4 || fills.empty()) {
        step.fail("scatter wants area=x,y,w,h and fill=colour[,colour...]");
    }
    const auto [rMin, rMax] = step.pair("r");
    const std::string kind = step.text("shape", "star");
    const double count = step.number("count");
    // The upper bound keeps a slip in a recipe from painting for ages, since each shape goes
    // through the full form painting.
    if (count < 0 || count > 10000) {
        step.fail("scatter count is 0 to 10000");
    }
    for (int i = 0; i < count; ++i) {
        // Each shape draws x, y, radius and colour in this order. Adding, dropping or swapping a
        // draw would shift the values of everything after it and change existing pictures.
        const double cx = random.between(area[0], area[0] + area[2]);
        const double cy = random.between(area[1], area[1] + area[3]);
        const double r = random.between(rMin, rMax);
        Colour fill = palette_.colour(fills[random.index(static_cast<int>(fills.size()))]);
        // Replaces the colour's own alpha instead of multiplying it as colourOf does.
        fill.a = step.number("alpha", 1.0);
        // Shapes are painted one by one with their own outline and shading, so a later one lies on
        // top of an earlier one where they overlap.
        paintForm(step, {shapeNamed(step, kind, cx, cy, r)}, fill);
    }
}

}  // namespace content
