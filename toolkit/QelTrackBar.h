#pragma once

#include <string>

#include "toolkit/QelLayer.h"

class QelSprite;

// A row of page dots with one highlighted, centred on its position. Set the pictures first,
// then the count, then the selection; the highlight takes the place of the selected dot.
class QelTrackBar : public QelLayer {
public:
    static QelTrackBar* create();
    bool init() override;

    // Both pictures are expected to have the same size: the dot pitch comes from the highlight.
    void setSpriteFile(const std::string& dotFile, const std::string& selectedFile, float scale,
                       float spacing);
    // Ignored below 1; otherwise rebuilds the dots and highlights the second one.
    void setCount(int count);
    // Ignored outside [0, count).
    void setSelectIndex(int index);
    int getSelectedIndex() const { return _selectedIndex; }
    int getCount() const { return _count; }
    void recreateSprites();
    // The highlight (tagged kHighlightTag); null before there are dots.
    QelSprite* getSelectedSprite() const { return _selectedSprite; }

    QelBase* clone(bool copyCallbacks, bool copyChildren) override;

    static constexpr int kHighlightTag = -1;

private:
    QelTrackBar() = default;

    int _selectedIndex = -1;
    int _count = 0;
    std::string _dotFile;
    std::string _selectedFile;
    float _dotScale = 1.0f;
    float _dotSpacing = 0.0f;
    QelSprite* _selectedSprite = nullptr;
};
