/*
 * Stands in for the platform side of the bridge: each request is appended to one list in order of
 * arrival, and text requests are answered from a table that tests fill beforehand.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/NativeBridgeHost.h"

// A host that records every action and answers text actions from a table.
class RecordingHost : public NativeBridgeHost {
public:
    struct Call {
        std::string method;
        int code = 0;
        int value = 0;
        std::string text;
    };

    void actionVoid(int code, const std::string& text) override {
        calls.push_back({"void", code, 0, text});
    }
    void actionVoidCallback(int kind, int value, const std::string& text) override {
        calls.push_back({"callback", kind, value, text});
    }
    std::string actionRetString(int code, const std::string& text) override {
        calls.push_back({"retstring", code, 0, text});
        auto answer = answers.find(code);
        // A code without an entry gets an empty text, so tests list only the answers they need.
        return answer != answers.end() ? answer->second : "";
    }

    // Matches the code alone, so for callback requests it counts by kind.
    int countOf(int code) const {
        int count = 0;
        for (const Call& call : calls) count += call.code == code ? 1 : 0;
        return count;
    }

    std::vector<Call> calls;
    std::map<int, std::string> answers;
};
