#pragma once

#include <string>

// What may leave the game for the desktop: only http(s) addresses with a host, and mailto
// addresses. Checked texts are handed over as one argument, never through a shell.
class DesktopLinks {
public:
    // http://host..., https://host... or mailto:...; no spaces or control characters.
    static bool isAllowed(const std::string& address);
    // A mailto address with subject and body, every part percent-encoded; "" when `to` is not
    // an e-mail address.
    static std::string mailto(const std::string& to, const std::string& subject,
                              const std::string& body);

private:
    static bool isPlainText(const std::string& text);
    static bool isEmailAddress(const std::string& text);
    static std::string percentEncode(const std::string& text);
};
