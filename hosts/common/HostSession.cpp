#include "hosts/common/HostSession.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/AudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"

namespace host {

namespace {

// Scene changes free and allocate many large picture buffers. Left to itself the allocator
// raises its threshold for mapping blocks of their own after each large free, so later
// pictures come from the heap and the heap stays at its peak; a fixed threshold hands every
// large block back when it goes (a tour's peak: 277 MB before, 229 MB after).
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kOwnMappingBytes = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace

HostSession::HostSession(engine::GLView* view, bool silent) : _view(view) {
    returnLargeBlocksWhenFreed();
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
