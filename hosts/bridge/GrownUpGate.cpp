/*
 * Asks a random addition question through the presenter and runs the caller's action when the
 * typed reply equals the sum. The reply callback carries the sum and the action with it, so the
 * gate stores nothing about a pending question and several could be open at once.
 */
#include "hosts/bridge/GrownUpGate.h"

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "GrownUpGate";
constexpr int kSmallest = 12;
constexpr int kLargest = 49;
}  // namespace

GrownUpGate::GrownUpGate() : _random(std::random_device{}()) {}

void GrownUpGate::check(const DesktopMessagePresenter& presenter, const std::string& purpose,
                        std::function<void()> passed) {
    if (!presenter) {
        engine::logWarning(kTag, "no dialog to ask a grown-up: %s not done", purpose.c_str());
        return;
    }
    std::uniform_int_distribution<int> number(kSmallest, kLargest);
    DesktopMessage question;
    question.kind = DesktopMessage::Kind::kGrownUpCheck;
    // Two numbers from 12 to 49 give a sum from 24 to 98, which has two digits in every case.
    question.left = number(_random);
    question.right = number(_random);
    question.title = "For grown-ups";
    question.text = purpose + ": what is " + std::to_string(question.left) + " + " +
                    std::to_string(question.right) + "?";
    const int sum = question.left + question.right;
    presenter(question, [sum, passed = std::move(passed)](const std::string& answer) {
        if (isRightAnswer(answer, sum)) {
            passed();
        } else {
            engine::logDebug(kTag, "wrong answer to the grown-up check");
        }
    });
}

bool GrownUpGate::isRightAnswer(const std::string& answer, int sum) {
    const char* text = answer.c_str();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Nothing was parsed, as with an empty answer. For a sum of 61, "61 " passes but "61a" does
    // not.
    if (end == text) return false;
    while (*end == ' ') ++end;
    return *end == '\0' && value == sum;
}
