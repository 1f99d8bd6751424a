#pragma once
// Writes small sound files into the sounds folder of a scratch content folder for the audio
// tests, and points the content root at it for the test's duration.

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/data/content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng::testing {

/// Bytes of a PCM WAV file holding `dataBytes` bytes of silence; `declaredData` overrides
/// the size written in the data chunk header.
inline std::string wavBytes(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits,
                            std::uint32_t dataBytes, std::int64_t declaredData = -1) {
    std::string out;
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(sampleRate);
    u32(sampleRate * blockAlign);
    u16(blockAlign);
    u16(bits);
    out += "data";
    u32(declaredData >= 0 ? static_cast<std::uint32_t>(declaredData) : dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

class SoundFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("truck_sounds_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = root / AudioClips::kSoundsFolder;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(dir);
        Audio::resetForTests();
        ContentRoot::set(root);
        Log::addSink(log);
    }
    void TearDown() override {
        Log::removeSink(log);
        ContentRoot::reset();
        Audio::resetForTests();
        std::filesystem::remove_all(root);
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    /// A mono 8-bit clip of exactly `seconds` at 1000 Hz.
    void writeClip(const std::string& name, double seconds) {
        writeFile(name + ".wav", wavBytes(1000, 1, 8, static_cast<std::uint32_t>(seconds * 1000)));
    }

    std::filesystem::path root;  ///< the content folder of the test
    std::filesystem::path dir;   ///< its sounds folder
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

}  // namespace eng::testing
