#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"

class QelSprite;
namespace engine {
class Node;
class RenderTexture;
class Texture2D;
}  // namespace engine

// The pictures of a menu (every sprite under a node showing a whole picture file) copied into
// one texture when the scene is made, so that the menu draws in one call instead of one a
// picture. Each sprite shows its picture as a part of that texture, texel for texel the
// picture's own, so it looks the same.
class QelPictureSheet {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kMostHeight = 2048;

    QelPictureSheet();
    ~QelPictureSheet();
    QelPictureSheet(const QelPictureSheet&) = delete;
    QelPictureSheet& operator=(const QelPictureSheet&) = delete;

    // Every picture a sprite under `menu` shows and the `extraFiles` its tools change to;
    // the sprites are pointed at the texture. Pictures that do not fit keep their own.
    void build(engine::Node* menu, const std::vector<std::string>& extraFiles);
    // Shows `file` on `sprite` from the texture; false when the texture does not hold it.
    bool show(QelSprite* sprite, const std::string& file) const;
    bool holds(const std::string& file) const { return _places.count(file) > 0; }
    engine::Texture2D* getTexture() const;

private:
    struct Picture {
        std::string file;
        engine::RefPtr<engine::Texture2D> texture;
        engine::Rect place;
    };

    static void collect(engine::Node* node, std::vector<Picture>& pictures);
    static void addPicture(const std::string& file, engine::Texture2D* texture,
                           std::vector<Picture>& pictures);
    bool draw(const std::vector<Picture>& pictures, int height, float pixelsPerUnit);
    void pointSprites(engine::Node* node) const;

    engine::RefPtr<engine::RenderTexture> _picture;
    // Where each file's picture lies, in texels from the top left.
    std::map<std::string, engine::Rect> _places;
};
