/*
 * Converts between 16-bit sample vectors and WAV files through libsndfile, closing each opened
 * handle before returning and reporting failures as text that starts with the file path.
 */
#include "tools/soundgen/wav_file.h"

#include <sndfile.h>

#include <utility>

namespace soundgen {

eng::Status writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                     int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // Without a handle, a null argument makes libsndfile give the error of the failed open.
    if (!out) return eng::fail(file.string() + ": cannot be written: " + sf_strerror(nullptr));
    const auto count = static_cast<sf_count_t>(samples.size());
    const sf_count_t written = sf_write_short(out, samples.data(), count);
    std::string error;
    // The message is taken while `out` is still open, since sf_close frees the handle; an earlier
    // error then outranks a close failure.
    if (written != count) error = file.string() + ": short write: " + sf_strerror(out);
    if (sf_close(out) != 0 && error.empty()) error = file.string() + ": cannot be closed";
    if (!error.empty()) return eng::fail(std::move(error));
    return eng::ok();
}

eng::Result<WavSamples> readWav(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return eng::fail(file.string() + ": cannot be read: " + sf_strerror(nullptr));
    std::vector<std::int16_t> frames(static_cast<size_t>(info.frames * info.channels));
    // Counts frames, not single samples, so `got` compares directly with `info.frames`.
    const sf_count_t got = sf_readf_short(in, frames.data(), info.frames);
    sf_close(in);
    if (got != info.frames) return eng::fail(file.string() + ": truncated");
    WavSamples first;
    first.sampleRate = info.samplerate;
    // Samples are interleaved: with two channels, indices 0, 2, 4 are kept.
    for (size_t i = 0; i < frames.size(); i += static_cast<size_t>(info.channels))
        first.samples.push_back(frames[i]);
    return first;
}

}  // namespace soundgen
