#include "engine/2d/text/SystemFont.h"

#ifdef __EMSCRIPTEN__
#include "engine/2d/FontFileLookup.h"
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "SystemFont";

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Generic names never match a family literally; any answer to them is right.
bool isGenericFamily(const std::string& family) {
    static const char* kGeneric[] = {"sans-serif", "sans", "serif", "monospace", "system-ui"};
    std::string name = lowered(family);
    return std::any_of(std::begin(kGeneric), std::end(kGeneric),
                       [&](const char* generic) { return name == generic; });
}

#ifndef __EMSCRIPTEN__
bool hasFamily(FcPattern* pattern, const std::string& family) {
    std::string wanted = lowered(family);
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (lowered(reinterpret_cast<const char*>(value)) == wanted) return true;
    }
    return false;
}

std::string firstFamily(FcPattern* pattern) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

// Fontconfig's state for the process, loaded once (scanning the font folders is the slow
// part of a lookup) and freed at exit so leak checkers stay quiet.
struct FontconfigSession {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~FontconfigSession() {
        if (config) FcConfigDestroy(config);
        FcFini();
    }
};

FcConfig* sharedConfig() {
    static FontconfigSession session;
    return session.config;
}

// The file of `found` when its character set really holds `code`.
std::string fileCovering(FcPattern* found, char32_t code) {
    FcCharSet* charset = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, code) ||
        FcPatternGetString(found, FC_FILE, 0, &path) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(path);
}

}  // namespace

std::string SystemFont::match(const std::string& family, std::string* matchedFamily) {
    FcConfig* config = sharedConfig();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    std::string file;
    if (found) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        bool exact = hasFamily(found, family) || isGenericFamily(family);
        *matchedFamily = exact ? family : firstFamily(found);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::string SystemFont::findFontFileFor(char32_t code) {
    static std::map<char32_t, std::string> cache;
    auto cached = cache.find(code);
    if (cached != cache.end()) return cached->second;
    FcConfig* config = sharedConfig();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, code);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(DEFAULT_FAMILY));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    std::string file = found ? fileCovering(found, code) : std::string();
    if (found) FcPatternDestroy(found);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    cache[code] = file;
    return file;
}
#else
}  // namespace

// No fontconfig here: the host names the folders of the fonts it brings.
std::string SystemFont::match(const std::string& family, std::string* matchedFamily) {
    FontFileLookup::Match found = FontFileLookup::find(family);
    const bool exact = lowered(found.family) == lowered(family) || isGenericFamily(family);
    *matchedFamily = exact ? family : found.family;
    return found.file;
}

std::string SystemFont::findFontFileFor(char32_t code) {
    return FontFileLookup::fileFor(code);
}
#endif

std::string& SystemFont::defaultFamily() {
    static std::string family = DEFAULT_FAMILY;
    return family;
}

// Lookups are slow and fonts do not change while the game runs.
std::map<std::string, std::string>& SystemFont::familyCache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

void SystemFont::setDefaultFamily(const std::string& family) {
    defaultFamily() = family.empty() ? DEFAULT_FAMILY : family;
    familyCache().clear();
}

const std::string& SystemFont::getDefaultFamily() {
    return defaultFamily();
}

std::string SystemFont::findFontFile(const std::string& family) {
    std::string wanted = family.empty() ? defaultFamily() : family;
    auto cached = familyCache().find(wanted);
    if (cached != familyCache().end()) return cached->second;

    std::string matchedFamily;
    std::string file = match(wanted, &matchedFamily);
    if (!file.empty() && matchedFamily != wanted) {
        std::string fallbackFamily;
        file = match(defaultFamily(), &fallbackFamily);
        logWarning(kTag, "font family \"%s\" is not installed, using the default font %s",
                   wanted.c_str(), file.c_str());
    }
    if (file.empty()) logError(kTag, "no font file found for \"%s\"", wanted.c_str());
    familyCache()[wanted] = file;
    return file;
}

}  // namespace engine
