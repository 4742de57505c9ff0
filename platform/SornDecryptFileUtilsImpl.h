#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/DiskFileReader.h"
#include "platform/SornDecryptFileUtils.h"

class ResourceScrambler;

// The decrypting reader: the engine's disk reader followed by decryptData.
class SornDecryptFileUtilsImpl : public engine::DiskFileReader, public SornDecryptFileUtils {
public:
    SornDecryptFileUtilsImpl();
    ~SornDecryptFileUtilsImpl() override;

    void setDecryptEnabled(bool enabled, const std::string& key) override;
    bool isDecryptEnabled() const override;
    void decryptData(engine::Data& data) const override;
    engine::FileReader* getFileUtilsInstance() override { return this; }

    // Reads a file by its full path and unscrambles it; nothing when it cannot be read.
    std::optional<engine::Data> getDataFromFile(const std::string& fullPath);
    std::optional<engine::Data> read(const std::string& fullPath) override;

private:
    std::shared_ptr<const ResourceScrambler> scrambler() const;

    // Written at start-up and read by loader threads afterwards.
    mutable std::mutex _mutex;
    std::shared_ptr<const ResourceScrambler> _scrambler;
};
