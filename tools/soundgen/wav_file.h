#pragma once
// Writing and reading the 16-bit mono WAV files of the generated sounds.

#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

/// Writes `samples` at `sampleRate` as 16-bit PCM WAV; fails, saying why, when it cannot.
[[nodiscard]] eng::Status writeWav(const std::filesystem::path& file,
                                   const std::vector<std::int16_t>& samples, int sampleRate);

/// A WAV file's first channel and its sample rate.
struct WavSamples {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
};

/// Reads a 16-bit WAV file's first channel; fails, saying why, when it cannot.
[[nodiscard]] eng::Result<WavSamples> readWav(const std::filesystem::path& file);

}  // namespace soundgen
