#pragma once

// Visible design size divided by the screen's frame size in pixels; written once at launch
// and read by the snapshot and photo code.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;
