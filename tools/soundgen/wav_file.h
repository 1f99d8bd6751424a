#pragma once
// Writing and reading the 16-bit mono WAV files of the generated sounds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

/// Writes `samples` at `sampleRate` as 16-bit PCM WAV; returns "" or why it failed.
std::string writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                     int sampleRate);

/// Reads a 16-bit WAV file's first channel; `error` says why when it returns nothing.
std::vector<std::int16_t> readWav(const std::filesystem::path& file, int& sampleRate, std::string& error);

}  // namespace soundgen
