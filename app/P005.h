#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/base/RefPtr.h"
#include "toolkit/QelPictureSheet.h"

class QelButton;
class QelScrollLayer;
class QelSkeletonAnimation;

namespace engine {
class ParticleSystem;
}

// The dress-up scene: the heroine in the middle, a two-page menu of category buttons at the
// side, and per category a list of thumbnails that dresses her at once when one is chosen.
class P005 : public PBase {
public:
    enum ScrollType {
        ScrollHair,
        ScrollHairColor,
        ScrollTiara,
        ScrollWaist,
        ScrollPants,
        ScrollDress,
        ScrollCoat,
        ScrollShoes,
        ScrollNecklace,
        ScrollEarings,
        ScrollBracelet,
        ScrollProp,
        ScrollTypeCount
    };

    static constexpr const char* kDocument = "game/json/04_dressUp.json";
    static constexpr const char* kTipDocument = "game/json/06_vivazovor006.json";
    static constexpr float kMenuSlide = 170.0f;
    static constexpr float kMenuStartOffset = 150.0f;
    static constexpr float kPageSlide = 300.0f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr int kListZOrder = 100;
    static constexpr int kPurgeEvery = 5;

    // True until that list has been shown once in the run.
    static std::array<bool, ScrollTypeCount> s_isScrollFirstRun;
    // Item choices of every dress-up scene of the run; every fifth purges the caches.
    static int s_chooseCounter;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    // The category word of a list ("hair", "haircolor", ...).
    static const char* categoryWord(ScrollType type);

    GameNumber getGameNumber() const override { return GameDressUp; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void resetGame() override;

    void initModel();
    void initScrollMenu();
    void initBottomBtn();
    void initScrollThumb();
    QelScrollLayer* addScrollThumb(ScrollType type, const std::string& prefix,
                                   const std::string& word);
    void initHairScrollThumb();
    void initHairDyeScrollThumb();
    void initTiaraScrollThumb();
    void initWaistScrollThumb();
    void initPantsScrollThumb();
    void initDressScrollThumb();
    void initCoatScrollThumb();
    void initShoesScrollThumb();
    void initNecklaceScrollThumb();
    void initEaringsScrollThumb();
    void initBraceletScrollThumb();
    void initPropScrollThumb();

    void doButtonClick(engine::Node* node, QelTouchEvent* event);
    void doItemClick(engine::Node* item, ScrollType type);
    void changePage(QelLayer* showPage, QelLayer* hidePage, float delay);
    void refreshScrollThumb(ScrollType type, const std::string& previous);
    void moveScrollThumbIn(ScrollType type, bool resetToFirstPage);
    void hideScrollThumb();

    void doChangeHair(const std::string& item);
    void doChangeHairDye(const std::string& item);
    void doChangeTiara(const std::string& item);
    void doChangeWaist(const std::string& item);
    void doChangePants(const std::string& item);
    void doChangeDress(const std::string& item);
    void doChangeCoat(const std::string& item);
    void doChangeShoes(const std::string& item);
    void doChangeNecklace(const std::string& item);
    void doChangeEarings(const std::string& item);
    void doChangeBracelet(const std::string& item);
    void doChangeProp(const std::string& item);

    const std::string& getOpenCategory() const { return _openCategory; }
    QelScrollLayer* getList(ScrollType type) const { return _lists[type]; }
    QelScrollLayer* getShownList() const { return _shownList; }
    QelLayer* getBottomMenu() const { return _bottomMenu; }
    QelButton* getCategoryButton(const std::string& word) const;
    QelSkeletonAnimation* getModelSkeleton() const { return _modelSkeleton; }

private:
    QelScrollLayer* addScrollThumb(ScrollType type, const std::vector<std::string>& pictures,
                                   const std::string& word);
    void moveToInterfaceLayer(QelLayer* layer, int zOrder);
    void showTipDialog();
    void onTipClosed();
    void addMakeupButton();
    void openCategory(const std::string& word, bool byTouch);
    void switchPage(bool toSecond);
    // The sparkle of a category: a particle system kept as the user object of its flat node.
    engine::ParticleSystem* sparkleOf(const char* flatNode, const char* file);
    void sparkle(const char* flatNode, const char* file, const engine::Vec2* at, bool stop);
    void sparkleShort(const char* flatNode, const char* file, const engine::Vec2* at, bool stop);
    void praise();
    void showHairSkin(const std::string& skin);
    void highlight(QelScrollLayer* list, engine::Node* item, bool show);

    QelSkeletonAnimation* _modelSkeleton = nullptr;
    QelLayer* _bottomMenu = nullptr;
    QelLayer* _pageOne = nullptr;
    QelLayer* _pageTwo = nullptr;
    QelLayer* _thumbLayer = nullptr;
    std::string _openCategory;
    std::map<std::string, QelButton*> _categoryButtons;
    std::array<QelScrollLayer*, ScrollTypeCount> _lists{};
    // Every list's thumbnails in one texture, so an open list draws in a call or two.
    QelPictureSheet _thumbnails;
    QelScrollLayer* _shownList = nullptr;
    bool _hairListReset = true;
    // The sparkle of each flat node ("waist", "shoe", ...), made on first use.
    std::map<std::string, engine::RefPtr<engine::ParticleSystem>> _sparkles;
};
