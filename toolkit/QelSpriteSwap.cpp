// Press, selected and disabled pictures of the sprite, swapped by file-name suffix.
#include <string>

#include "engine/base/Log.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"

// Whole-file swaps depend on the normal file name, which is stored only while it is empty. If
// a.png is swapped for b.png and then for c.png, the normal name stays a.png, so removal goes
// straight back to it.
void QelSprite::loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                           bool async) {
    const std::string replacementText = replacement != nullptr ? replacement : "";
    if (suffix == nullptr) return;
    if (std::string(suffix) == QelPictureSuffix::kWholeFile) {
        // Without it the normal picture could never come back.
        if (getNormalFileName().empty()) setNormalFileName(_spriteFileName);
        loadSpriteTexture(replacementText.c_str(), async, true);
        return;
    }
    if (_spriteFileName.empty()) return;
    const std::string name = QelUtils::addFileSuffix(_spriteFileName, suffix, replacementText);
    // An unchanged name means there is nothing to swap, so the load is skipped.
    if (name != _spriteFileName) loadSpriteTexture(name.c_str(), async, true);
}

// Undoes loadSpriteTextureAddSuffix. A whole-file swap returns to the stored normal name, while
// other suffixes are taken off the current name. If the sprite already has the resulting name,
// nothing is loaded.
void QelSprite::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    if (suffix == nullptr) return;
    if (std::string(suffix) == QelPictureSuffix::kWholeFile) {
        if (getNormalFileName().empty()) {
            engine::logWarning("QelSprite", "no normal picture to go back to");
            return;
        }
        if (getNormalFileName() != _spriteFileName) {
            loadSpriteTexture(getNormalFileName().c_str(), async, true);
        }
        return;
    }
    if (_spriteFileName.empty()) return;
    const std::string name = QelUtils::removeFileSuffix(_spriteFileName, suffix);
    if (name != _spriteFileName) loadSpriteTexture(name.c_str(), async, true);
}

void QelSprite::setEnabled(bool enabled, bool recursive) {
    QelBase::setEnabled(enabled, recursive);
    // Sprites without a disabled picture change only their state. The others load in the
    // foreground, not in the background, in both directions.
    const std::optional<QelPictureSuffix>& disabled = getDisabledPicture();
    if (!disabled) return;
    if (enabled) {
        loadSpriteTextureRemoveSuffix(disabled->suffix.c_str(), false);
    } else {
        loadSpriteTextureAddSuffix(disabled->suffix.c_str(), disabled->replacement.c_str(), false);
    }
}
