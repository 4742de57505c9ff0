/*
 * Paints the frames of a looping star animation pixel by pixel, saves them as numbered PNG files
 * and makes their folder searchable by bare file name. Installing goes through the frames in
 * order, skips files that already exist and gives up with an empty prefix at the first one it
 * cannot write.
 */
#include "hosts/common/DemoAnimationFrames.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace host {

namespace {

constexpr int kSide = 96;
constexpr float kPi = 3.14159265f;
constexpr const char* kFolder = "demo-frames";
constexpr const char* kPrefix = "spin_";

// Coverage of a five-pointed star turned by `turn` radians, with a soft edge.
float starCoverage(float x, float y, float turn, float size) {
    const float dx = x - kSide / 2.0f;
    const float dy = y - kSide / 2.0f;
    // The cosine peaks five times per turn, so the radius swings between half of size and the full
    // size, making five points. The half added at the end centres a one-pixel soft edge on the
    // outline.
    const float angle = std::atan2(dy, dx) + turn;
    const float wave = 0.5f + 0.5f * std::cos(5.0f * angle);
    const float radius = size * (0.5f + 0.5f * wave);
    return std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
}

bool writeFrame(const std::string& path, int frame) {
    // Eight frames cover a fifth of a turn, 9 degrees each. A five-pointed star looks the same
    // after 72 degrees, so the last frame runs into the first without a jump. The size swings
    // between 30 and 42, inside the 48 pixels from centre to border.
    const float turn = 2.0f * kPi * frame / (5.0f * DemoAnimationFrames::kCount);
    const float size = 36.0f + 6.0f * std::sin(2.0f * kPi * frame / DemoAnimationFrames::kCount);
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide * kSide * 4), 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float coverage = starCoverage(x + 0.5f, y + 0.5f, turn, size);
            uint8_t* pixel = &pixels[static_cast<size_t>((y * kSide + x) * 4)];
            pixel[0] = 0xff;
            pixel[1] = static_cast<uint8_t>(0xc0 + 0x20 * coverage);
            pixel[2] = 0x66;
            pixel[3] = static_cast<uint8_t>(std::lround(255.0f * coverage));
        }
    }
    engine::Image image;
    return image.initWithRawData(pixels.data(), kSide, kSide, false) &&
           image.saveToFile(path, false);
}

}  // namespace

std::string DemoAnimationFrames::install() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::filesystem::path folder = std::filesystem::path(files->getWritablePath()) / kFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int frame = 1; frame <= kCount; ++frame) {
        const std::filesystem::path file =
            folder /
            (std::string(kPrefix) + (frame < 10 ? "0" : "") + std::to_string(frame) + ".png");
        // An existing file is kept as it is, so a change to the drawing shows only after the old
        // files are deleted.
        if (std::filesystem::exists(file)) continue;
        if (!writeFrame(file.string(), frame - 1)) {
            engine::logWarning("DemoAnimationFrames", "cannot write '%s'", file.string().c_str());
            return {};
        }
    }
    const std::vector<std::string> paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), folder.string()) == paths.end()) {
        files->addSearchPath(folder.string());
    }
    return kPrefix;
}

}  // namespace host
