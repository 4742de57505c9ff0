#pragma once

#include <functional>
#include <string>

#include "framework/SornModalDialog.h"

class QelLayerJson;
class QelSprite;

namespace engine {
class Texture2D;
}

// The photo presentation drawn by a scene document: the photo fills the document's "pic",
// "mainLayer" is stretched so the photo keeps its proportions, "close" closes, the nodes
// named "button..." report to the callback; "aniFlash", "aniShow" and "aniClose" play on
// showing and closing.
class SornSnapshotLayerJson : public SornModalDialog {
public:
    using ButtonCallback = std::function<void(engine::Node*, QelTouchEvent*)>;

    static constexpr float kRemoveDelay = 0.1f;
    static constexpr uint8_t kButtonEffectOpacity = 128;

    // Added to `parent` (the running scene when none) and shown; null when the document
    // cannot hold a photo.
    static SornSnapshotLayerJson* snapShow(const std::string& documentFile,
                                           engine::Texture2D* texture, engine::Node* parent,
                                           int zOrder);
    static SornSnapshotLayerJson* snapShow(const std::string& documentFile,
                                           const std::string& pictureFile);

    bool init(const std::string& documentFile, engine::Texture2D* texture);

    void doEventClosed() override;
    void doCloseHide() override;
    void doShowAnimation(int type) override;
    void doCloseAnimation(int type) override;
    void doShowMaskLayer() override;
    void doHideMaskLayer() override;

    void setOnButtonClick(ButtonCallback callback);
    void setButtonLabelString(const std::string& labelName, const std::string& text);
    QelLayerJson* getLayerJson() const { return _document; }
    QelSprite* getPictureSprite() const { return _picture; }

protected:
    SornSnapshotLayerJson() = default;

private:
    void layPicture(engine::Node* pic, engine::Texture2D* texture);
    void undoDistortion(engine::Node* main, engine::Node* pic);
    void fitIntoView(engine::Node* main);
    // Plays the animation and runs `done` at its last frame (at once when it is missing).
    void playThen(const char* name, std::function<void()> done);

    QelLayerJson* _document = nullptr;
    QelSprite* _picture = nullptr;
    ButtonCallback _callback;
    bool _removeOnClose = true;
};
