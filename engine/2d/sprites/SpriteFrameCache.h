#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace engine {

class Texture2D;

// Sprite frames by name, read from texture-packer style property-list sheets ("frames"
// and "metadata" dictionaries; frame formats 0 to 3).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is named by the sheet's metadata (textureFileName / realTextureFileName),
    // else it is the sheet's path with ".png". False (with a log line) for a missing or
    // malformed sheet; frames that cannot be read are skipped with a log line.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // `textureFile` is loaded when a frame is first drawn.
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, const std::string& textureFile);
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames that nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool addFrames(const ValueMap& sheet, Texture2D* texture, const std::string& textureFile,
                   const std::string& plist);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::string> _aliases;
    std::unordered_map<std::string, std::set<std::string>> _framesOfFile;
    std::set<std::string> _loadedFiles;
};

}  // namespace engine
