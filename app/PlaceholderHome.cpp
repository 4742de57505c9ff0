/*
 * Builds a still page from a gradient and two centred lines of text, all placed from the
 * director's visible area when init runs.
 */
#include "app/PlaceholderHome.h"

#include "engine/2d/LayerGradient.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"

PlaceholderHome* PlaceholderHome::create() {
    return engine::initAndAutorelease(new PlaceholderHome());
}

bool PlaceholderHome::init() {
    if (!engine::Layer::init()) return false;
    setName(kName);
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();

    auto* sky = engine::LayerGradient::create(engine::Color4B(159, 214, 255, 255),
                                              engine::Color4B(255, 158, 199, 255));
    sky->setName("background");
    // The negative order keeps the gradient behind the labels, which are added at the default
    // order.
    addChild(sky, -1);

    auto* title = engine::Label::createWithTTF("Vantelle", "fonts/Comfortaa-Bold.ttf", 96);
    // A label that cannot be created is left out, and the page still comes up with the rest.
    if (title) {
        title->setName("title");
        title->setTextColor(engine::Color4B::WHITE);
        title->enableOutline(engine::Color4B(232, 74, 138, 255), 6);
        // The height is a share of the visible area: with 1000 units visible, the title sits 620
        // above the origin and the note 450.
        title->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.62f);
        addChild(title);
    }
    auto* note =
        engine::Label::createWithTTF("The home page is on its way", "fonts/Comfortaa-Bold.ttf", 40);
    if (note) {
        note->setName("note");
        note->setTextColor(engine::Color4B(91, 58, 85, 255));
        note->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.45f);
        addChild(note);
    }
    return true;
}
