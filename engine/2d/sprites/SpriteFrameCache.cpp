/*
 * Keeps sprite frames by name and fills itself from sprite sheets given as files or dictionaries.
 * The loading methods settle where the texture comes from and then meet in addFrames, which checks
 * the sheet, reads its entries and records names, aliases and, for files, which frames the file
 * added. Lookups try real names first and then aliases. Removal works by name, by file, by lack of
 * use or for everything at once.
 */
#include "engine/2d/sprites/SpriteFrameCache.h"

#include "engine/2d/sprites/SpriteSheetFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

// Returns a reference to the static pointer, so that getInstance and destroyInstance can assign
// through it.
SpriteFrameCache*& instance() {
    static SpriteFrameCache* cache = nullptr;
    return cache;
}

// A missing key and a value of another type both give null, so callers need a single check before
// reading a nested map.
const ValueMap* mapIn(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != Value::Type::Map) return nullptr;
    return &found->second.asValueMap();
}

// Keeps the slash so a file name can be appended directly: "ui/menu.plist" gives "ui/", and a path
// without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The sheet's texture: named by its metadata (relative to the sheet) or the sheet's name.
std::string textureFileFor(const ValueMap& sheet, const std::string& plist) {
    if (const ValueMap* metadata = mapIn(sheet, "metadata")) {
        // The order matters: the first key with a non-empty name wins.
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            auto found = metadata->find(key);
            if (found != metadata->end() && !found->second.asString().empty()) {
                return folderOf(plist) + found->second.asString();
            }
        }
    }
    // Without a name in the metadata, "ui/menu.plist" leads to "ui/menu.png".
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

ValueMap loadSheet(const std::string& plist) {
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) logError(kTag, "no sprite sheet '%s'", plist.c_str());
    return sheet;
}

const char* sheetName(const std::string& plist) {
    return plist.empty() ? "(dictionary)" : plist.c_str();
}

int formatOf(const ValueMap& sheet) {
    const ValueMap* metadata = mapIn(sheet, "metadata");
    // A sheet without metadata, or without a format entry in it, is read as format 0.
    if (!metadata) return 0;
    auto found = metadata->find("format");
    return found == metadata->end() ? 0 : found->second.asInt();
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance()) {
        instance() = new SpriteFrameCache();
        Director::getInstance()->addPurgeListener([] {
            // Checks the pointer instead of calling getInstance, so a purge after destroyInstance
            // does not build a new cache.
            if (instance()) instance()->removeUnusedSpriteFrames();
        });
    }
    return instance();
}

void SpriteFrameCache::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap sheet = loadSheet(plist);
    return !sheet.empty() && addFrames(sheet, nullptr, textureFileFor(sheet, plist), plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    ValueMap sheet = loadSheet(plist);
    return !sheet.empty() && addFrames(sheet, nullptr, textureFile, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Refused here because addFrames takes a null texture to mean that frames should load theirs
    // from the file name.
    if (!texture) {
        logError(kTag, "sprite sheet '%s' given no texture", plist.c_str());
        return false;
    }
    ValueMap sheet = loadSheet(plist);
    return !sheet.empty() && addFrames(sheet, texture, {}, plist);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet,
                                                     const std::string& textureFile) {
    return addFrames(sheet, nullptr, textureFile, {});
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture) {
    if (!texture) {
        logError(kTag, "addSpriteFramesWithDictionary: no texture");
        return false;
    }
    return addFrames(sheet, texture, {}, {});
}

// The frames map and the format are checked before anything is stored, so a false result leaves
// the cache unchanged. A true result does not mean that each entry was added: known names and
// unreadable entries are passed over. An empty plist marks a dictionary, whose frames are not
// tracked by file.
bool SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture,
                                 const std::string& textureFile, const std::string& plist) {
    const ValueMap* frames = mapIn(sheet, "frames");
    if (!frames) {
        logError(kTag, "sprite sheet %s has no frames", sheetName(plist));
        return false;
    }
    int format = formatOf(sheet);
    if (format < 0 || format > 3) {
        logError(kTag, "sprite sheet %s: unknown format %d", sheetName(plist), format);
        return false;
    }
    for (const auto& [name, value] : *frames) {
        // The first frame under a name wins. The name is not credited to this sheet either, so
        // removing this file later leaves the earlier frame alone.
        if (_frames.count(name)) continue;
        std::optional<SheetFrame> read;
        if (value.getType() == Value::Type::Map) {
            read = SpriteSheetFormat::readFrame(value.asValueMap(), format);
        }
        // Covers both an entry that is not a map and one readFrame could not read; the rest of the
        // sheet still loads.
        if (!read) {
            logWarning(kTag, "sprite sheet %s: frame '%s' skipped", sheetName(plist), name.c_str());
            continue;
        }
        // With a texture in hand the frames share it. Otherwise they carry only the file name, and
        // the picture is loaded when a frame is first asked for it.
        SpriteFrame* frame =
            texture ? SpriteFrame::createWithTexture(texture, read->rect, read->rotated,
                                                     read->offset, read->originalSize)
                    : SpriteFrame::create(textureFile, read->rect, read->rotated, read->offset,
                                          read->originalSize);
        _frames[name] = frame;
        // An alias maps to the frame's name, not to the frame, so replacing the frame under that
        // name also changes what the alias finds. An alias seen again points to the latest frame.
        for (const std::string& alias : read->aliases) _aliases[alias] = name;
        if (!plist.empty()) _framesOfFile[plist].insert(name);
    }
    if (!plist.empty()) _loadedFiles.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedFiles.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Unlike sheet loading, this replaces a frame already stored under the name.
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    if (found == _frames.end()) {
        auto alias = _aliases.find(name);
        if (alias == _aliases.end()) return nullptr;
        found = _frames.find(alias->second);
        // An alias can outlive its frame, as removal by name or by file leaves _aliases alone. It
        // then finds nothing until the name is filled again.
        if (found == _frames.end()) return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto names = _framesOfFile.find(plist);
    if (names != _framesOfFile.end()) {
        for (const std::string& name : names->second) _frames.erase(name);
        // Erased only after the loop, which is still reading the set stored in this entry.
        _framesOfFile.erase(names);
    }
    _loadedFiles.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of one means the cache is the sole owner. Sprites copy a frame's texture and
        // geometry instead of holding the frame, so one that is on screen can be dropped here and
        // its sprite still draws.
        if (it->second->getReferenceCount() == 1) {
            // erase returns the next valid iterator, so the loop advances only when it keeps a
            // frame.
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _aliases.clear();
    _framesOfFile.clear();
    _loadedFiles.clear();
}

}  // namespace engine
