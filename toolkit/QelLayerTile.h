#pragma once

#include <string>

#include "toolkit/QelLayer.h"

namespace engine {
class SpriteBatchNode;
}

// A layer covered by columns x rows copies of one picture, drawn as one batch. It is
// touched exactly on the tiled area.
class QelLayerTile : public QelLayer {
public:
    // Null when the picture cannot be loaded.
    static QelLayerTile* create(const std::string& file, float scale, int columns, int rows);
    using QelLayer::init;
    bool init(const std::string& file, float scale, int columns, int rows);

    const std::string& getTileSpriteFileName() const { return _tileSpriteFileName; }
    float getOneTileWidth() const { return _oneTileWidth; }
    float getOneTileHeight() const { return _oneTileHeight; }
    float getTileWidth() const { return _columns * _oneTileWidth; }
    float getTileHeight() const { return _rows * _oneTileHeight; }

    void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY) override;

private:
    QelLayerTile() = default;
    void addTile(float x, float y);

    std::string _tileSpriteFileName;
    float _tileScale = 1.0f;
    int _columns = 0;
    int _rows = 0;
    engine::SpriteBatchNode* _batch = nullptr;
    float _oneTileWidth = 0.0f;
    float _oneTileHeight = 0.0f;
};
