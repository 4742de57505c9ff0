#include "app/ResourceDecryption.h"

// The decrypting reader plugs in here once it exists; until then files are read as they are.
void enableResourceDecryption(const std::string&) {}
