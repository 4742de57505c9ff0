/*
 * Turns embedded text into picture bytes in two stages. decode() first has the base64 text turned
 * into bytes, then checks the leading two bytes to see whether they need inflating or can be
 * returned as they are. A failure in either stage is logged and gives empty Data, so a caller only
 * has to test for that.
 */
#include "engine/2d/particles/ParticleTextureData.h"

#include <zlib.h>

#include <array>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleTextureData";
constexpr int kInvalid = -1;
constexpr int kSkip = -2;

// Built at compile time with one entry per byte value, so decoding needs no range check: 0 to 63
// for digits, kSkip for white space, kInvalid for the rest.
constexpr std::array<int, 256> makeBase64Table() {
    std::array<int, 256> table{};
    for (int& entry : table) entry = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSkip;
    return table;
}

constexpr std::array<int, 256> kBase64 = makeBase64Table();

bool isCompressed(const Data& data) {
    bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    // A zlib stream: deflate method and a header checksum divisible by 31.
    bool zlib = data.size() >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

}  // namespace

Data ParticleTextureData::decode(std::string_view base64Text) {
    Data raw = decodeBase64(base64Text);
    if (raw.empty()) return raw;
    return isCompressed(raw) ? inflate(raw) : raw;
}

Data ParticleTextureData::decodeBase64(std::string_view text) {
    Data out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        // Padding ends the text; whatever follows it is not looked at.
        if (c == '=') break;
        int value = kBase64[static_cast<unsigned char>(c)];
        if (value == kSkip) continue;
        if (value == kInvalid) {
            logError(kTag, "embedded texture is not base64 text");
            return {};
        }
        // Six bits enter per character and a byte leaves once eight are waiting. For "TW" (19, 22)
        // the 12 bits give 77, and four bits wait for the next character. Bits left at the end are
        // dropped.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    if (out.empty()) logError(kTag, "embedded texture is empty");
    return out;
}

Data ParticleTextureData::inflate(const Data& compressed) {
    z_stream stream{};
    // 15 window bits + 32: accept gzip and zlib headers alike.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        logError(kTag, "zlib could not start");
        return {};
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    Data out;
    std::array<uint8_t, 16384> chunk{};
    int status = Z_OK;
    // Z_OK means there may be more to unpack. Truncated input ends the loop too, since zlib
    // reports Z_BUF_ERROR when it can make no progress.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (out.size() > MAX_DECODED_SIZE) {
            // Overwrites even Z_STREAM_END, so an oversized picture is refused below although its
            // stream was complete.
            status = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        logError(kTag, "embedded texture does not inflate (zlib status %d)", status);
        return {};
    }
    return out;
}

}  // namespace engine
