/*
 * Collects named groups of recipe steps and replaces the `use` steps that refer to them with
 * filled-in copies. takeFrom moves the definitions out of the parsed entries, following includes,
 * and has to run before expand, which looks names up in the map it filled. For a line inside a
 * fragment, expand writes it back as text, swaps the $words for values and parses it again, so
 * that text must follow the quoting rules of RecipeLine.
 */
#include "tools/contentkit/RecipeFragments.h"

#include <cctype>

namespace content {

namespace {

// Deep enough for fragments built from fragments; stops a fragment that uses itself.
const int kMaxDepth = 8;

// Empty text needs quotes, or the tokenizer would see no word at all. A backslash alone needs
// none, because it escapes only inside quotes.
std::string quoted(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The line as recipe text again, so that its words can be filled in and read anew. A
// positional $word stays unquoted: its value may be several settings ("pattern=dots r=4").
std::string textOf(const RecipeLine& line) {
    std::string text = line.word();
    for (const std::string& word : line.positional()) {
        // An empty value for an unquoted $word leaves just spaces, so the word vanishes from the
        // step.
        text += " " + (word.find('$') == std::string::npos ? quoted(word) : word);
    }
    for (const auto& [key, value] : line.settings()) {
        // Quoted, so that a filled-in value with spaces stays one setting.
        text += " " + key + "=" +
                (value.find('$') == std::string::npos ? quoted(value) : "\"" + value + "\"");
    }
    return text;
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

std::string fillIn(const std::string& text, const std::map<std::string, std::string>& keys,
                   const RecipeLine& line) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        // Dots belong to the name, so $fill.deep looks up fill.deep and not fill.
        const std::string name = text.substr(i + 1, end - i - 1);
        const auto found = keys.find(name);
        if (found == keys.end()) {
            line.fail("no value for $" + name);
        }
        // The value is not scanned again. With r=6, "at=$r,4" becomes "at=6,4".
        out += found->second;
        i = end - 1;
    }
    return out;
}

// The folder of the file a line comes from ("assets/a/b.recipe:12" gives "assets/a/").
std::string folderOf(const std::string& place) {
    const std::string file = place.substr(0, place.rfind(':'));
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

}  // namespace

RecipeFragments RecipeFragments::takeFrom(std::vector<RecipeNode>& entries) {
    RecipeFragments fragments;
    fragments.take(entries, 0);
    return fragments;
}

void RecipeFragments::take(std::vector<RecipeNode>& entries, int depth) {
    std::vector<RecipeNode> rest;
    for (RecipeNode& entry : entries) {
        if (entry.line.word() == "include") {
            if (depth >= kMaxDepth) entry.line.fail("files included too deep");
            std::vector<RecipeNode> included =
                RecipeTree::parseFile(folderOf(entry.line.place()) + entry.line.positionalAt(0));
            // Recursion adds the included file's fragments to the same map. Whatever is left in
            // the list afterwards is not a fragment and is refused.
            take(included, depth + 1);
            if (!included.empty())
                included.front().line.fail("an included file holds fragments only");
        } else if (entry.line.word() == "fragment") {
            // A later fragment of the same name replaces the earlier one. std::move is only a cast
            // here, so the name is still readable when the key is built.
            fragments_[entry.line.positionalAt(0)] = std::move(entry);
        } else {
            rest.push_back(std::move(entry));
        }
    }
    entries = std::move(rest);
}

std::vector<RecipeNode> RecipeFragments::expand(const std::vector<RecipeNode>& steps) const {
    return expand(steps, {}, 0);
}

std::vector<RecipeNode> RecipeFragments::expand(const std::vector<RecipeNode>& steps,
                                                const std::map<std::string, std::string>& keys,
                                                int depth) const {
    std::vector<RecipeNode> out;
    for (const RecipeNode& step : steps) {
        RecipeLine line = step.line;
        // Inside a fragment every $word must have a value.
        if (depth > 0) {
            // Keeping the place makes later errors point at the fragment's own line, not at the
            // step that used it.
            line = RecipeLine::parse(fillIn(textOf(line), keys, line), line.place());
        }
        if (line.word() != "use") {
            out.push_back({line, expand(step.children, keys, depth)});
            continue;
        }
        const auto found = fragments_.find(line.positionalAt(0));
        if (found == fragments_.end()) {
            line.fail("no fragment named '" + line.positionalAt(0) + "'");
        }
        // Depth grows with nested uses, not with child indentation, so a fragment that uses itself
        // ends in this error instead of endless recursion.
        if (depth >= kMaxDepth) {
            line.fail("fragments nested too deep");
        }
        // Starts empty, so an inner fragment sees an outer key only if it is passed on, as in
        // fill=$fill. Defaults go in first and the step's settings overwrite them: fill=pink with
        // `use top.body fill=mint` gives mint.
        std::map<std::string, std::string> filled;
        for (const auto& [key, value] : found->second.line.settings()) filled[key] = value;
        for (const auto& [key, value] : line.settings()) filled[key] = value;
        for (RecipeNode& part : expand(found->second.children, filled, depth + 1)) {
            out.push_back(std::move(part));
        }
    }
    return out;
}

}  // namespace content
