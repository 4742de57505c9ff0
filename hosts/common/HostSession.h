#pragma once

namespace engine {
class GLView;
}

namespace host {

// What every host sets up around the game and takes down after it: the content folder on
// the search path, the audio backend, the view handed to the director. Tear-down releases
// the director (and with it the scenes) before the view and the audio device go.
class HostSession {
public:
    // `silent` picks the virtual audio backend (no device, engine-clock time).
    HostSession(engine::GLView* view, bool silent);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Where generated content was built; the search path starts there.
    static const char* assetsFolder();

private:
    engine::GLView* _view;
};

}  // namespace host
