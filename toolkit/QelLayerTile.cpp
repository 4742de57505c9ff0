/*
 * Fills a layer with a grid of one picture through a sprite batch. init() places the first tile,
 * measures it, and spaces the rest by that size; the same measurements later give the hit area in
 * world space.
 */
#include "toolkit/QelLayerTile.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteBatchNode.h"
#include "engine/base/Create.h"
#include "engine/math/AffineTransform.h"

QelLayerTile* QelLayerTile::create(const std::string& file, float scale, int columns, int rows) {
    return engine::initAndAutorelease(new QelLayerTile(), file, scale, columns, rows);
}

bool QelLayerTile::init(const std::string& file, float scale, int columns, int rows) {
    if (!QelLayer::init()) return false;
    _tileSpriteFileName = file;
    _tileScale = scale;
    _columns = columns;
    _rows = rows;
    // Room is reserved for the whole grid, for example 12 tiles for 4 columns and 3 rows.
    _batch = engine::SpriteBatchNode::create(file, static_cast<size_t>(columns * rows));
    if (_batch == nullptr || _batch->getTexture() == nullptr) return false;
    addChild(_batch);
    addTile(0.0f, 0.0f);
    // The bounding box includes the tile's scale. A picture 64 wide at scale 0.5 gives 32, so
    // column 3 starts at x 96.
    const engine::Size tile = _batch->getChildren().front()->getBoundingBox().size;
    _oneTileWidth = tile.width;
    _oneTileHeight = tile.height;
    for (int row = 0; row < _rows; ++row) {
        for (int column = 0; column < _columns; ++column) {
            // This tile was already added for measuring.
            if (row == 0 && column == 0) continue;
            addTile(column * _oneTileWidth, row * _oneTileHeight);
        }
    }
    return true;
}

void QelLayerTile::addTile(float x, float y) {
    engine::Sprite* tile = engine::Sprite::createWithTexture(_batch->getTexture());
    // With the anchor in the corner, a tile's position is its lower left corner and the grid
    // starts at the layer's origin.
    tile->setAnchorPoint({0.0f, 0.0f});
    tile->setScale(_tileScale);
    tile->setPosition(x, y);
    _batch->addChild(tile);
}

void QelLayerTile::initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY) {
    // Presets the edges to the grid, since the batch is no toolkit child; toolkit children can
    // still widen them.
    const engine::Rect tiled{0.0f, 0.0f, _columns * _oneTileWidth, _rows * _oneTileHeight};
    const engine::Rect world =
        engine::AffineTransform::fromMat4(getNodeToWorldTransform()).apply(tiled);
    *minX = world.getMinX();
    *minY = world.getMinY();
    *maxX = world.getMaxX();
    *maxY = world.getMaxY();
}
