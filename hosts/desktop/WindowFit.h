#pragma once

namespace host {

// Window sizes in screen pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The asked size, shrunk keeping its shape when it does not fit the usable display area (a
// window larger than the screen would open partly off it). An unknown area (0) fits anything.
WindowSize fitWindowInto(WindowSize asked, WindowSize usable);

}  // namespace host
