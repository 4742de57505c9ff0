#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/makeover/FaceModel.h"

class QelPictureSheet;
class QelTouchEvent;

// The face model of the spa: layers that start dirty and are wiped clean, water drops running
// down, face and hair foam, the hair's three looks and the conditioner's gradual change,
// eyebrow hairs plucked one by one, cucumber slices on the eyes, the soft wash brush, and the
// cream that soaks in and sparkles. Every touch is taken into the space of the node it acts on
// plus the drawing offset, so effects appear under the tool's tip. Nothing outlives the scene.
class SpaFaceModel : public FaceModel {
public:
    static constexpr int kCreamFadeTag = 1001;
    static constexpr int kFaceBubbleCap = 300;
    static constexpr int kHairBubbleCap = 600;
    static constexpr int kWaterDropCap = 4;
    static constexpr const char* kSparkleName = "creamSparkle";
    static constexpr const char* kWashBrushPicture = "pen/solid_brush.png";

    // Null, with a log line, when the face document lacks what the spa needs.
    static SpaFaceModel* create(QelLayerJson* faceDocument);

    // --- water ------------------------------------------------------------------------------
    void initWaterLayer();
    void addWater(engine::Touch* touch, float duration);
    void removeWater(engine::Touch* touch);
    void addWaterRandom(int count);
    void playWaterAni() {}
    void stopWaterAni() {}
    QelLayer* getWaterLayer() const { return _waterLayer; }

    // --- foam -------------------------------------------------------------------------------
    void initBubbleLayer();
    void addBubble(engine::Touch* touch);
    void removeBubble(engine::Touch* touch);
    void removeAllBubble();
    void initHairBubbleRect();
    void addHairBubble(engine::Touch* touch);
    void removeHairBubble(engine::Touch* touch);
    void removeAllHairBubble();
    void playConditionerSound(engine::Touch* touch);
    // The colour number of the shampoo in the hand; empty makes no hair foam.
    void setHairBubbleNumber(const std::string& number) { _hairBubbleNumber = number; }
    const std::string& getHairBubbleNumber() const { return _hairBubbleNumber; }
    QelLayer* getBubbleLayer() const { return _bubbleLayer; }
    QelLayer* getHairBubbleLayer() const { return _hairBubbleLayer; }
    bool areEyesOpenNow() const { return areEyesOpen(); }
    // Eyes open and shown open, whatever foam is left.
    void openEyes();
    // Eyes shut while a tool works near them; open again unless foam is on the face or hair.
    void closeEyes();
    void relaxEyes();

    // --- hair -------------------------------------------------------------------------------
    // 1 unwashed, 2 washed, 3 finished.
    void setHairStatus(int status);
    int getHairStatus() const { return _hairStatus; }
    void hairChange(engine::Touch* touch);
    void setUsedConditioner(bool used) { _conditionerUsed = used; }
    bool isConditionerUsed() const { return _conditionerUsed; }
    float getHairChangeProgress() const { return _hairChangeProgress; }
    void removeConditioner();

    // --- cucumbers --------------------------------------------------------------------------
    void initCuke();
    QelSprite* getCuke1() const;
    QelSprite* getCuke2() const;
    void onCukeClick(engine::Node* node, QelTouchEvent* event);
    void removeCuke(engine::Touch* touch);
    void removeAllCuke();
    // The face slice hides, a copy hops and falls off the screen, the tray slice comes back.
    void restoreCukeObject(engine::Node* faceSlice, engine::Node* traySlice, bool visible);
    // The texture the scene's menu draws its pictures from; a slice coming back to its tray
    // shows its picture from there.
    void setTrayPictures(const QelPictureSheet* pictures) { _trayPictures = pictures; }

    // --- eyebrows ---------------------------------------------------------------------------
    void initEyebrow();
    // At most one hair a call, and no more than one attempt every 800 ms.
    void removeEyebrow(engine::Touch* touch, bool& removedOut);
    const std::vector<engine::RefPtr<engine::Node>>& getEyebrowHairs() const { return _browHairs; }
    // Hairs neither plucked nor on their way out.
    int countStandingEyebrowHairs() const;

    // --- wash, cream and mask ---------------------------------------------------------------
    void setWashModeEnable(bool enabled);
    bool isWashModeEnabled() const { return _washMode; }
    QelSprite* getWashBrush() const { return _washBrush; }
    void removeFacial();
    void removeMask();

    // Showing a layer as its paint starts; empty layers are not drawn.
    void setCurRenderType(RenderType type) override;
    void update(float delta) override;

protected:
    SpaFaceModel() = default;

    void setupSpaEffects() override;
    bool isSpaCreamFading() const override { return _creamFadeSprite.get() != nullptr; }
    void onSpaCreamStrokeEnded() override;
    void onCanvasTouchMoved(engine::Touch* touch) override;

private:
    // The touch in the node's space plus the drawing offset.
    engine::Vec2 tipIn(const engine::Node* node, engine::Touch* touch) const;
    // Document-space areas of the children of a layer, read once.
    std::vector<engine::Rect> readAreas(const char* layerName) const;
    bool inAreas(const std::vector<engine::Rect>& areas, const engine::Vec2& world) const;
    bool inFaceWashArea(const engine::Vec2& world);
    bool inHairWashArea(const engine::Vec2& world);
    QelSprite* makeBubble(const std::string& picture, const engine::Vec2& point, float grownScale);
    void addDrop(const engine::Vec2& point, float seconds);
    void shrinkAway(QelLayer* layer, const engine::Vec2& point, float radius);
    void clearFoam(QelLayer* layer);
    void stampWashBrush();
    void showLayer(RenderType type, bool visible);
    // The closed lids cover the open eyes, which are then not drawn.
    void syncOpenEyes();
    void creamFadeStep();
    void finishCreamFade();
    void sparkleCoveredPoints(const std::vector<engine::Vec2>& points, float coverage);
    void addSparkle(const engine::Vec2& canvasPoint);
    bool gateOpen(int64_t& lastTime, int64_t milliseconds) const;

    const QelPictureSheet* _trayPictures = nullptr;
    QelLayer* _waterLayer = nullptr;
    // Timers start long ago, so the first touch of each kind is taken.
    static constexpr int64_t kLongAgo = -1'000'000'000;
    int64_t _lastWaterTime = kLongAgo;
    QelLayer* _bubbleLayer = nullptr;
    QelLayer* _hairBubbleLayer = nullptr;
    int64_t _lastBubbleTime = kLongAgo;
    std::vector<engine::Rect> _faceWashAreas;
    std::vector<engine::Rect> _hairWashAreas;
    bool _faceWashAreasRead = false;
    bool _hairWashAreasRead = false;
    std::string _hairBubbleNumber;
    int _hairStatus = 0;
    float _hairChangeProgress = 0.0f;
    bool _conditionerUsed = false;
    std::vector<engine::RefPtr<engine::Node>> _browHairs;
    int64_t _lastPluckTime = kLongAgo;
    bool _washMode = false;
    QelSprite* _washBrush = nullptr;
    engine::RefPtr<QelSprite> _creamFadeSprite;
};
