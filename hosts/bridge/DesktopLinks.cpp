/*
 * Decides which addresses may go to the desktop and builds mail links that pass that decision.
 * isAllowed rejects blanks and control characters, then looks at the scheme. mailto checks the
 * recipient's shape and encodes each part, so spaces and line breaks in a subject or body no
 * longer stand in the link as such.
 */
#include "hosts/bridge/DesktopLinks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool hasHostAfter(const std::string& address, std::size_t schemeLength) {
    const std::size_t hostStart = schemeLength;
    const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
    return hostEnd != hostStart && hostStart < address.size();
}

}  // namespace

bool DesktopLinks::isAllowed(const std::string& address) {
    if (!isPlainText(address)) return false;
    const std::string lower = lowerCase(address);
    for (std::string_view scheme : {"https://", "http://"}) {
        if (lower.starts_with(scheme)) return hasHostAfter(address, scheme.size());
    }
    return lower.starts_with("mailto:") && address.size() > 7;
}

std::string DesktopLinks::mailto(const std::string& to, const std::string& subject,
                                 const std::string& body) {
    if (!isEmailAddress(to)) return "";
    std::string address = "mailto:" + percentEncode(to);
    std::string separator = "?";
    if (!subject.empty()) {
        address += separator + "subject=" + percentEncode(subject);
        separator = "&";
    }
    if (!body.empty()) address += separator + "body=" + percentEncode(body);
    return address;
}

bool DesktopLinks::isPlainText(const std::string& text) {
    // Bytes from 0x80 up pass, so UTF-8 letters are accepted here.
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool DesktopLinks::isEmailAddress(const std::string& text) {
    const std::size_t at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string::npos && isPlainText(text) &&
           text.find_first_of("?&#%/") == std::string::npos;
}

std::string DesktopLinks::percentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        // "@" stays readable because the recipient is encoded here too. Other bytes become two hex
        // digits: a space is "%20", a line break "%0A".
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}
