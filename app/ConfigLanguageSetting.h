#pragma once

#include <string>

// The language the game runs in: an engine language code and its name. The name is what the
// configuration tables compare to pick their localised files. Singleton: created by
// `instance`, destroyed by `release`.
class ConfigLanguageSetting {
public:
    static constexpr const char* kStoredKey = "LanguageType";

    static ConfigLanguageSetting* instance();
    static void release();
    // Makes this setting the language of the configuration tables.
    static void installAsTableLanguage();

    // The stored code, or the device's language when none is stored; remembered and answered.
    int queryUsedLanguage();
    // Stores the code (flushed at once) and makes it current.
    void setCurLanguage(int code);
    int getCurLanguage() const { return _language; }
    const std::string& getCurLanguageName() const { return _languageName; }

    // "English", "Chinese", ... ; "Default" for codes without a name of their own.
    static std::string calcLanguageName(int code);
    // The localised resource folder ("zh-cn/"), or "" when the code has none.
    static std::string calcLanguageFolder(int code);

private:
    ConfigLanguageSetting() = default;

    int _language = -1;
    std::string _languageName = "Default";
};
