#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"

namespace skeleton_test {

extern const std::string kGirlJson;
extern const std::string kGirlAtlas;

// A solid picture registered under `name`, so atlas pages and slot pictures need no file.
// Registered until the returned texture's owner calls clearPictures().
engine::RefPtr<engine::Texture2D> registerPicture(const std::string& name, int width, int height);
void clearPictures();

}  // namespace skeleton_test
