#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/QelLayer.h"

class QelScrollLayer;

// The player's saved photos inside the game: a scrolling column of thumbnails over the show
// scene; a tap shows one big, where it can be deleted once a grown-up agrees.
class PhotoGallery : public QelLayer {
public:
    static constexpr const char* kPanelPicture = "game/08_ui/08-show/gallery_panel.png";
    static constexpr const char* kEmptyPicture = "game/08_ui/08-show/gallery_empty.png";
    static constexpr const char* kCloseButton = "button/snapshot/close.png";
    static constexpr const char* kDeleteButton = "game/08_ui/08-show/delete.png";
    static constexpr float kThumbWidth = 440.0f;
    static constexpr float kThumbHeight = 300.0f;
    static constexpr float kThumbSpacing = 24.0f;

    static PhotoGallery* create();
    bool init() override;

    void setOnClosed(std::function<void()> callback) { _onClosed = std::move(callback); }
    void close();
    void showPhoto(int index);
    void closePhoto();
    void deleteShownPhoto();
    // Reads the album again and lists what is there now.
    void refresh();

    const std::vector<std::string>& getPhotoNames() const { return _names; }
    QelScrollLayer* getList() const { return _list; }
    QelLayer* getBigView() const { return _bigView; }
    int getShownPhoto() const { return _shown; }

protected:
    PhotoGallery() = default;

private:
    void onBackKey();
    engine::Rect listWindow() const;

    std::vector<std::string> _names;
    std::string _folder;
    QelScrollLayer* _list = nullptr;
    engine::Node* _empty = nullptr;
    QelLayer* _bigView = nullptr;
    int _shown = -1;
    std::function<void()> _onClosed;
};
