#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigLanguage.h"

// Keyed records of one type, loaded on first use and reloaded when the language name
// changes. `Record` provides `static void InitData()`, which calls `beginLoad` and, when
// that answers true, adds its rows with `add`. Main thread only.
template <typename Record>
class ConfigDataTemplate {
public:
    // The record with exactly this key, or null. Valid until the language changes.
    static Record* Tem(const std::string& key) {
        Record::InitData();
        auto it = state().records.find(key);
        return it == state().records.end() ? nullptr : it->second.get();
    }

    // Every record of the group `prefix` ("Spa" or "Spa:"), in key order. The returned
    // buffer is reused by the next call.
    static std::vector<Record*>& Lis(const std::string& prefix) {
        Record::InitData();
        State& s = state();
        s.list.clear();
        std::string group = prefix;
        if (group.empty() || group.back() != ':') group += ':';
        if (group == ":") return s.list;
        for (auto& [key, record] : s.records) {
            if ((key + ":").compare(0, group.size(), group) == 0) s.list.push_back(record.get());
        }
        return s.list;
    }

    static bool has(const std::string& key) {
        Record::InitData();
        return state().records.count(key) != 0;
    }

    // Steps every loader starts with: answers true when the rows must be (re)loaded, after
    // dropping the old ones.
    static bool beginLoad() {
        State& s = state();
        std::string language = ConfigLanguage::currentName();
        if (s.loaded && s.language == language) return false;
        s.records.clear();
        s.list.clear();
        s.language = language;
        s.loaded = true;
        return true;
    }

    // Adds the record under its Key unless the key is taken.
    static void add(std::unique_ptr<Record> record) {
        std::string key = record->Key;
        state().records.emplace(std::move(key), std::move(record));
    }

    static const std::map<std::string, std::unique_ptr<Record>>& records() {
        return state().records;
    }

    // Forgets everything, so the next lookup loads again (tests).
    static void reset() { state() = State{}; }

private:
    struct State {
        std::map<std::string, std::unique_ptr<Record>> records;
        std::vector<Record*> list;
        std::string language;
        bool loaded = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

// The same lookups for record types whose rows come from an XML table file.
template <typename Record>
class ConfigDataTemplateXml : public ConfigDataTemplate<Record> {};
