// contact-sheet: renders every PNG below a folder, labelled with its path, into sheets.
#include <cstdio>

#include "tools/contact-sheet/ContactSheet.h"
#include "tools/contentkit/GeneratorMain.h"
#include "tools/contentkit/ToolArguments.h"

int main(int argc, char** argv) {
    return content::runGenerator("contact-sheet", [&] {
        const content::ToolArguments args(argc, argv, {"font", "out"});
        const content::TextPainter text(args.option("font"));
        const content::ContactSheet sheet(text, 6, 5, 220);
        for (const std::string& root : args.files()) {
            const auto pictures = content::ContactSheet::findPictures(root);
            for (const std::string& file : sheet.write(root, pictures, args.option("out"))) {
                std::printf("%s\n", file.c_str());
            }
        }
    });
}
