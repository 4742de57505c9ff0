// paint-pictures: paints every picture of the given recipe files into an output folder,
// optionally at `--scale` pixels per design unit.
#include <string>
#include <vector>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/Palette.h"
#include "tools/contentkit/PictureBook.h"
#include "tools/contentkit/RecipeLine.h"
#include "tools/contentkit/TextPainter.h"
#include "tools/contentkit/ToolArguments.h"

int main(int argc, char** argv) {
    return content::runGenerator("paint-pictures", [&] {
        const content::ToolArguments args(argc, argv, {"palette", "font", "out"}, true, {"scale"});
        // The default is text too, so it takes the same parsing path as a value given by the user.
        const double scale = content::parseNumber(args.option("scale", "1"), "--scale");
        // The palette and the font are loaded once and shared by all recipe files.
        const content::Palette palette = content::Palette::load(args.option("palette"));
        const content::TextPainter text(args.option("font"));
        for (const std::string& file : args.files()) {
            const content::PictureBook book = content::PictureBook::load(file);
            for (const auto& picture : book.pictures()) {
                // The picture's own path is appended to the output folder, so pictures with equal
                // paths, even from different recipe files, end up at the same place.
                content::writeFile(args.option("out") + "/" + picture.path,
                                   content::PictureBook::paint(picture, palette, text, scale));
            }
        }
    });
}
