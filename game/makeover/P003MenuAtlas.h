#pragma once

#include "toolkit/QelPictureSheet.h"

// The spa menu's pictures and those its tools change to, in one texture.
class P003MenuAtlas : public QelPictureSheet {};
