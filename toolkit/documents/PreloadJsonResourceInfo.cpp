/*
 * Collects picture names for a pre-load request; empty, missing and repeated names add nothing.
 */
#include "toolkit/documents/PreloadJsonResourceInfo.h"

#include "engine/platform/FileUtils.h"

void PreloadJsonResourceInfo::addImage(const std::string& file) {
    if (!file.empty() && engine::FileUtils::getInstance()->isFileExist(file)) images.insert(file);
}
