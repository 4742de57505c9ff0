/*
 * Turns indented text into nested nodes, with a stack of still-open ancestors deciding where each
 * new line hangs; parseFile only loads the bytes and hands them to parseText.
 */
#include "tools/contentkit/RecipeTree.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

namespace {

struct OpenNode {
    size_t indent;
    RecipeNode* node;
};

// Expects a line with some non-blank character, which parseText ensures by skipping blank lines
// first, so tabs on blank and comment lines pass.
size_t indentOf(const std::string& line, const std::string& place) {
    const size_t indent = line.find_first_not_of(" \t");
    if (line.substr(0, indent).find('\t') != std::string::npos) {
        throw std::runtime_error(place + ": indent with spaces, not tabs");
    }
    return indent;
}

}  // namespace

std::vector<RecipeNode> RecipeTree::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseText(text.str(), path);
}

std::vector<RecipeNode> RecipeTree::parseText(const std::string& text, const std::string& name) {
    std::vector<RecipeNode> roots;
    std::vector<OpenNode> open;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string place = name + ":" + std::to_string(number);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        const size_t indent = indentOf(line, place);
        // Popping first leaves only ancestors on the stack, so push_back may reallocate the
        // sibling vector without moving a node that is still pointed to. With indents 0, 4, 2 the
        // third line pops the second and becomes another child of the first.
        while (!open.empty() && open.back().indent >= indent) {
            open.pop_back();
        }
        RecipeNode node{RecipeLine::parse(line.substr(indent), place), {}};
        std::vector<RecipeNode>& siblings = open.empty() ? roots : open.back().node->children;
        siblings.push_back(std::move(node));
        open.push_back({indent, &siblings.back()});
    }
    return roots;
}

}  // namespace content
