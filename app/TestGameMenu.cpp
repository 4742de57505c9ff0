/*
 * Lists the named scenes in two columns inside a modal dialog and jumps to the one clicked. The
 * static show builds the menu, wraps it in the dialog and gives the menu a pointer back to it,
 * which the Back item needs to close it.
 */
#include "app/TestGameMenu.h"

#include <vector>

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"

namespace {
constexpr float kItemFontSize = 28.0f;
constexpr int kLastNumber = 12;
}  // namespace

TestGameMenu* TestGameMenu::create() {
    return engine::initAndAutorelease(new TestGameMenu());
}

bool TestGameMenu::init() {
    if (!QelLayer::init()) return false;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    setContentSize(window);
    std::vector<int> numbers;
    for (int number = 1; number <= kLastNumber; ++number) {
        // A name of four characters or fewer gets no item.
        if (Common::getGameName(number).size() > 4) numbers.push_back(number);
    }
    // Rounds up, so five items take three rows and the last row holds one.
    const int rows = static_cast<int>((numbers.size() + 1) / 2);
    const engine::Vec2 centre(window.width / 2, window.height / 2);
    // Centres the item rows on the window. With three rows the title is two gaps above the centre,
    // and the rows fall one gap above, on, and one gap below it.
    const float top = centre.y + (rows + 1) * kRowGap / 2;
    auto* title = engine::Label::createWithSystemFont("Test Menu", "", kItemFontSize);
    title->setPosition(centre.x, top);
    addChild(title);
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i];
        const float x = centre.x + (i % 2 == 0 ? -kColumnGap / 2 : kColumnGap / 2);
        // Two neighbouring indexes share a row: 0 and 1 give row 1, 2 and 3 give row 2.
        const float y = top - kRowGap * static_cast<float>(i / 2 + 1);
        addItem(Common::getGameName(number), {x, y}, [number] {
            // The loader is looked up on each click; an unregistered number stays listed but does
            // nothing.
            if (PLoader::getLoader(number) != nullptr) Loading::gotoScene(number, nullptr);
        });
    }
    addItem("Back", {centre.x, top - kRowGap * rows - 100.0f}, [this] {
        // The pointer is null until show has set it.
        if (_dialog != nullptr) _dialog->close(-1);
    });
    return true;
}

void TestGameMenu::addItem(const std::string& text, const engine::Vec2& position,
                           const std::function<void()>& action) {
    QelLayer* item = QelLayer::create();
    engine::Label* label = engine::Label::createWithSystemFont(text, "", kItemFontSize);
    const engine::Size size = label->getContentSize();
    // The item is exactly as large as its text, so the clickable area follows the label.
    item->setContentSize(size);
    // Makes the given position the item's centre, which the column layout counts on.
    item->setIgnoreAnchorPointForPosition(false);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(position);
    label->setPosition(size.width / 2, size.height / 2);
    item->addChild(label);
    item->setName(text);
    item->setClickAble(true);
    item->setTouchSwallowsTouches(true);
    item->setOnClick([action](engine::Node*, QelTouchEvent*) { action(); });
    addChild(item);
}

SornModalDialog* TestGameMenu::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    TestGameMenu* menu = create();
    // Callers must expect null when no scene is running.
    if (scene == nullptr || menu == nullptr) return nullptr;
    SornModalDialog* dialog = SornModalDialog::create(menu, true);
    menu->setDialog(dialog);
    // The high order puts the dialog above the scene's other children with lower orders.
    scene->addChild(dialog, 10000);
    dialog->show(SornModalDialogAnimationBackOut);
    return dialog;
}
