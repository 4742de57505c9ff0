#pragma once

#include <string>

#include "toolkit/documents/PreloadJsonResourceInfo.h"

// Finds what a document or an atlas needs, from the files alone: it touches no engine object,
// so it runs on the pre-loader's workers.
class QelDocumentResourceScan {
public:
    // A document of either generation; a missing or broken file adds nothing.
    static void scanDocument(const std::string& documentFile, PreloadJsonResourceInfo& info);
    // The atlas's page pictures; false when the atlas cannot be read.
    static bool scanAtlas(const std::string& atlasFile, PreloadJsonResourceInfo& info);
    // The skeleton's atlas: the skeleton file with ".json" replaced by ".atlas".
    static std::string atlasOfSkeleton(const std::string& skeletonFile);
};
