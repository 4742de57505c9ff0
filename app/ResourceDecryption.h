#pragma once

#include <string>

// Installs the decrypting file reader with the game's key, so every file read from then on
// is decrypted when it is scrambled.
void enableResourceDecryption(const std::string& key);
