#pragma once

#include <memory>
#include <string>

#include "spine/Atlas.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"

namespace spine::test {

// One page holding every region the test skeletons name.
inline const char* kTestAtlas = R"(
test.png
size: 64, 64
format: RGBA8888
filter: Linear, Linear
repeat: none
box
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
arm
  xy: 16, 0
  size: 32, 8
hat-red
  xy: 0, 16
  size: 8, 8
hat-blue
  xy: 8, 16
  size: 8, 8
)";

// An atlas and skeleton data read from JSON; `data` is null and `error` set on failure.
struct Loaded {
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
    std::string error;
};

inline Loaded load(const std::string& json) {
    Loaded loaded;
    loaded.atlas = Atlas::createFromText(kTestAtlas, "", nullptr);
    SkeletonJson reader(*loaded.atlas);
    loaded.data = reader.readSkeletonData(json);
    loaded.error = reader.getError();
    return loaded;
}

}  // namespace spine::test
