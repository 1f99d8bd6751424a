/*
 * Loads one sound file as an AudioClip and works out how long it plays, without decoding any
 * audio. AudioClips::loadFile first looks for a JSON sidecar, then reads the header of a .wav
 * file, and otherwise falls back to the default length. The two length readers return a bare
 * reason on failure, and loadFile puts the clip's name in front of it. Nothing is cached here, so
 * each call reads the disk again.
 */
#include "engine/audio/audio.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace eng {

namespace {

namespace fs = std::filesystem;

// Assembles a little-endian value whatever the machine's byte order: 44 AC 00 00 (hex) gives
// 0x0000AC44 = 44100. The casts come before the shifts because a plain byte would be promoted to
// signed int, and shifting a high byte by 24 could overflow it.
std::uint32_t readU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

/// Seconds of audio in a RIFF/WAVE file: the data chunk's bytes over the format's byte rate.
/// Only the chunk headers are read; a data size past the end of the file (a file cut short,
/// or one written as a stream) counts the bytes that are there.
[[nodiscard]] Result<double> wavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail("cannot be opened");
    }
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF/WAVE file");
    }

    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    std::uint64_t dataBytes = 0;
    bool haveData = false;
    std::array<unsigned char, 8> header{};
    // Stops as soon as both chunks have been seen, in either order; chunks of other kinds are
    // stepped over.
    while (!(haveFormat && haveData) && in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint64_t size = readU32(header.data() + 4);
        const auto bodyStart = static_cast<std::uint64_t>(in.tellg());
        // The min() keeps this unsigned subtraction from wrapping below zero.
        const std::uint64_t available = fileSize - std::min(fileSize, bodyStart);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            // A format chunk may be longer than 16 bytes; the rest is skipped because `next` is
            // computed from bodyStart and not from the read position.
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                return fail("format chunk is cut short");
            }
            byteRate = readU32(format.data() + 8);
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // If the header claims 4294967295 bytes but 88200 remain, 88200 counts; at 88200 bytes
            // per second that is 1 second.
            dataBytes = std::min(size, available);
            haveData = true;
        }
        // Chunks are padded to an even size.
        const std::uint64_t next = bodyStart + size + (size & 1u);
        // A body at 20 with size 5 puts the next header at 20 + 5 + 1 = 26. The sum is 64-bit, so
        // a size near the 32-bit limit cannot wrap and send the loop backwards.
        if (next >= fileSize) break;
        in.clear();
        in.seekg(static_cast<std::streamoff>(next));
    }
    if (!haveFormat) {
        return fail("has no format chunk");
    }
    if (!haveData) {
        return fail("has no data chunk");
    }
    if (byteRate == 0) {
        return fail("has a byte rate of 0");
    }
    return static_cast<double>(dataBytes) / byteRate;
}

/// `length` from a sidecar JSON file; fails when the file says nothing usable.
[[nodiscard]] Result<double> sidecarLength(const std::string& path) {
    std::ifstream in(path);
    // With exceptions turned off, malformed text or a file that did not open gives a discarded
    // value, which the next line turns into a failure.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail(fmt::format("{}: not a JSON object", path));
    const auto it = doc.find("length");
    if (it == doc.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
        return fail(fmt::format("{}: `length` must be a number of seconds, 0 or more", path));
    return it->get<double>();
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, double lengthSeconds)
    : path_(std::move(path)), lengthSeconds_(lengthSeconds) {
    setAssetName(std::move(name));
}

Result<std::shared_ptr<AudioClip>> AudioClips::loadFile(const std::string& name, const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fail(fmt::format("audio clip '{}': {} not found", name, path));

    const fs::path sidecar = fs::path(path).replace_extension(".json");
    // A sidecar overrides the sound file's own header, and a bad one fails the load instead of
    // falling through to it. Since only the extension is swapped, horn.wav and horn.ogg share
    // horn.json.
    if (fs::is_regular_file(sidecar, ec)) {
        const Result<double> length = sidecarLength(sidecar.string());
        if (!length) return fail(fmt::format("audio clip '{}': {}", name, length.error()));
        return std::make_shared<AudioClip>(name, path, *length);
    }

    std::string ext = fs::path(path).extension().string();
    // Lower-casing lets "HORN.WAV" take the header route too. The lambda takes unsigned char
    // because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".wav") {
        const Result<double> length = wavLength(path);
        if (!length) return fail(fmt::format("audio clip '{}': {} {}", name, path, length.error()));
        return std::make_shared<AudioClip>(name, path, *length);
    }
    return std::make_shared<AudioClip>(name, path, AudioClip::kDefaultLengthSeconds);
}

}  // namespace eng
