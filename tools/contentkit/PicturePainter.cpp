#include "tools/contentkit/PicturePainter.h"

#include <sstream>
#include <vector>

#include "tools/contentkit/SeededRandom.h"

namespace content {

namespace {

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        items.push_back(item);
    }
    return items;
}

}  // namespace

PicturePainter::PicturePainter(Canvas& canvas, const Palette& palette, const TextPainter& text,
                               bool pressed)
    : canvas_(canvas),
      palette_(palette),
      text_(text),
      shapes_(canvas.context(), palette),
      icons_(canvas.context(), shapes_),
      zuli_(canvas.context(), shapes_),
      pressed_(pressed),
      buttonFill_(palette.colour("pink")),
      buttonCx_(canvas.width() / 2.0),
      buttonCy_(canvas.height() / 2.0),
      buttonSize_(std::min(canvas.width(), canvas.height())) {}

const std::map<std::string, PicturePainter::Step>& PicturePainter::steps() {
    static const std::map<std::string, Step> table = {
        {"button", &PicturePainter::button},     {"icon", &PicturePainter::icon},
        {"disc", &PicturePainter::shape},        {"ellipse", &PicturePainter::shape},
        {"roundrect", &PicturePainter::shape},   {"star", &PicturePainter::shape},
        {"heart", &PicturePainter::shape},       {"drop", &PicturePainter::shape},
        {"sparkle", &PicturePainter::shape},     {"glow", &PicturePainter::glow},
        {"gradient", &PicturePainter::gradient}, {"text", &PicturePainter::text},
        {"zuli", &PicturePainter::zuli},         {"scatter", &PicturePainter::scatter},
    };
    return table;
}

void PicturePainter::paintStep(const RecipeLine& step) {
    auto found = steps().find(step.word());
    if (found == steps().end()) {
        step.fail("unknown drawing step '" + step.word() + "'");
    }
    (this->*(found->second))(step);
}

Colour PicturePainter::colourOf(const RecipeLine& step, const std::string& key,
                                const std::string& fallback) const {
    Colour colour = palette_.colour(step.text(key, fallback));
    colour.a *= step.number("alpha", 1.0);
    return colour;
}

void PicturePainter::button(const RecipeLine& step) {
    const double margin = palette_.style("margin") + palette_.style("outline.width") / 2;
    const double shadow = palette_.style("shadow.offset");
    const double sink = pressed_ ? palette_.style("pressed.drop") : 0.0;
    const double w = canvas_.width() - 2 * margin;
    const double h = canvas_.height() - 2 * margin - shadow;
    buttonFill_ = colourOf(step, "fill", "pink");
    if (pressed_) {
        buttonFill_ = buttonFill_.darker(palette_.style("pressed.darken"));
    }
    buttonCx_ = canvas_.width() / 2.0;
    buttonCy_ = margin + h / 2 + sink;
    buttonSize_ = std::min(w, h);
    const std::string kind = step.text("shape", "circle");
    ShapePath body;
    if (kind == "circle") {
        body = ShapePaths::circle(buttonCx_, buttonCy_, buttonSize_ / 2);
    } else if (kind == "rounded") {
        body = ShapePaths::roundedRect(margin, margin + sink, w, h, buttonSize_ * 0.28);
    } else {
        step.fail("button shape must be circle or rounded, not '" + kind + "'");
    }
    if (!pressed_) {
        shapes_.dropShadow(body);
    } else {
        shapes_.dropShadow(ShapePaths::translated(body, 0, -sink));
    }
    shapes_.styled(body, buttonFill_, palette_.style("outline.width"));
}

void PicturePainter::icon(const RecipeLine& step) {
    const auto [cx, cy] = step.pair("at", {buttonCx_, buttonCy_});
    const double size = buttonSize_ * step.number("scale", 0.62);
    const Colour fill = colourOf(step, "colour", "white");
    const Colour outline = step.has("outline") ? palette_.colour(step.text("outline"))
                                               : palette_.outlineOf(buttonFill_);
    icons_.paint(step.positionalAt(0), cx, cy, size, fill, outline);
}

ShapePath PicturePainter::shapeNamed(const RecipeLine& step, const std::string& kind, double cx,
                                     double cy, double r) const {
    if (kind == "disc") {
        return ShapePaths::circle(cx, cy, r);
    }
    if (kind == "star") {
        const double points = step.number("points", 5);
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

void PicturePainter::paintShape(const RecipeLine& step, const ShapePath& path,
                                const Colour& fill) const {
    const double outline = step.number("outline", palette_.style("outline.thin"));
    if (step.has("shadow")) {
        shapes_.dropShadow(path);
    }
    if (step.has("plain")) {
        shapes_.fill(path, fill);
    } else if (step.has("flat")) {
        shapes_.flat(path, fill, outline);
    } else {
        shapes_.styled(path, fill, outline);
    }
}

void PicturePainter::shape(const RecipeLine& step) {
    const auto [cx, cy] = step.pair("at");
    const ShapePath path = shapeNamed(step, step.word(), cx, cy, step.number("r", 0));
    paintShape(step, path, colourOf(step, "fill", "white"));
}

void PicturePainter::glow(const RecipeLine& step) {
    const auto [cx, cy] = step.pair("at");
    shapes_.glow(cx, cy, step.number("r"), colourOf(step, "colour", "white"));
}

void PicturePainter::gradient(const RecipeLine& step) {
    const Colour top = palette_.colour(step.text("top"));
    const Colour bottom = palette_.colour(step.text("bottom"));
    cairo_t* cr = canvas_.context();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, canvas_.height());
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

void PicturePainter::text(const RecipeLine& step) {
    const auto [cx, cy] = step.pair("at");
    const Colour fill = colourOf(step, "fill", "white");
    const Colour outline = palette_.colour(step.text("outline", "ink"));
    text_.centred(canvas_.context(), step.positionalAt(0), cx, cy, step.number("size"), fill,
                  outline, step.number("width", palette_.style("outline.width")));
}

void PicturePainter::zuli(const RecipeLine& step) {
    const auto [cx, cy] = step.pair("at");
    zuli_.paint(cx, cy, step.number("r"));
}

void PicturePainter::scatter(const RecipeLine& step) {
    SeededRandom random(static_cast<uint64_t>(step.number("seed", 1)));
    const std::vector<std::string> area = splitList(step.text("area"));
    const std::vector<std::string> fills = splitList(step.text("fill", "white"));
    if (area.size() != 4 || fills.empty()) {
        step.fail("scatter wants area=x,y,w,h and fill=colour[,colour...]");
    }
    const double x = parseNumber(area[0], step.place());
    const double y = parseNumber(area[1], step.place());
    const double w = parseNumber(area[2], step.place());
    const double h = parseNumber(area[3], step.place());
    const auto [rMin, rMax] = step.pair("r");
    const std::string kind = step.text("shape", "star");
    const double count = step.number("count");
    if (count < 0 || count > 10000) {
        step.fail("scatter count is 0 to 10000");
    }
    for (int i = 0; i < count; ++i) {
        const double cx = random.between(x, x + w);
        const double cy = random.between(y, y + h);
        const double r = random.between(rMin, rMax);
        Colour fill = palette_.colour(fills[random.index(static_cast<int>(fills.size()))]);
        fill.a = step.number("alpha", 1.0);
        paintShape(step, shapeNamed(step, kind, cx, cy, r), fill);
    }
}

}  // namespace content
