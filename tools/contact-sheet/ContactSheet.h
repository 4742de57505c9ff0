#pragma once

#include <string>
#include <vector>

#include "tools/contentkit/TextPainter.h"

namespace content {

// Lays pictures out in a grid of labelled cells on a checkerboard (so transparency shows),
// several pages when there are many, and writes sheet-01.png, sheet-02.png, ...
class ContactSheet {
public:
    ContactSheet(const TextPainter& text, int columns, int rows, int cell);

    // paths are relative to root; answers the written sheet files.
    std::vector<std::string> write(const std::string& root, const std::vector<std::string>& paths,
                                   const std::string& outFolder) const;

    // The same pictures at their own size laid on a scene background (a picture below root),
    // several pages when they do not fit: on-<background>-01.png, ...; full-screen pictures
    // are left out.
    std::vector<std::string> writeOnBackground(const std::string& root,
                                               const std::vector<std::string>& paths,
                                               const std::string& background,
                                               const std::string& outFolder) const;

    static std::vector<std::string> findPictures(const std::string& root);

private:
    void drawCell(cairo_t* cr, const std::string& file, const std::string& label, double x,
                  double y) const;
    void drawLabel(cairo_t* cr, const std::string& label, double x, double y) const;

    const TextPainter& text_;
    int columns_;
    int rows_;
    int cell_;
};

}  // namespace content
