#pragma once

// The toolkit-wide choice between queued painting (stamps land when the renderer next runs)
// and immediate painting (each render-texture pass draws as it closes). Queued is the start
// value. The canvas exposes it as its own switch; pens read it here so they need no canvas.
class QelRenderQueueMode {
public:
    static bool isEnabled() { return s_enabled; }
    static void setEnabled(bool queued) { s_enabled = queued; }

private:
    static inline bool s_enabled = true;
};
