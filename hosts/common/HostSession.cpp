#include "hosts/common/HostSession.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"

namespace host {

HostSession::HostSession(engine::GLView* view, bool silent) : _view(view) {
    // The content folder is the resource root, so localised folders ("zh-cn/") resolve in it.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assetsFolder());
    engine::AudioEngine::init(silent);
    _view->retain();
    engine::Director::getInstance()->setOpenGLView(_view);
    // The host made the view already; a game that asks for one gets it again.
    engine::Application::setGLViewFactory([view](const std::string&) { return view; });
}

HostSession::~HostSession() {
    engine::Application::setGLViewFactory({});
    engine::EngineContext::reset();
    _view->release();
}

const char* HostSession::assetsFolder() {
    // VANTELLE_ASSETS moves the content (tests, installed builds); the build's folder otherwise.
    const char* configured = std::getenv("VANTELLE_ASSETS");
    return configured != nullptr && *configured != '\0' ? configured : VANTELLE_ASSETS_DIR;
}

}  // namespace host
