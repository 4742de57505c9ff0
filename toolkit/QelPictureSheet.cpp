/*
 * Paints the pictures used by a menu's sprites into one texture and makes the sprites show their
 * part of it. build() gathers the pictures, drops those with a different content scale, packs and
 * draws the rest, records each place by file name, and only then changes the sprites. A picture
 * that is left out keeps its own texture. After a build, show() can switch a single sprite to any
 * recorded picture.
 */
#include "toolkit/QelPictureSheet.h"

#include <algorithm>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/ShelfPacker.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "toolkit/QelSprite.h"

namespace {

constexpr const char* kTag = "QelPictureSheet";
// Transparent texels between pictures, so a scaled sprite never samples its neighbour.
constexpr int kPadding = 2;

// A sprite showing the whole of the picture it was loaded from.
bool showsItsWholePicture(QelSprite* sprite) {
    // The path check matters because a sprite may carry a file name while showing another texture.
    // Once show() has moved a sprite to the sheet, this no longer holds for it.
    engine::Texture2D* texture = sprite->getTexture();
    if (texture == nullptr || sprite->getSpriteFileName().empty()) return false;
    const engine::Size whole = texture->getContentSize();
    const engine::Rect& shown = sprite->getTextureRect();
    return shown.origin.x == 0.0f && shown.origin.y == 0.0f && shown.size.width == whole.width &&
           shown.size.height == whole.height &&
           texture->getPath() ==
               engine::FileUtils::getInstance()->fullPathForFilename(sprite->getSpriteFileName());
}

}  // namespace

QelPictureSheet::QelPictureSheet() = default;
QelPictureSheet::~QelPictureSheet() = default;

engine::Texture2D* QelPictureSheet::getTexture() const {
    // Null until a build has got as far as drawing.
    return _picture ? _picture->getTexture() : nullptr;
}

void QelPictureSheet::build(engine::Node* menu, const std::vector<std::string>& extraFiles) {
    if (menu == nullptr) return;
    std::vector<Picture> pictures;
    collect(menu, pictures);
    for (const std::string& file : extraFiles) {
        // Missing files are passed over; a file that exists but gives no texture is turned away by
        // addPicture().
        if (!engine::FileUtils::getInstance()->isFileExist(file)) continue;
        addPicture(file,
                   engine::TextureCache::getInstance()->addImage(
                       file, engine::Image::AlphaOnLoad::Premultiply),
                   pictures);
    }
    if (pictures.empty()) return;
    // One sheet has one scale, and the first picture found sets it.
    const float pixelsPerUnit = pictures.front().texture->getContentScale();
    std::erase_if(pictures, [pixelsPerUnit](const Picture& picture) {
        return picture.texture->getContentScale() != pixelsPerUnit;
    });
    // Rows of pictures, the tallest first.
    std::stable_sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        // Equal heights stay in the order they were found, so the same menu is packed the same
        // way.
        return a.texture->getPixelsHigh() > b.texture->getPixelsHigh();
    });
    std::vector<Picture> placed;
    engine::ShelfPacker packer(kWidth, kMostHeight, kPadding);
    for (Picture& picture : pictures) {
        std::optional<engine::Rect> place =
            packer.place(picture.texture->getPixelsWide(), picture.texture->getPixelsHigh());
        // Only this picture is skipped; smaller ones after it may still find room.
        if (!place) {
            engine::logWarning(kTag, "%s does not fit; it keeps a texture of its own",
                               picture.file.c_str());
            continue;
        }
        picture.place = *place;
        placed.push_back(picture);
    }
    // Places are recorded only after the drawing succeeded, so a failed first build leaves nothing
    // for show() to find.
    if (placed.empty() || !draw(placed, packer.usedHeight(), pixelsPerUnit)) return;
    engine::logDebug(kTag, "%zu pictures in one %d x %d texture", placed.size(), kWidth,
                     packer.usedHeight());
    for (const Picture& picture : placed) {
        const engine::Rect& texels = picture.place;
        // Packing counts texels while a sprite's texture rectangle is in units. At 2 pixels per
        // unit, a picture 200 texels wide placed at 100 becomes 100 wide at 50.
        _places[picture.file] =
            engine::Rect(texels.origin.x / pixelsPerUnit, texels.origin.y / pixelsPerUnit,
                         texels.size.width / pixelsPerUnit, texels.size.height / pixelsPerUnit);
    }
    pointSprites(menu);
}

void QelPictureSheet::collect(engine::Node* node, std::vector<Picture>& pictures) {
    // Walks the whole tree below the node; the node itself is not looked at.
    for (engine::Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<QelSprite*>(child);
        if (sprite != nullptr && showsItsWholePicture(sprite)) {
            addPicture(sprite->getSpriteFileName(), sprite->getTexture(), pictures);
        }
        collect(child, pictures);
    }
}

void QelPictureSheet::addPicture(const std::string& file, engine::Texture2D* texture,
                                 std::vector<Picture>& pictures) {
    // Straight-alpha pictures would need a texture of their own kind.
    if (texture == nullptr || !texture->hasPremultipliedAlpha() || texture->isRenderTarget()) {
        return;
    }
    const bool known =
        std::any_of(pictures.begin(), pictures.end(),
                    [&file](const Picture& picture) { return picture.file == file; });
    // Many sprites with the same file share one entry. The reference keeps the texture alive until
    // it has been drawn.
    if (!known) pictures.push_back({file, engine::RefPtr<engine::Texture2D>(texture), {}});
}

bool QelPictureSheet::draw(const std::vector<Picture>& pictures, int height, float pixelsPerUnit) {
    // The size is given in units, so the texel size is divided by the scale that is passed along
    // with it.
    _picture =
        engine::RenderTexture::create(static_cast<float>(kWidth) / pixelsPerUnit,
                                      static_cast<float>(height) / pixelsPerUnit, pixelsPerUnit);
    if (!_picture) return false;
    // Holds the copies until render() below has run, because drawing a node only queues commands
    // that refer to it.
    std::vector<engine::RefPtr<engine::Sprite>> copies;
    _picture->beginWithClear(0, 0, 0, 0);
    for (const Picture& picture : pictures) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(picture.texture.get());
        if (copy == nullptr) continue;
        copies.emplace_back(copy);
        copy->setAnchorPoint(engine::Vec2::ZERO);
        // Upside down, the picture's top row becomes the texture's first row, as it is in
        // a loaded picture.
        copy->setFlippedY(true);
        // The copy is anchored at its corner, so the packed origin, turned into units, is its
        // position.
        copy->setPosition(picture.place.origin / pixelsPerUnit);
        _picture->drawNode(copy);
    }
    _picture->end();
    // Rendered right away, so the sheet is painted before any sprite is pointed at it.
    engine::Director::getInstance()->getRenderer()->render();
    engine::Texture2D* texture = _picture->getTexture();
    // Holds for the sheet because addPicture() lets in only premultiplied pictures.
    texture->setPremultipliedAlpha(true);
    // Its painted bounds would be the union of all pictures: no help to any one sprite.
    texture->forgetPaintedBounds();
    return true;
}

void QelPictureSheet::pointSprites(engine::Node* node) const {
    for (engine::Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<QelSprite*>(child);
        if (sprite != nullptr && showsItsWholePicture(sprite)) {
            // Returns false and leaves the sprite as it was when its picture got no place.
            show(sprite, sprite->getSpriteFileName());
        }
        pointSprites(child);
    }
}

bool QelPictureSheet::show(QelSprite* sprite, const std::string& file) const {
    auto place = _places.find(file);
    if (sprite == nullptr || place == _places.end() || !_picture) return false;
    // Read before the texture changes and set again afterwards, so the sprite blends as before
    // whatever setTexture() does to it. The file name is set last, so the sprite still names its
    // picture and not the sheet.
    const engine::BlendFunc blend = sprite->getBlendFunc();
    sprite->setTexture(_picture->getTexture());
    sprite->setTextureRect(place->second);
    sprite->setBlendFunc(blend);
    sprite->setSpriteFileName(file);
    return true;
}
