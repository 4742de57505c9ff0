/*
 * Starts the demo: it obtains a view, sets the design resolution and frame rate, then runs the
 * demo scene, and it stops or restarts the animation as the application leaves or returns to the
 * foreground. The view is handed to the director before the scene is created. A missing view or
 * scene makes the launch return false.
 */
#include "hosts/common/DemoApplication.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "hosts/common/DemoScene.h"

namespace host {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (view == nullptr) view = createGLView("Drixa Game");
    if (view == nullptr) return false;
    director->setOpenGLView(view);
    view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::NO_BORDER);
    director->setAnimationInterval(1.0f / 60.0f);
    DemoScene* scene = DemoScene::create();
    if (scene == nullptr) return false;
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

}  // namespace host
