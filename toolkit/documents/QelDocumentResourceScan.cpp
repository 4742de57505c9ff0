/*
 * Collects the files a document refers to, without building any nodes, and adds them to a
 * PreloadJsonResourceInfo. scanDocument parses the file and picks the generation by the presence
 * of "widgetTree"; each generation then has a recursive walk that tells node kinds apart and takes
 * their picture paths. Skeletons go through addSkeleton and scanAtlas, which turn an atlas into
 * its page pictures. The results pile up in the caller's info object, so several documents can be
 * scanned into one.
 */
#include "toolkit/documents/QelDocumentResourceScan.h"

#include "engine/platform/FileUtils.h"
#include "platform/QelUtils.h"
#include "toolkit/documents/QelJson.h"
#include "toolkit/documents/QelLayerJson1x.h"
#include "toolkit/documents/QelLayerJson2x.h"

namespace {

// Deeper trees are refused by the readers as well.
constexpr int kMaxDepth = 256;

// Reads the path text inside the object stored under the key. Generation 1 spells the inner key
// "path", hence the parameter.
std::string pathIn(const Json* node, const char* key, const char* pathKey = "Path") {
    return Json_getString(Json_getItem(node, key), pathKey, "");
}

// With ".json" and ".atlas", "hero.json" becomes "hero.atlas", while "hero.bin" is returned
// unchanged. The length test has to come first: for a shorter name the unsigned subtraction would
// wrap around and compare would throw.
std::string replacedSuffix(const std::string& file, const std::string& from,
                           const std::string& to) {
    if (file.size() < from.size() || file.compare(file.size() - from.size(), from.size(), from)) {
        return file;
    }
    return file.substr(0, file.size() - from.size()) + to;
}

// The skeleton is recorded only when its atlas could be read; the atlas pictures are added along
// the way.
void addSkeleton(const std::string& skeletonFile, const std::string& atlasFile,
                 PreloadJsonResourceInfo& info) {
    if (skeletonFile.empty() || atlasFile.empty()) return;
    if (QelDocumentResourceScan::scanAtlas(atlasFile, info)) {
        info.skeletons[skeletonFile] = atlasFile;
    }
}

// --- generation 2 ----------------------------------------------------------------------------

void scanNode2(const Json& node, PreloadJsonResourceInfo& info, int depth) {
    // The root has depth 0, so nodes down to depth 256 are scanned and deeper ones are ignored.
    if (depth > kMaxDepth || !node.IsObject()) return;
    const JsonNodeType kind = QelLayerJson2x::kindOfCtype(Json_getString(&node, "ctype", ""));
    const bool editorOnly =
        Json_getBool(&node, "EditorOnly", false) || Json_getBool(&node, "LayoutOnly", false);
    // Returning here also skips the node's children. Other kinds are scanned in spite of these
    // flags.
    if ((kind == kJsonNodeSprite || kind == kJsonNodeSkeleton) && editorOnly) return;
    switch (kind) {
        case kJsonNodeLayer:
        case kJsonNodeSprite:
        case kJsonNodeImageView:
            info.addImage(pathIn(&node, "FileData"));
            break;
        case kJsonNodeButton:
            for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"}) {
                info.addImage(pathIn(&node, key));
            }
            break;
        case kJsonNodeSkeleton: {
            const std::string skeleton = pathIn(&node, "JsonFile");
            // This generation's scan derives the atlas name from the skeleton name; generation 1
            // reads it from the document.
            addSkeleton(skeleton, QelDocumentResourceScan::atlasOfSkeleton(skeleton), info);
            break;
        }
        case kJsonNodeBitmapText:
            // Takes the font's picture to have the font's own name, so "score.fnt" adds
            // "score.png"; the font file itself is not opened.
            info.addImage(replacedSuffix(pathIn(&node, "LabelBMFontFile_CNB"), ".fnt", ".png"));
            break;
        case kJsonNodeDocument: {
            const std::string nested = pathIn(&node, "FileData");
            // Only noted, not opened: whoever wants the pictures of nested documents has to scan
            // the collected names as well.
            if (!nested.empty()) info.nestedDocuments.insert(nested);
            break;
        }
        default:
            break;
    }
    const Json* children = Json_getItem(&node, "Children");
    for (int i = 0; i < Json_getSize(children); ++i) {
        scanNode2(*Json_getItemAt(children, i), info, depth + 1);
    }
}

// Pictures that appear only during an animation are not named by any node, so the frames of the
// "FileData" timelines are searched too.
void scanTimelinePictures(const Json* content, PreloadJsonResourceInfo& info) {
    const Json* timelines = Json_getItem(Json_getItem(content, "Animation"), "Timelines");
    for (int i = 0; i < Json_getSize(timelines); ++i) {
        const Json* timeline = Json_getItemAt(timelines, i);
        if (std::string(Json_getString(timeline, "Property", "")) != "FileData") continue;
        const Json* frames = Json_getItem(timeline, "Frames");
        for (int f = 0; f < Json_getSize(frames); ++f) {
            info.addImage(pathIn(Json_getItemAt(frames, f), "TextureFile"));
        }
    }
}

void scanGeneration2(const Json& root, PreloadJsonResourceInfo& info) {
    // The content object is nested twice under the same key. The timelines are scanned even if
    // there is no "ObjectData".
    const Json* content = Json_getItem(Json_getItem(&root, "Content"), "Content");
    const Json* objectData = Json_getItem(content, "ObjectData");
    if (objectData != nullptr) scanNode2(*objectData, info, 0);
    scanTimelinePictures(content, info);
}

// --- generation 1 ----------------------------------------------------------------------------

void scanNode1(const Json& node, PreloadJsonResourceInfo& info, bool frameBased, int depth) {
    if (depth > kMaxDepth || !node.IsObject()) return;
    const JsonNodeType kind =
        QelLayerJson1x::kindOfClassname(Json_getString(&node, "classname", ""));
    const Json* options = Json_getItem(&node, "options");
    auto path = [options](const char* key) { return pathIn(options, key, "path"); };
    if (kind == kJsonNodeSkeleton) {
        // The custom property is a string that itself holds JSON, so it needs a second parse.
        // Should either file name come out empty, addSkeleton ignores the pair.
        JsonDocument custom = parseJson(Json_getString(options, "customProperty", ""), "");
        addSkeleton(Json_getString(custom.get(), "JsonFile", ""),
                    Json_getString(custom.get(), "AtlasFile", ""), info);
    } else if (!frameBased) {
        // When the document is frame based, its sheet pictures were already added by
        // scanGeneration1 and the paths in the nodes are passed over; skeletons are handled above
        // in both cases.
        if (kind == kJsonNodeSprite || kind == kJsonNodeImageView) {
            info.addImage(path("fileNameData"));
        } else if (kind == kJsonNodeBitmapText) {
            info.addImage(replacedSuffix(path("fileNameData"), ".fnt", ".png"));
        } else if (kind == kJsonNodeButton) {
            for (const char* key : {"normalData", "pressedData", "disabledData"}) {
                info.addImage(path(key));
            }
        }
    }
    const Json* children = Json_getItem(&node, "children");
    for (int i = 0; i < Json_getSize(children); ++i) {
        scanNode1(*Json_getItemAt(children, i), info, frameBased, depth + 1);
    }
}

void scanGeneration1(const Json& root, const std::string& documentFile,
                     PreloadJsonResourceInfo& info) {
    const Json* sheets = Json_getItem(&root, "textures");
    const Json* pictures = Json_getItem(&root, "texturesPng");
    const int count = Json_getSize(sheets);
    // Both lists must be non-empty and equally long: two sheets with two pictures count, two with
    // one do not, and the nodes' own paths are then used instead.
    const bool frameBased = count > 0 && pictures != nullptr && Json_getSize(pictures) == count;
    if (frameBased) {
        // The picture names are relative to the document, so its folder is put in front.
        const std::string folder = QelUtils::getFilePath(documentFile);
        for (int i = 0; i < count; ++i) {
            const Json* picture = Json_getItemAt(pictures, i);
            if (picture->IsString()) info.addImage(folder + picture->GetString());
        }
    }
    const Json* tree = Json_getItem(&root, "widgetTree");
    if (tree != nullptr) scanNode1(*tree, info, frameBased, 0);
}

}  // namespace

std::string QelDocumentResourceScan::atlasOfSkeleton(const std::string& skeletonFile) {
    return replacedSuffix(skeletonFile, ".json", ".atlas");
}

// A file that is empty, does not parse or has no object at its root adds nothing and reports
// nothing.
void QelDocumentResourceScan::scanDocument(const std::string& documentFile,
                                           PreloadJsonResourceInfo& info) {
    const std::string text = readJsonFileData(documentFile);
    if (text.empty()) return;
    JsonDocument json = parseJson(text, documentFile);
    if (!json || !json->IsObject()) return;
    if (Json_getItem(json.get(), "widgetTree") != nullptr) {
        scanGeneration1(*json, documentFile, info);
    } else {
        scanGeneration2(*json, info);
    }
}

// Goes through the atlas line by line and adds the page pictures, prefixed with the atlas's
// folder. False means no text could be read; a text without a page name still gives true.
bool QelDocumentResourceScan::scanAtlas(const std::string& atlasFile,
                                        PreloadJsonResourceInfo& info) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(atlasFile);
    if (text.empty()) return false;
    const std::string folder = QelUtils::getFilePath(atlasFile);
    bool previousEmpty = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Without dropping the carriage return, an empty line in a file with Windows line ends
        // would not look empty and the page name after it would be missed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A page name follows an empty line; the first line never counts.
        if (!line.empty() && previousEmpty) info.addImage(folder + line);
        previousEmpty = line.empty();
        // Steps past the line break. On the last line end equals the text size, so start becomes
        // one more than that and the loop stops.
        start = end + 1;
    }
    return true;
}
