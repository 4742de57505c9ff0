/*
 * Builds contact sheets with cairo in two ways. One path puts every listed picture in a fixed grid
 * of checkerboard cells on white pages; the other lays the smaller pictures over a scene and
 * derives its grid from the scene's size. Both cut the path list into runs of one page, draw each
 * run on a fresh Canvas, save it and collect the file name. They share the cell size, the label
 * drawing and the page numbering, but differ on unreadable pictures: the first leaves the cell
 * without one, the second throws.
 */
#include "tools/contact-sheet/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "tools/contentkit/Canvas.h"

namespace content {

namespace {

// Strip below each cell that holds the label; a row is therefore cell_ + 34 pixels high, 254 for a
// cell of 220.
const int kLabelHeight = 34;

// Fills a size by size area from (x, y) with alternating squares, leaving the source colour and
// the current path changed.
void checkerboard(cairo_t* cr, double x, double y, double size) {
    const double square = 12;
    for (double v = 0; v < size; v += square) {
        for (double u = 0; u < size; u += square) {
            const bool dark = (static_cast<int>(u / square) + static_cast<int>(v / square)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.86 : 0.95, dark ? 0.86 : 0.95, dark ? 0.88 : 0.97);
            // The last row and column are cut to the area: with size 212, seventeen squares of 12
            // cover 204 and the eighteenth is 8 wide.
            cairo_rectangle(cr, x + u, y + v, std::min(square, size - u),
                            std::min(square, size - v));
            cairo_fill(cr);
        }
    }
}

// The caller owns the returned surface and must destroy it. Cairo reports a failed read through
// the status of a surface object, never a null pointer, so that object is released too before
// throwing.
cairo_surface_t* loadPicture(const std::string& file) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        throw std::runtime_error("cannot read picture " + file);
    }
    return picture;
}

// Pads the number to at least two digits: 3 gives "-03.png", while 100 simply grows to three.
std::string sheetName(const std::string& stem, size_t number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%02zu.png", number);
    return stem + suffix;
}

}  // namespace

ContactSheet::ContactSheet(const TextPainter& text, int columns, int rows, int cell)
    : text_(text), columns_(columns), rows_(rows), cell_(cell) {}

// Walks all subfolders. The extension test is case sensitive, so "a.PNG" is passed over.
std::vector<std::string> ContactSheet::findPictures(const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            paths.push_back(std::filesystem::relative(entry.path(), root).string());
        }
    }
    // Directory iteration has no defined order; sorting keeps the pages the same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> ContactSheet::write(const std::string& root,
                                             const std::vector<std::string>& paths,
                                             const std::string& outFolder) const {
    std::vector<std::string> sheets;
    // Must be above zero, because the page loop advances by it. With 6 columns and 5 rows, 65
    // paths give pages of 30, 30 and 5; an empty list writes nothing.
    const size_t perSheet = static_cast<size_t>(columns_ * rows_);
    const int pitch = cell_ + kLabelHeight;
    for (size_t first = 0; first < paths.size(); first += perSheet) {
        Canvas canvas(columns_ * cell_, rows_ * pitch);
        cairo_t* cr = canvas.context();
        // A new Canvas is transparent, so the page is painted white first.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (size_t i = first; i < std::min(paths.size(), first + perSheet); ++i) {
            const size_t slot = i - first;
            // Slots run left to right, then down: slot 8 of 6 columns lands in column 2, row 1.
            drawCell(cr, root + "/" + paths[i], paths[i],
                     static_cast<double>(slot % columns_) * cell_,
                     static_cast<double>(slot / columns_) * pitch);
        }
        // The count before the push gives the number, so the first page is 01.
        sheets.push_back(sheetName(outFolder + "/sheet", sheets.size() + 1));
        canvas.savePng(sheets.back());
    }
    return sheets;
}

void ContactSheet::drawCell(cairo_t* cr, const std::string& file, const std::string& label,
                            double x, double y) const {
    // A margin of 4 pixels on each side keeps neighbouring checkerboards apart.
    const double inner = cell_ - 8;
    checkerboard(cr, x + 4, y + 4, inner);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    // An unreadable picture is skipped, so its labelled, empty checkerboard shows which file
    // failed while the rest of the page is still drawn.
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        const double w = cairo_image_surface_get_width(picture);
        const double h = cairo_image_surface_get_height(picture);
        // Never enlarge small pictures much, so their real size stays readable.
        const double scale = std::min({inner / w, inner / h, 2.0});
        cairo_save(cr);
        // Centres the scaled picture. A 424x106 picture in an inner size of 212 gets scale 0.5,
        // becomes 212x53 and moves down by 79.5. Translation comes before scaling so that it stays
        // in page pixels.
        cairo_translate(cr, x + 4 + (inner - w * scale) / 2, y + 4 + (inner - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(picture);
    drawLabel(cr, label, x, y + cell_);
}

void ContactSheet::drawLabel(cairo_t* cr, const std::string& label, double x, double y) const {
    // Long paths get smaller type so they stay near the cell's width. For a cell of 220 the size
    // is 15 up to 23 characters and 8 at 44; the lower bound of 1 avoids dividing by zero for an
    // empty label.
    const double size = std::min(15.0, 1.6 * cell_ / std::max<size_t>(label.size(), 1));
    const Colour ink{0.36, 0.23, 0.33, 1};
    text_.centred(cr, label, x + cell_ / 2.0, y + kLabelHeight / 2.0 - 4, size, ink,
                  Colour{1, 1, 1, 0.8}, 2);
}

// Filters the pictures first and pages them afterwards, so left-out pictures leave no gaps. A
// background or picture that cannot be read ends the whole call with an exception.
std::vector<std::string> ContactSheet::writeOnBackground(const std::string& root,
                                                         const std::vector<std::string>& paths,
                                                         const std::string& background,
                                                         const std::string& outFolder) const {
    cairo_surface_t* scene = loadPicture(root + "/" + background);
    const int width = cairo_image_surface_get_width(scene);
    const int height = cairo_image_surface_get_height(scene);
    // At least one column and row, even for a scene smaller than a cell. A 1920x1080 scene with
    // cells of 220 gives 8 columns and 4 rows.
    const int columns = std::max(1, width / cell_);
    const int rows = std::max(1, height / (cell_ + kLabelHeight));
    std::vector<std::string> sprites;
    for (const std::string& path : paths) {
        cairo_surface_t* picture = loadPicture(root + "/" + path);
        // Counts as full-screen only when both sides reach half the scene's; a wide, low banner is
        // kept.
        const bool fullScreen = cairo_image_surface_get_width(picture) >= width / 2 &&
                                cairo_image_surface_get_height(picture) >= height / 2;
        cairo_surface_destroy(picture);
        // rfind from position 0 is a starts-with test, so only a fonts folder directly below root
        // is left out.
        if (!fullScreen && path.rfind("fonts/", 0) != 0) {
            sprites.push_back(path);
        }
    }
    const std::string stem = outFolder + "/on-" + std::filesystem::path(background).stem().string();
    std::vector<std::string> sheets;
    const size_t perSheet = static_cast<size_t>(columns * rows);
    for (size_t first = 0; first < sprites.size(); first += perSheet) {
        Canvas canvas(width, height);
        cairo_t* cr = canvas.context();
        cairo_set_source_surface(cr, scene, 0, 0);
        cairo_paint(cr);
        // Splits the unused width evenly: 1920 - 8 * 220 leaves 80 on each side. Rows start at the
        // top edge.
        const double left = (width - columns * cell_) / 2.0;
        for (size_t i = first; i < std::min(sprites.size(), first + perSheet); ++i) {
            const size_t slot = i - first;
            const double x = left + static_cast<double>(slot % columns) * cell_;
            const double y = static_cast<double>(slot / columns) * (cell_ + kLabelHeight);
            cairo_surface_t* picture = loadPicture(root + "/" + sprites[i]);
            const double w = cairo_image_surface_get_width(picture);
            const double h = cairo_image_surface_get_height(picture);
            // The limit of 1.0 means pictures are shrunk to fit but never enlarged, so sizes stay
            // comparable with the scene.
            const double scale = std::min({(cell_ - 8) / w, (cell_ - 8) / h, 1.0});
            cairo_save(cr);
            cairo_translate(cr, x + (cell_ - w * scale) / 2, y + (cell_ - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
            drawLabel(cr, sprites[i], x, y + cell_);
        }
        sheets.push_back(sheetName(stem, sheets.size() + 1));
        canvas.savePng(sheets.back());
    }
    cairo_surface_destroy(scene);
    return sheets;
}

}  // namespace content
