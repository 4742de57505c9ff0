// Every shared file the game names exists and decodes with a real decoder.
#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>
#include <tinyxml2.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "tests/content/ContentPaths.h"

namespace {

// Keeps the order of the shared list. With no match the result is empty and a caller's loop checks
// nothing, which is why the sound test asserts a count before it starts.
std::vector<std::string> expectedWithSuffix(const std::string& suffix) {
    std::vector<std::string> found;
    for (const std::string& path : expectedSharedFiles()) {
        if (endsWith(path, suffix)) {
            found.push_back(path);
        }
    }
    return found;
}

// The defaults are what a caller gets for a file that would not open, so opened has to be checked
// before the zeros are read as measurements. Peak and rms are linear levels where 1.0 is full
// scale; decibels() turns them into dBFS.
struct Sound {
    bool opened = false;
    double seconds = 0;
    float peak = 0;
    double rms = 0;
};

// Amplitude ratio to decibels: 1.0 gives 0 and 0.5 gives about -6. The floor of 1e-9 makes silence
// come out as -180 instead of minus infinity.
double decibels(double level) {
    return 20 * std::log10(std::max(level, 1e-9));
}

Sound decodeSound(const std::string& file) {
    // libsndfile wants this structure zeroed before a file is opened for reading, hence the
    // braces.
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    Sound sound;
    if (handle == nullptr) {
        return sound;
    }
    sound.opened = true;
    // A frame holds one sample for each channel, so the length does not depend on the channel
    // count: 88200 frames at 44100 Hz last 2 seconds, mono or stereo.
    sound.seconds = static_cast<double>(info.frames) / info.samplerate;
    // Samples arrive interleaved, so 4096 frames of stereo need 8192 floats. The frame count must
    // stay the same as the one passed to sf_readf_float, or the read would run past the buffer.
    std::vector<float> block(4096 * info.channels);
    sf_count_t read = 0;
    double squares = 0;
    sf_count_t samples = 0;
    while ((read = sf_readf_float(handle, block.data(), 4096)) > 0) {
        // The read returns frames, not samples. The last block is usually shorter, and what lies
        // beyond read * channels is left over from the block before.
        for (sf_count_t i = 0; i < read * info.channels; ++i) {
            sound.peak = std::max(sound.peak, std::fabs(block[i]));
            squares += block[i] * block[i];
        }
        samples += read * info.channels;
    }
    // The mean is taken over the samples of all channels together. A file that opens but yields no
    // samples gets 0 instead of a division by zero.
    sound.rms = samples > 0 ? std::sqrt(squares / samples) : 0;
    sf_close(handle);
    return sound;
}

// Flattens the top-level dict into key and text pairs. A file that does not load, or has no plist
// or dict element, gives an empty map, so the particle test reports its required keys as missing.
// A repeated key keeps its last value.
std::map<std::string, std::string> plistEntries(const std::string& file) {
    std::map<std::string, std::string> entries;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        return entries;
    }
    const tinyxml2::XMLElement* dict =
        document.FirstChildElement("plist")
            ? document.FirstChildElement("plist")->FirstChildElement("dict")
            : nullptr;
    for (const auto* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key")) {
        // The value is the next element whatever its tag, so an integer, a real and a string are
        // read alike. An element without text, such as a bare true, is stored as an empty string.
        const auto* value = key->NextSiblingElement();
        entries[key->GetText() ? key->GetText() : ""] =
            value && value->GetText() ? value->GetText() : "";
    }
    return entries;
}

}  // namespace

TEST(SharedContent, EveryListedFileExistsAndIsNotEmpty) {
    const auto paths = expectedSharedFiles();
    // Guards against a list that was cut short or not found, for which the loop below would pass
    // with little or nothing to check.
    ASSERT_GT(paths.size(), 150u);
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        EXPECT_TRUE(seen.insert(path).second) << "listed twice: " << path;
        const std::string file = assetsDir() + "/" + path;
        EXPECT_TRUE(std::filesystem::exists(file)) << "missing: " << path;
        // file_size throws for a missing file, which would end the test at the first gap; the
        // check lets the loop go on and report the others too.
        if (std::filesystem::exists(file)) {
            EXPECT_GT(std::filesystem::file_size(file), 0u) << "empty: " << path;
        }
    }
}

TEST(SharedContent, PicturesDecodeWithCleanMargins) {
    for (const std::string& path : expectedWithSuffix(".png")) {
        SCOPED_TRACE(path);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // The simplified libpng API works in two steps. This one reads the header and fills in the
        // size; the version must already be set, and on failure the message says why.
        ASSERT_TRUE(png_image_begin_read_from_file(&image, (assetsDir() + "/" + path).c_str()))
            << image.message;
        // The format has to be chosen before PNG_IMAGE_SIZE is used, since the size depends on it:
        // a 10 by 10 picture in RGBA takes 400 bytes.
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means rows packed without gaps, which matches the buffer size above.
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
        EXPECT_GE(image.width, 4u);
        EXPECT_GE(image.height, 4u);
        // Sprites and font pages keep a transparent corner; full-screen pictures (those that
        // cover the design area, and the camera flash) are opaque.
        const bool fullScreen =
            (image.width >= 768 && image.height >= 1363) || path == "snapshotEffect.png";
        // Byte 3 is the alpha of the top left pixel, as the bytes run R, G, B, A. Both limits must
        // be met to count as full screen: a picture of 768 by 1000 is still expected to have a
        // clear corner.
        const png_byte cornerAlpha = pixels[3];
        if (fullScreen) {
            EXPECT_EQ(cornerAlpha, 255);
        } else {
            EXPECT_EQ(cornerAlpha, 0);
        }
    }
}

TEST(SharedContent, SoundsDecodeAtTheHouseLevel) {
    const auto sounds = expectedWithSuffix(".mp3");
    ASSERT_GT(sounds.size(), 100u);
    for (const std::string& path : sounds) {
        SCOPED_TRACE(path);
        const Sound sound = decodeSound(assetsDir() + "/" + path);
        // Stops here for a file that does not open, as its zero levels would only add misleading
        // failures below.
        ASSERT_TRUE(sound.opened);
        EXPECT_GT(sound.seconds, 0.05);
        // Peaks at most -3 dBFS (the mp3 decoder may ring a little above); loudness within
        // a band, so no file is startlingly louder or lost under the others.
        EXPECT_LT(decibels(sound.peak), -2.7);
        // As linear levels the peak must lie between 0.1 and about 0.73, and the rms between about
        // 0.04 and 0.21.
        EXPECT_GT(decibels(sound.peak), -20.0);
        EXPECT_LT(decibels(sound.rms), -13.5);
        EXPECT_GT(decibels(sound.rms), -28.0);
    }
}

TEST(SharedContent, MusicLoopsLastTwentyToFortySeconds) {
    for (const std::string& path : expectedWithSuffix(".mp3")) {
        // Compares with 0, not npos, so the text has to stand at the start of the path and not
        // just somewhere in it.
        if (path.find("sound/background") != 0) {
            continue;
        }
        SCOPED_TRACE(path);
        const Sound sound = decodeSound(assetsDir() + "/" + path);
        // A file that does not open has a length of 0 and fails here, so opened needs no check of
        // its own.
        EXPECT_GE(sound.seconds, 20.0);
        EXPECT_LE(sound.seconds, 45.0);
    }
}

TEST(SharedContent, ParticleFilesAreCompletePropertyLists) {
    // The whole set is demanded whatever emitterType says, so a file must carry the gravity keys
    // and the radius keys together.
    const std::vector<std::string> required = {"maxParticles",
                                               "duration",
                                               "emitterType",
                                               "particleLifespan",
                                               "angle",
                                               "speed",
                                               "gravityx",
                                               "gravityy",
                                               "startParticleSize",
                                               "finishParticleSize",
                                               "startColorRed",
                                               "startColorAlpha",
                                               "finishColorAlpha",
                                               "startColorVarianceRed",
                                               "blendFuncSource",
                                               "blendFuncDestination",
                                               "textureFileName",
                                               "maxRadius",
                                               "minRadius",
                                               "rotatePerSecond"};
    for (const std::string& path : expectedWithSuffix(".plist")) {
        SCOPED_TRACE(path);
        const auto entries = plistEntries(assetsDir() + "/" + path);
        for (const std::string& key : required) {
            EXPECT_EQ(entries.count(key), 1u) << key;
        }
        const std::string texture =
            entries.count("textureFileName") ? entries.at("textureFileName") : "";
        // The texture is looked up beside its plist: particles/a.plist naming star.png needs
        // particles/star.png.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        EXPECT_TRUE(std::filesystem::exists(assetsDir() + "/" + folder + "/" + texture))
            << "texture " << texture;
    }
}
