/*
 * Builds the property list as text in two steps: each setting is first turned into a typed XML
 * value in a sorted map, then the map is written out between a fixed header and footer. The two
 * text entries join the same map, so they are sorted in among the numbers.
 */
#include "tools/particlewriter/ParticlePlistWriter.h"

#include <map>

#include "tools/contentkit/NumberFormat.h"

namespace content {

namespace {

// Works in a single pass over the input, so the ampersand of an inserted entity is not escaped
// again: "a&b" becomes "a&amp;b".
std::string escapeXml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string ParticlePlistWriter::write(const ParticleEffect& effect,
                                       const std::string& configName) {
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : effect.numbers()) {
        // The stored double is cast for integer keys, so 771 is written as an integer element; a
        // fraction given for maxParticles is cut off here.
        entries[key] =
            effect.isInteger(key)
                ? "<integer>" + formatNumber(static_cast<long long>(value)) + "</integer>"
                : "<real>" + formatNumber(value) + "</real>";
    }
    entries["configName"] = "<string>" + escapeXml(configName) + "</string>";
    entries["textureFileName"] = "<string>" + escapeXml(effect.texture()) + "</string>";
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        xml += "    <key>" + key + "</key>\n    " + value + "\n";
    }
    xml += "</dict>\n</plist>\n";
    return xml;
}

}  // namespace content
