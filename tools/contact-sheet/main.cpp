// contact-sheet: renders every PNG below a folder, labelled with its path, into sheets; with
// --backgrounds a,b also sheets of the same pictures laid on those scene backgrounds.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contact-sheet/ContactSheet.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/ToolArguments.h"

int main(int argc, char** argv) {
    return content::runGenerator("contact-sheet", [&] {
        const content::ToolArguments args(argc, argv, {"font", "out"}, true, {"backgrounds"});
        const content::TextPainter text(args.option("font"));
        const content::ContactSheet sheet(text, 6, 5, 220);
        for (const std::string& root : args.files()) {
            const auto pictures = content::ContactSheet::findPictures(root);
            std::vector<std::string> written = sheet.write(root, pictures, args.option("out"));
            std::stringstream backgrounds(args.option("backgrounds", ""));
            for (std::string background; std::getline(backgrounds, background, ',');) {
                for (const std::string& file :
                     sheet.writeOnBackground(root, pictures, background, args.option("out"))) {
                    written.push_back(file);
                }
            }
            for (const std::string& file : written) {
                std::printf("%s\n", file.c_str());
            }
        }
    });
}
