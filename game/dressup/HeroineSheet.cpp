/*
 * Copies outfit pictures into the unused rows of a skeleton's atlas page and registers each place
 * with `PictureRegions`. `of` finds or creates the sheet, `pageOf` tells it where the free rows
 * begin, and `hold` copies what is missing through `Rows::copy`. Sheets on one page share a single
 * `Rows` object, found through a map of weak pointers. When a copy fails and no other sheet shares
 * the rows, `startRowsAgain` empties them, copies the wanted pictures anew and points the slots at
 * their new places.
 */
#include "game/dressup/HeroineSheet.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <optional>

#include "engine/2d/ShelfPacker.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Texture2D.h"
#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/engine/AttachmentRegion.h"
#include "spine/engine/PictureRegions.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

constexpr const char* kTag = "HeroineSheet";
// Transparent texels around every picture, so a scaled slot never samples its neighbour.
constexpr int kPadding = 2;

struct PageUse {
    spine::AtlasPage* page = nullptr;
    int bottom = 0;
};

// The page the skeleton's regions lie on and the lowest texel row any of them uses.
std::optional<PageUse> pageOf(const spine::SkeletonData& data) {
    PageUse use;
    for (const auto& skin : data.getSkins()) {
        for (size_t slot = 0; slot < skin->getSlotCount(); ++slot) {
            for (const spine::Skin::Entry& entry : skin->getEntries(static_cast<int>(slot))) {
                const spine::AtlasRegion* region = spine::attachmentRegion(entry.attachment.get());
                if (region == nullptr || region->page == nullptr) continue;
                if (use.page == nullptr) use.page = region->page;
                // Pictures on a second page keep their own textures.
                if (region->page != use.page) continue;
                // A rotated region lies on its side, so its width counts as height on the page: 60
                // wide and 40 high at y = 100 ends at 160, not 140.
                const int high = region->rotate ? region->width : region->height;
                use.bottom = std::max(use.bottom, region->y + high);
            }
        }
    }
    if (use.page == nullptr || use.page->texture == nullptr) return std::nullopt;
    return use;
}

}  // namespace

struct HeroineSheet::Rows {
    engine::RefPtr<engine::Texture2D> page;
    int top = 0;
    engine::ShelfPacker packer;
    std::map<std::string, engine::Rect> places;

    Rows(engine::Texture2D* texture, int freeTop)
        : page(texture),
          top(freeTop),
          packer(texture->getPixelsWide(), texture->getPixelsHigh(), kPadding, freeTop) {}

    // Takes the page out of `PictureRegions` while `page` still holds its reference to the
    // texture.
    ~Rows() { spine::PictureRegions::getInstance().removeTexture(page.get()); }

    void clear() {
        spine::PictureRegions::getInstance().removeTexture(page.get());
        const int width = page->getPixelsWide();
        const int height = packer.usedHeight() - top;
        if (height > 0) {
            // The old texels have to be wiped because the padding around new pictures is never
            // written and counts on being transparent. With top 802, used height 1000 and width
            // 1024, this blanks 198 rows, or 811008 bytes.
            std::vector<uint8_t> transparent(static_cast<size_t>(width) * height * 4, 0);
            write(0, top, width, height, transparent.data());
        }
        places.clear();
        packer = engine::ShelfPacker(page->getPixelsWide(), page->getPixelsHigh(), kPadding, top);
    }

    // False when the picture cannot be read or has no room left.
    bool copy(const std::string& picture) {
        auto image = engine::makeRef<engine::Image>();
        // The pixels go into the page unchanged, so they must be loaded with the same kind of
        // alpha as the page.
        const auto alpha = page->hasPremultipliedAlpha() ? engine::Image::AlphaOnLoad::Premultiply
                                                         : engine::Image::AlphaOnLoad::Straight;
        if (!image->initWithImageFile(picture, alpha)) return false;
        auto found = places.find(picture);
        std::optional<engine::Rect> place;
        // A picture written anew at the same size overwrites its old place, so slots showing it
        // keep valid coordinates. With another size it gets a new place, and the old one stays
        // taken until `clear`.
        if (found != places.end() && found->second.size.width == image->getWidth() &&
            found->second.size.height == image->getHeight()) {
            place = found->second;
        } else {
            place = packer.place(image->getWidth(), image->getHeight());
        }
        if (!place) return false;
        write(static_cast<int>(place->origin.x), static_cast<int>(place->origin.y),
              image->getWidth(), image->getHeight(), image->getData());
        places[picture] = *place;
        spine::PictureRegions::getInstance().add(picture, page.get(), *place);
        return true;
    }

    void write(int x, int y, int width, int height, const uint8_t* pixels) const {
        // The rows of pixels are tightly packed. Under an alignment of 8 left by other code, a
        // picture 3 pixels wide would be read at 16 bytes a row instead of 12.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        engine::GLStateCache::bindTexture2D(page->getName());
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        engine::GLStateCache::bindTexture2D(0);
        page->markContentChanged();
    }
};

namespace {

// Rows per page while some heroine uses them.
std::map<const engine::Texture2D*, std::weak_ptr<HeroineSheet::Rows>>& sharedRows() {
    // Weak pointers keep the map from holding a page alive after its last sheet is gone.
    static std::map<const engine::Texture2D*, std::weak_ptr<HeroineSheet::Rows>> rows;
    return rows;
}

}  // namespace

HeroineSheet* HeroineSheet::of(QelSkeletonAnimation* model) {
    if (model == nullptr) return nullptr;
    if (auto* sheet = dynamic_cast<HeroineSheet*>(model->getChildByName(kName))) return sheet;
    std::optional<PageUse> use = pageOf(model->getSkeleton().getData());
    if (!use) return nullptr;
    auto* page = static_cast<engine::Texture2D*>(use->page->texture);
    // The rows are filled by uploading into an existing texture, so a page without a GL name is
    // refused, as is one that is drawn into.
    if (page->getName() == 0 || page->isRenderTarget()) return nullptr;
    // The free rows start below the lowest region plus the padding: a bottom of 800 gives 802.
    HeroineSheet* sheet = engine::initAndAutorelease(new HeroineSheet, &HeroineSheet::initWithPage,
                                                     page, use->bottom + kPadding);
    if (sheet == nullptr) return nullptr;
    sheet->setName(kName);
    sheet->setVisible(false);
    model->addChild(sheet);
    return sheet;
}

bool HeroineSheet::initWithPage(engine::Texture2D* page, int freeTop) {
    if (!engine::Node::init()) return false;
    _page = page;
    std::weak_ptr<Rows>& shared = sharedRows()[page];
    // When another sheet already opened this page, its rows are joined and `freeTop` is ignored.
    _rows = shared.lock();
    if (!_rows) {
        _rows = std::make_shared<Rows>(page, freeTop);
        shared = _rows;
    }
    return true;
}

HeroineSheet::~HeroineSheet() {
    if (!_rows) return;
    // The address is taken before the reset, which may free the page; afterwards it serves only as
    // a map key.
    const engine::Texture2D* page = _rows->page.get();
    _rows.reset();
    auto found = sharedRows().find(page);
    if (found != sharedRows().end() && found->second.expired()) sharedRows().erase(found);
}

bool HeroineSheet::holds(const std::string& picture) const {
    return _rows && _rows->places.count(picture) > 0;
}

void HeroineSheet::hold(const std::vector<std::string>& pictures,
                        const std::vector<std::string>& replaced) {
    if (!_rows) return;
    std::vector<std::string> missing;
    for (const std::string& picture : pictures) {
        // `replaced` only has an effect for pictures that are also in `pictures`.
        const bool again = std::find(replaced.begin(), replaced.end(), picture) != replaced.end();
        if (again || !holds(picture)) missing.push_back(picture);
    }
    bool roomLeft = true;
    for (const std::string& picture : missing) {
        // A missing file is skipped without counting as a lack of room, so it cannot set off a
        // restart.
        if (!engine::FileUtils::getInstance()->isFileExist(picture)) continue;
        if (!_rows->copy(picture)) roomLeft = false;
    }
    // A use count of 1 means no other sheet shares the rows. With others present a restart would
    // move pictures that their slots still show, so the failed ones are left out instead.
    if (!roomLeft && _rows.use_count() == 1) startRowsAgain(pictures);
}

std::vector<HeroineSheet::ShownPicture> HeroineSheet::shownFromRows() const {
    std::vector<ShownPicture> shown;
    auto* model = dynamic_cast<QelSkeletonAnimation*>(getParent());
    if (model == nullptr) return shown;
    for (const auto& slot : model->getSkeleton().getSlots()) {
        const spine::AtlasRegion* region = spine::attachmentRegion(slot->getAttachment());
        if (region == nullptr || region->page == nullptr || region->page->texture != _page) {
            continue;
        }
        // Places are matched by their top left corner. The skeleton's own regions share the page
        // but lie above the free rows, so they match none.
        for (const auto& [picture, place] : _rows->places) {
            if (static_cast<int>(place.origin.x) == region->x &&
                static_cast<int>(place.origin.y) == region->y) {
                shown.push_back({slot->getData().name, picture});
            }
        }
    }
    return shown;
}

void HeroineSheet::startRowsAgain(const std::vector<std::string>& pictures) {
    // Must be read before `clear`, which empties the places that the slots are matched against.
    const std::vector<ShownPicture> shown = shownFromRows();
    _rows->clear();
    std::vector<std::string> wanted = pictures;
    // Shown pictures come after the requested ones, so the requested ones get room first.
    // Duplicates are skipped below by `holds`.
    for (const ShownPicture& one : shown) wanted.push_back(one.picture);
    for (const std::string& picture : wanted) {
        if (holds(picture) || !engine::FileUtils::getInstance()->isFileExist(picture)) continue;
        if (!_rows->copy(picture)) {
            engine::logWarning(kTag, "%s does not fit on the page; it keeps a texture of its own",
                               picture.c_str());
        }
    }
    auto* model = dynamic_cast<QelSkeletonAnimation*>(getParent());
    if (model == nullptr) return;
    // The restart may have moved these pictures, so each slot is set again to stop it drawing from
    // its old place. Newly requested pictures are not put on slots here.
    for (const ShownPicture& one : shown) {
        model->setSlotTexture(one.slot.c_str(), one.picture.c_str(), "RGBA8888", false);
    }
}
