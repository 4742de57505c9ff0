/*
 * Turns one line of recipe text into a word, positional words and settings, and answers typed
 * lookups on them. The tokenizer removes quotes and notes where a setting's '=' stood, and parse
 * uses that position to split keys from values. The lookups convert text to numbers only when
 * asked, so a malformed number is reported when it is read, not when the line is parsed.
 */
#include "tools/contentkit/RecipeLine.h"

#include <cstdlib>
#include <stdexcept>

namespace content {

namespace {

struct Token {
    std::string text;
    size_t equals = std::string::npos;  // first '=' outside quotes
};

std::vector<Token> tokenize(const std::string& text, const std::string& place) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        Token token;
        // Quotes may open in the middle of a token, and the pieces join up: look="a b" becomes the
        // text look=a b with equals at 4. A wholly quoted "a=b" records no equals and so stays
        // positional.
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            if (text[i] != '"') {
                if (text[i] == '=' && token.equals == std::string::npos) {
                    token.equals = token.text.size();
                }
                token.text += text[i++];
                continue;
            }
            ++i;
            while (i < text.size() && text[i] != '"') {
                // The backslash is dropped and the next character taken as it is, so \" does not
                // end the quoted part.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    ++i;
                }
                token.text += text[i++];
            }
            if (i >= text.size()) {
                throw std::runtime_error(place + ": unterminated quoted text");
            }
            ++i;
        }
        // Also reached for "", which yields an empty token rather than none.
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace

double parseNumber(const std::string& text, const std::string& place) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own check: strtod stops at its start, which is also its end, so the
    // second test would let it pass as 0.
    if (text.empty() || end != text.c_str() + text.size()) {
        throw std::runtime_error(place + ": not a number: '" + text + "'");
    }
    return value;
}

RecipeLine RecipeLine::parse(const std::string& text, std::string place) {
    RecipeLine line;
    // Set before anything can fail, because fail puts the place in its message.
    line.place_ = std::move(place);
    const std::vector<Token> tokens = tokenize(text, line.place_);
    if (tokens.empty()) {
        line.fail("empty line");
    }
    line.word_ = tokens.front().text;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Only the first '=' splits, so a=b=c gives key a with value b=c. A token that starts with
        // '=' has no key and is kept as a positional word.
        if (token.equals != std::string::npos && token.equals > 0) {
            line.settings_.emplace_back(token.text.substr(0, token.equals),
                                        token.text.substr(token.equals + 1));
        } else {
            line.positional_.push_back(token.text);
        }
    }
    return line;
}

// When a key is repeated, the first one wins.
std::optional<std::string> RecipeLine::find(const std::string& key) const {
    for (const auto& [name, value] : settings_) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

// True for a bare word and for a setting with any value, even an empty one.
bool RecipeLine::has(const std::string& key) const {
    if (find(key)) {
        return true;
    }
    for (const std::string& word : positional_) {
        if (word == key) {
            return true;
        }
    }
    return false;
}

std::string RecipeLine::text(const std::string& key) const {
    if (auto value = find(key)) {
        return *value;
    }
    fail("missing setting '" + key + "'");
}

// The fallback stands in only for a missing key; an empty value is returned as empty.
std::string RecipeLine::text(const std::string& key, const std::string& fallback) const {
    return find(key).value_or(fallback);
}

double RecipeLine::number(const std::string& key) const {
    return parseNumber(text(key), place_ + " (" + key + ")");
}

double RecipeLine::number(const std::string& key, double fallback) const {
    auto value = find(key);
    // A value that is present but not a number still throws instead of taking the fallback.
    return value ? parseNumber(*value, place_ + " (" + key + ")") : fallback;
}

std::pair<double, double> RecipeLine::pair(const std::string& key) const {
    const std::string value = text(key);
    const size_t comma = value.find(',');
    if (comma == std::string::npos) {
        fail("setting '" + key + "' wants x,y but has '" + value + "'");
    }
    const std::string where = place_ + " (" + key + ")";
    // The split is at the first comma, so 1,2,3 leaves "2,3" for the second number and fails.
    return {parseNumber(value.substr(0, comma), where),
            parseNumber(value.substr(comma + 1), where)};
}

std::pair<double, double> RecipeLine::pair(const std::string& key,
                                           std::pair<double, double> fallback) const {
    return find(key) ? pair(key) : fallback;
}

// The index counts from 0 and leaves out the line's leading word.
std::string RecipeLine::positionalAt(size_t index) const {
    if (index >= positional_.size()) {
        fail("'" + word_ + "' needs at least " + std::to_string(index + 1) + " words after it");
    }
    return positional_[index];
}

double RecipeLine::positionalNumber(size_t index) const {
    return parseNumber(positionalAt(index), place_);
}

void RecipeLine::fail(const std::string& message) const {
    throw std::runtime_error(place_ + ": " + message);
}

}  // namespace content
