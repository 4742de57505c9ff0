#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/2d/text/BMFontConfiguration.h"
#include "engine/2d/text/FontFreeType.h"

namespace engine {

// Fonts shared by every label: FreeType faces by file and pixel size, bitmap-font
// descriptions by file. Main thread only. Labels keep what they use alive, so purging
// only drops what nobody shows.
class FontCache {
public:
    // A font file of the game's resources (through FileUtils); null with a log line.
    static std::shared_ptr<FontFreeType> getTTF(const std::string& fontFile, float pixelSize);
    // An installed font file (an absolute path from SystemFont).
    static std::shared_ptr<FontFreeType> getSystemTTF(const std::string& fullPath, float pixelSize);
    // A ".fnt" file of the game's resources; null with a log line.
    static std::shared_ptr<const BMFontConfiguration> getBMFont(const std::string& fntFile);
    static void purge();

private:
    using FaceKey = std::pair<std::string, float>;
    static std::shared_ptr<FontFreeType> getFace(const std::string& key, float pixelSize,
                                                 bool fromResources);
    static FontFreeType::FileData fileData(const std::string& path, bool fromResources);
    static std::map<FaceKey, std::shared_ptr<FontFreeType>>& faces();
    static std::map<std::string, FontFreeType::FileData>& files();
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& bmFonts();
};

}  // namespace engine
