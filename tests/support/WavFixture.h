#pragma once

#include <string>

// Writes a mono 16-bit PCM WAV of `seconds` of a quiet tone.
void writeWav(const std::string& path, double seconds, int sampleRate = 8000);
