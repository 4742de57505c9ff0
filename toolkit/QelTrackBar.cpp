/*
 * Builds a row of dot sprites with a highlight sprite that stands in for the selected one. Each
 * dot is a child tagged with its index, and selection finds dots by that tag. Changing the
 * pictures or the count throws the children away and builds them again, which leaves the highlight
 * hidden until an index is selected.
 */
#include "toolkit/QelTrackBar.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "toolkit/QelSprite.h"

namespace {

// The anchor is the lower left corner, so the positions given to the dots are their left edges.
QelSprite* dotSprite(const std::string& file, float scale) {
    QelSprite* sprite = QelSprite::create(file.c_str(), true);
    if (sprite == nullptr) return nullptr;
    sprite->setScale(scale);
    sprite->setAnchorPoint({0.0f, 0.0f});
    return sprite;
}

}  // namespace

QelTrackBar* QelTrackBar::create() {
    return engine::initAndAutorelease(new QelTrackBar());
}

bool QelTrackBar::init() {
    if (!QelLayer::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void QelTrackBar::setSpriteFile(const std::string& dotFile, const std::string& selectedFile,
                                float scale, float spacing) {
    _dotFile = dotFile;
    _selectedFile = selectedFile;
    _dotScale = scale;
    _dotSpacing = spacing;
    recreateSprites();
}

void QelTrackBar::setCount(int count) {
    // A count below 1 leaves the present row as it is.
    if (count <= 0) return;
    _count = count;
    recreateSprites();
    // The second dot, as the scroll layer then selects its current page anyway.
    setSelectIndex(1);
}

void QelTrackBar::recreateSprites() {
    removeAllChildrenWithCleanup(true);
    // The sprite was a child and has just been removed, so the pointer is cleared before any of
    // the early returns below.
    _selectedSprite = nullptr;
    if (_count <= 0 || _dotFile.empty()) return;
    QelSprite* highlight = dotSprite(_selectedFile, _dotScale);
    if (highlight == nullptr) {
        engine::logError("QelTrackBar", "no highlight picture '%s'", _selectedFile.c_str());
        return;
    }
    highlight->setVisible(false);
    // The order 1 puts the highlight above the dots, which use 0. Its negative tag cannot clash
    // with a dot's, as those start at 0.
    addChild(highlight, 1, kHighlightTag);
    _selectedSprite = highlight;
    // The bounding box includes the scale. With dots 10 wide, spacing 4 and a count of 3, the row
    // is 10 * 3 + 2 * 4 = 38 wide and the dots stand at 0, 14 and 28.
    const engine::Size dot = highlight->getBoundingBox().size;
    setContentSize({dot.width * _count + (_count - 1) * _dotSpacing, dot.height});
    for (int i = 0; i < _count; ++i) {
        QelSprite* sprite = dotSprite(_dotFile, _dotScale);
        if (sprite == nullptr) {
            engine::logError("QelTrackBar", "no dot picture '%s'", _dotFile.c_str());
            return;
        }
        sprite->setPosition(i * (dot.width + _dotSpacing), 0.0f);
        addChild(sprite, 0, i);
    }
}

void QelTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= _count) return;
    if (_selectedIndex >= 0) {
        // The old dot is shown before the new one is hidden, so selecting the same index again
        // still ends with that dot hidden under the highlight. The lookup may find nothing when
        // the row has since been rebuilt shorter.
        if (engine::Node* previous = getChildByTag(_selectedIndex)) previous->setVisible(true);
    }
    engine::Node* dot = getChildByTag(index);
    if (_selectedSprite != nullptr && dot != nullptr) {
        _selectedSprite->setPosition(dot->getPosition());
        _selectedSprite->setVisible(true);
    }
    _selectedIndex = index;
    if (dot != nullptr) dot->setVisible(false);
}

QelBase* QelTrackBar::clone(bool copyCallbacks, bool copyChildren) {
    QelTrackBar* copy = create();
    if (copy == nullptr) return nullptr;
    copyProperties(this, copy, copyCallbacks);
    copy->_dotFile = _dotFile;
    copy->_selectedFile = _selectedFile;
    copy->_dotScale = _dotScale;
    copy->_dotSpacing = _dotSpacing;
    copy->_count = _count;
    // The sprites are made anew from the copied settings, and the dots must exist before one is
    // selected. A selection of -1 is ignored, which leaves the copy without a highlight too.
    copy->recreateSprites();
    copy->setSelectIndex(_selectedIndex);
    return copy;
}
