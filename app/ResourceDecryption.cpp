#include "app/ResourceDecryption.h"

#include "platform/SornDecryptFileUtils.h"

// Passes the key on unchanged to the shared file utilities.
void enableResourceDecryption(const std::string& key) {
    SornDecryptFileUtils::getInstance()->setDecryptEnabled(true, key);
}
