/*
 * Reads a tour script line by line into a list of steps and gives up at the first line it cannot
 * use. parse splits a line into words, readStep picks the kind from the verb and the word count,
 * and small readers turn words into points and seconds. A running total of the seconds keeps the
 * script within kMaxSeconds.
 */
#include "hosts/common/HostScript.h"

#include <sstream>

#include "hosts/common/NumberText.h"

namespace host {

namespace {

// Any run of white space separates words and quotes mean nothing, so a name or file with a space
// in it cannot be written.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

bool readPoint(const std::string& x, const std::string& y, engine::Vec2& point) {
    auto px = NumberText::toDouble(x);
    auto py = NumberText::toDouble(y);
    if (!px || !py) return false;
    point = {static_cast<float>(*px), static_cast<float>(*py)};
    return true;
}

bool readSeconds(const std::string& text, double& seconds) {
    auto value = NumberText::toNonNegative(text);
    if (!value) return false;
    seconds = *value;
    return true;
}

// "drag X0 Y0 [X Y ...] X1 Y1 S": the points, then the seconds.
bool readDrag(const std::vector<std::string>& words, ScriptStep& step) {
    step.kind = ScriptStep::Kind::Drag;
    // Relies on readStep having checked for an even count of at least 6. In "drag 0 0 50 80 100 0
    // 2" there are 8 words, so `last` is 5: the loop takes words 3 and 4, the end point is words 5
    // and 6. With 6 words `last` is 3 and the loop does nothing.
    const size_t last = words.size() - 3;
    for (size_t i = 3; i < last; i += 2) {
        engine::Vec2 point;
        if (!readPoint(words[i], words[i + 1], point)) return false;
        step.through.push_back(point);
    }
    return readPoint(words[1], words[2], step.from) &&
           readPoint(words[last], words[last + 1], step.to) &&
           readSeconds(words.back(), step.seconds);
}

// Fills `step` from the words of one line; false when they do not form a step.
bool readStep(const std::vector<std::string>& words, ScriptStep& step) {
    // Needs at least one word; parse skips blank lines before it calls this.
    const std::string& verb = words[0];
    const size_t count = words.size();
    if (verb == "wait" && count == 2) {
        step.kind = ScriptStep::Kind::Wait;
        return readSeconds(words[1], step.seconds);
    }
    if (verb == "wait-node" && count == 3) {
        step.kind = ScriptStep::Kind::WaitNode;
        step.text = words[1];
        return readSeconds(words[2], step.seconds);
    }
    if (verb == "tap" && count == 3) {
        step.kind = ScriptStep::Kind::Tap;
        return readPoint(words[1], words[2], step.from);
    }
    // The verb and the seconds make two words and each point adds two, so the count is even, and
    // two points make 6.
    if (verb == "drag" && count >= 6 && count % 2 == 0) {
        return readDrag(words, step);
    }
    if ((verb == "tap-node" || verb == "shot") && count == 2) {
        step.kind = verb == "shot" ? ScriptStep::Kind::Shot : ScriptStep::Kind::TapNode;
        step.text = words[1];
        return true;
    }
    if (verb == "key" && count == 2 && (words[1] == "back" || words[1] == "menu")) {
        step.kind = words[1] == "back" ? ScriptStep::Kind::KeyBack : ScriptStep::Kind::KeyMenu;
        return true;
    }
    return false;
}

}  // namespace

std::optional<HostScript> HostScript::parse(std::string_view text, std::string* error) {
    HostScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    double total = 0.0;
    while (std::getline(lines, line)) {
        // Counted before anything is skipped, so blank and comment lines keep the number equal to
        // the line in the file.
        ++number;
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        ScriptStep step;
        step.line = number;
        if (!readStep(words, step)) {
            if (error != nullptr)
                *error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
        // A node wait usually ends early; the run's own limit stops one that does not.
        if (step.kind != ScriptStep::Kind::WaitNode) total += step.seconds;
        // Steps without a duration add 0. A total of exactly 3600 is still accepted.
        if (total > kMaxSeconds) {
            if (error != nullptr) {
                *error = "line " + std::to_string(number) + ": the script would run past " +
                         std::to_string(static_cast<int>(kMaxSeconds)) + " simulated seconds";
            }
            return std::nullopt;
        }
        script._steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace host
