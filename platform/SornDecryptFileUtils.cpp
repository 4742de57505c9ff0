#include "platform/SornDecryptFileUtils.h"

#include "platform/SornDecryptFileUtilsImpl.h"

SornDecryptFileUtils* SornDecryptFileUtils::getInstance() {
    // Kept for the process: loader threads may read through it until the very end.
    static SornDecryptFileUtilsImpl* const instance = new SornDecryptFileUtilsImpl();
    return instance;
}
