/*
 * Pairs a toolkit node with the room it takes in a list, refusing a null one, and builds such
 * items in bulk by making a sprite for each picture file.
 */
#include "toolkit/QelScrollItem.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "toolkit/QelSprite.h"

QelScrollItem* QelScrollItem::create(QelBase* base, float width, float height) {
    return engine::initAndAutorelease(new QelScrollItem(), base, width, height);
}

bool QelScrollItem::init(QelBase* base, float width, float height) {
    if (base == nullptr || base->nodeInstance() == nullptr) {
        engine::logError("QelScrollItem", "an item needs a toolkit node");
        return false;
    }
    _contentBase = base;
    _contentNode = base->nodeInstance();
    _width = width;
    _height = height;
    return true;
}

std::vector<engine::RefPtr<QelScrollItem>> QelScrollItem::create(
    const std::vector<std::string>& files, float x, float y, float scale) {
    std::vector<engine::RefPtr<QelScrollItem>> items;
    for (size_t i = 0; i < files.size(); ++i) {
        QelSprite* sprite = QelSprite::create(files[i].c_str(), true);
        if (sprite == nullptr) {
            engine::logError("QelScrollItem", "no picture '%s' for a list item", files[i].c_str());
            continue;
        }
        // The index is the one in `files`, so a picture left out leaves a gap: with the second of
        // three missing, the tags are 0 and 2.
        sprite->setTag(static_cast<int>(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        // A 100 x 40 picture at scale 0.5 takes 50 x 20.
        const engine::Size size = sprite->getContentSize() * scale;
        items.emplace_back(create(sprite, size.width, size.height));
    }
    return items;
}
