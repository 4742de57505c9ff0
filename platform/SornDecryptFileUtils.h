#pragma once

#include <string>

#include "engine/platform/Data.h"

namespace engine {
class FileReader;
}

// Reads scrambled resource files transparently: once enabled it is the engine's file reader,
// and every whole-file read that ends with the scrambled-file trailer comes back unscrambled.
// The application enables it before anything is read:
//   SornDecryptFileUtils::getInstance()->setDecryptEnabled(true, GameSettings::kResourceKey);
class SornDecryptFileUtils {
public:
    virtual ~SornDecryptFileUtils() = default;

    // The one instance, created on first use.
    static SornDecryptFileUtils* getInstance();

    // Enabling derives the table from `key` and installs the reader; disabling puts the
    // engine's own reader back, so scrambled files are then read as they are stored.
    virtual void setDecryptEnabled(bool enabled, const std::string& key) = 0;
    virtual bool isDecryptEnabled() const = 0;
    // Unscrambles a block that ends with the trailer, in place; anything else is untouched.
    virtual void decryptData(engine::Data& data) const = 0;
    virtual engine::FileReader* getFileUtilsInstance() = 0;
};
