/*
 * Finds the length, rate and channel count of an encoded sound held in memory. probeSound gives
 * libsndfile a set of callbacks that treat the caller's bytes as a file, with MemoryStream as the
 * read position; no samples are kept.
 */
#include "engine/audio/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    sf_count_t offset = 0;
};

sf_count_t streamLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryStream*>(user)->bytes->size());
}

sf_count_t streamSeek(sf_count_t offset, int whence, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    sf_count_t size = streamLength(user);
    sf_count_t base = whence == SEEK_CUR ? stream->offset : (whence == SEEK_END ? size : 0);
    // Kept within the buffer, so streamRead never sees a negative remainder.
    stream->offset = std::clamp<sf_count_t>(base + offset, 0, size);
    return stream->offset;
}

sf_count_t streamRead(void* out, sf_count_t count, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    sf_count_t available = streamLength(user) - stream->offset;
    // A read near the end is cut short: 4 bytes asked at offset 8 of 10 give 2.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(out, stream->bytes->data() + stream->offset, static_cast<size_t>(n));
    stream->offset += n;
    return n;
}

sf_count_t streamWrite(const void*, sf_count_t, void*) {
    // The stream is opened for reading only, so nothing is accepted.
    return 0;
}

sf_count_t streamTell(void* user) {
    return static_cast<MemoryStream*>(user)->offset;
}

}  // namespace

std::optional<SoundInfo> probeSound(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    MemoryStream stream{&bytes};
    SF_VIRTUAL_IO io{streamLength, streamSeek, streamRead, streamWrite, streamTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &stream);
    if (!file) return std::nullopt;
    sf_close(file);
    // The header was parsed on opening, so these values outlast the close.
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames <= 0) return std::nullopt;
    return SoundInfo{info.frames, info.samplerate, info.channels};
}

}  // namespace engine
