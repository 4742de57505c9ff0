#pragma once

#include <string>

#include "tools/contentkit/Palette.h"
#include "tools/write-bmfont/BMFontSource.h"

namespace content {

// Draws a font entry's glyphs onto one page picture and describes them in a ".fnt" text.
class BMFontBuilder {
public:
    struct Output {
        std::string fnt;
        // PNG bytes with straight alpha; the engine premultiplies when it loads pictures.
        std::string page;
    };

    // pageFile is the page's name as the description gives it, relative to the description.
    // Failures name the entry's place.
    static Output build(const BMFontSource::Entry& entry, const Palette& palette,
                        const std::string& pageFile);

private:
    static Output buildUnchecked(const BMFontSource::Entry& entry, const Palette& palette,
                                 const std::string& pageFile);
};

}  // namespace content
