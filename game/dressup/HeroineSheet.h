#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class QelSkeletonAnimation;
namespace engine {
class Texture2D;
}

// The pictures the heroine wears, copied into the free rows of her skeleton's atlas page, so
// her body parts and her outfit draw in one call instead of one a slot change of texture.
// A slot shows a held picture as that part of the page (through `spine::PictureRegions`,
// which `setSlotTexture` asks), texel for texel the picture's own. Lives as a hidden child
// of the skeleton; heroines on the same page share its free rows.
class HeroineSheet : public engine::Node {
public:
    static constexpr const char* kName = "heroineSheet";

    // The skeleton's sheet, made on first use; null when it has no atlas page.
    static HeroineSheet* of(QelSkeletonAnimation* model);
    ~HeroineSheet() override;

    // Copies the pictures not yet on the page into it. When they no longer fit, a heroine
    // alone on the page starts the rows again with `pictures` and what her slots show (and
    // shows those again from their new places); what still does not fit keeps a texture of
    // its own. `replaced` pictures are copied again (a file written anew).
    void hold(const std::vector<std::string>& pictures,
              const std::vector<std::string>& replaced = {});
    bool holds(const std::string& picture) const;
    engine::Texture2D* getPage() const { return _page; }

    // The free rows of one page, shared by every heroine drawn from it.
    struct Rows;

private:
    struct ShownPicture {
        std::string slot;
        std::string picture;
    };

    // The model's slots that show a picture from the rows.
    std::vector<ShownPicture> shownFromRows() const;
    void startRowsAgain(const std::vector<std::string>& pictures);

    bool initWithPage(engine::Texture2D* page, int freeTop);

    engine::Texture2D* _page = nullptr;
    std::shared_ptr<Rows> _rows;
};
