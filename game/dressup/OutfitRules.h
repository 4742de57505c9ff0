#pragma once

#include <string>
#include <vector>

// The clothing categories that the outfit code puts on the heroine's slots.
enum class OutfitCategory {
    Waist,
    Pants,
    Dress,
    Coat,
    Shoes,
    Tiara,
    Necklace,
    Earings,
    Bracelet,
    Prop
};

// What one item of a category does to the heroine's skeleton: the slots it clears to the
// transparent picture, the pictures it then shows, and where the change shows on screen.
struct OutfitChange {
    struct SlotPicture {
        std::string slot;
        std::string picture;
    };

    std::vector<std::string> cleared;
    std::vector<SlotPicture> shown;
    // The slot whose world position is answered; with a second slot, the midpoint of both.
    std::string anchorSlot;
    std::string secondAnchorSlot;
    // The hand props that sit on "props03" answer a point moved by their anchor.
    bool propOffset = false;
    // Tiara "12" alternates "tiara01" between its picture and this one.
    std::string blinkPicture;
};

// Turns item numbers ("01", "02", ...) into slot pictures, all under kPartFolder.
class OutfitRules {
public:
    static constexpr const char* kPartFolder = "game/05_dressUp/part/";
    static constexpr const char* kNonePicture = "base/none.png";
    static constexpr float kPropBox = 157.0f;

    static OutfitChange change(OutfitCategory category, const std::string& item);
    static const std::vector<std::string>& slotsOf(OutfitCategory category);
    // Categories whose "01" is "none" (their pictures are numbered one lower).
    static bool firstMeansNone(OutfitCategory category);
    // Whether the two-digit item occurs in a comma-separated list such as "01,10,12".
    static bool isItemIn(const std::string& item, const char* list);
};
