#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

// One line of a recipe: a word, positional words and key=value settings.
//   disc cx=56 cy=50 r=40 fill=pink "a quoted word" glossy
// Quoted texts may hold spaces and \" escapes. Lookups that fail throw with the
// line's place, so a typo in a recipe stops the build with a clear message.
class RecipeLine {
public:
    static RecipeLine parse(const std::string& text, std::string place);

    const std::string& word() const { return word_; }
    const std::vector<std::string>& positional() const { return positional_; }
    const std::string& place() const { return place_; }

    bool has(const std::string& key) const;
    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    // "x,y" pairs such as pos=384,680.
    std::pair<double, double> pair(const std::string& key) const;
    std::pair<double, double> pair(const std::string& key,
                                   std::pair<double, double> fallback) const;
    std::string positionalAt(size_t index) const;
    double positionalNumber(size_t index) const;

    // Settings in file order, for writers that pass keys through.
    const std::vector<std::pair<std::string, std::string>>& settings() const { return settings_; }

    [[noreturn]] void fail(const std::string& message) const;

private:
    std::optional<std::string> find(const std::string& key) const;

    std::string word_;
    std::vector<std::string> positional_;
    std::vector<std::pair<std::string, std::string>> settings_;
    std::string place_;
};

// Strict number parsing shared by all readers: the whole text must be a number.
double parseNumber(const std::string& text, const std::string& place);

}  // namespace content
