#include "app/PlaceholderScene.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/StoryOrder.h"
#include "engine/2d/LayerGradient.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "toolkit/QelButton.h"

namespace {

const char* const kFont = "fonts/Comfortaa-Bold.ttf";

const char* friendlyName(GameNumber number) {
    switch (number) {
        case GameWelcome:
            return "Home";
        case GameStory:
            return "Zuli's diary";
        case GameSpa:
            return "Spa";
        case GameMakeup:
            return "Makeup";
        case GameDressUp:
            return "Dress-up";
        case GameShow:
            return "Photo show";
        case GameVivazovor:
            return "Audition";
        case GameEvaluation:
            return "Evaluation";
        case GameActing:
            return "Acting";
        case GameTraining:
            return "Training";
        case GameMap:
            return "Town map";
        // A number without a case of its own shows the game's title, so the label always has text.
        default:
            return "Vantelle";
    }
}

// Where a page's next button leads. The story's later visits lead to the town map; while the
// map is a page of its own, it leads into free play again, so a second round is playable.
GameNumber nextFromPage(GameNumber number) {
    // The story order has no successor for the map, so without this line the map would lead home
    // instead of into the spa.
    if (number == GameMap) return GameSpa;
    const GameNumber next = nextSceneInStory(number);
    // nextSceneInStory returns its own argument where the chain ends. The audition therefore leads
    // home, as do pages outside the chain such as acting or evaluation.
    return next == number ? GameWelcome : next;
}

}  // namespace

PlaceholderScene* PlaceholderScene::create(GameNumber number) {
    return engine::initAndAutorelease(new PlaceholderScene(), number);
}

bool PlaceholderScene::init(GameNumber number) {
    if (!QelLayer::init()) return false;
    _number = number;
    setName(Common::getGameName(number));
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Adding the origin keeps the layout centred when the visible area does not start at zero.
    const engine::Vec2 centre = origin + engine::Vec2(visible.width / 2, visible.height / 2);

    auto* sky = engine::LayerGradient::create(engine::Color4B(201, 167, 255, 255),
                                              engine::Color4B(159, 214, 255, 255));
    sky->setName("background");
    addChild(sky, -1);
    if (auto* title = engine::Label::createWithTTF(friendlyName(number), kFont, 80)) {
        title->setName("title");
        title->setTextColor(engine::Color4B::WHITE);
        title->enableOutline(engine::Color4B(165, 124, 240, 255), 6);
        title->setPosition(centre + engine::Vec2(0, 200));
        addChild(title);
    }
    if (auto* note = engine::Label::createWithTTF("Coming soon!", kFont, 40)) {
        note->setName("note");
        note->setTextColor(engine::Color4B(91, 58, 85, 255));
        note->setPosition(centre + engine::Vec2(0, 80));
        addChild(note);
    }
    // GameNone is not a destination here; it tells addButton to ask for the next page on each
    // click.
    addButton("next", "button/next.png", centre + engine::Vec2(0, -160), GameNone);
    // The welcome page is the home button's own target, so it gets none.
    if (number != GameWelcome) {
        addButton("home", "button/home.png", origin + engine::Vec2(90, visible.height - 90),
                  GameWelcome);
    }
    return true;
}

void PlaceholderScene::addButton(const char* name, const char* picture,
                                 const engine::Vec2& position, GameNumber target) {
    QelButton* button = QelButton::create(picture);
    // A picture that yields no button costs only that button; the rest of the page is still built.
    if (button == nullptr) return;
    button->setName(name);
    button->setScale(1.4f);
    button->setPosition(position);
    button->setNormalAniType(QelButton::NormalAniType::Breathe);
    button->setClickSoundName("Common:button02");
    // The target must be worked out inside the handler: asking for the story's successor clears
    // g_isStoryFirstEnter, so doing it while building the page would use up the first visit before
    // the player leaves.
    button->setOnClick([this, target](engine::Node*, QelTouchEvent*) {
        Loading::gotoScene(target == GameNone ? nextFromPage(_number) : target, nullptr);
    });
    addChild(button);
}
