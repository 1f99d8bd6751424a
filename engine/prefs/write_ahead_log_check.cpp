#include "engine/prefs/write_ahead_log_check.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng::prefs_detail {

namespace {

constexpr std::uint32_t kMagic = 0x377f0682;  // the low bit says the checksums are big-endian
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint32_t littleEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]};
}

// SQLite's running checksum over 32-bit words, two at a time; `size` is a multiple of 8.
struct Checksum {
    bool bigEndianWords = false;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;

    void add(const std::uint8_t* bytes, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            const std::uint32_t a = bigEndianWords ? bigEndian(bytes + i) : littleEndian(bytes + i);
            const std::uint32_t b = bigEndianWords ? bigEndian(bytes + i + 4) : littleEndian(bytes + i + 4);
            s1 += a + s2;
            s2 += b + s1;
        }
    }
    bool matches(const std::uint8_t* stored) const {
        return bigEndian(stored) == s1 && bigEndian(stored + 4) == s2;
    }
};

bool readAt(int fd, std::uint8_t* into, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Bytes of `a` and `b` that differ.
int differingBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    int count = 0;
    for (std::size_t i = 0; i < size; ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

struct FileCloser {
    int fd;
    ~FileCloser() { close(fd); }
};

}  // namespace

std::optional<std::string> writeAheadLogDamage(const std::filesystem::path& wal) {
    const int fd = open(wal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;  // missing: nothing to play; unreadable: SQLite says so
    const FileCloser closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size < kHeaderSize) return std::nullopt;  // SQLite ignores it, and no frame was ever in it

    std::array<std::uint8_t, kHeaderSize> header{};
    if (!readAt(fd, header.data(), header.size(), 0)) return std::string("its header cannot be read");
    const std::uint32_t magic = bigEndian(header.data());
    const std::uint32_t pageSize = bigEndian(header.data() + 8);
    Checksum checksum;
    checksum.bigEndianWords = (magic & 1U) != 0;
    checksum.add(header.data(), 24);
    const bool headerSound = (magic & ~1U) == kMagic && bigEndian(header.data() + 4) == kVersion &&
                             pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 &&
                             checksum.matches(header.data() + 24);
    if (!headerSound) {
        // SQLite then ignores the whole log. With no complete frame in it nothing is lost:
        // the smallest frame is a frame header and a 512-byte page.
        if (size >= kHeaderSize + kFrameHeaderSize + 512) return std::string("its header is damaged");
        return std::nullopt;
    }

    const std::uint64_t frameSize = kFrameHeaderSize + pageSize;
    const std::uint64_t frames = (size - kHeaderSize) / frameSize;
    std::vector<std::uint8_t> frame(frameSize);
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (!readAt(fd, frame.data(), frame.size(), static_cast<off_t>(kHeaderSize + i * frameSize)))
            return fmt::format("frame {} of {} cannot be read", i + 1, frames);
        const int saltBytesOff = differingBytes(frame.data() + 8, header.data() + 16, 8);
        // A frame of an earlier round of the log, which SQLite restarted from its start
        // after copying it into the file: its salts differ wholly (the first is counted up,
        // the second drawn at random), and it and all after it were copied already.
        if (saltBytesOff > 1) return std::nullopt;
        Checksum next = checksum;
        next.add(frame.data(), 8);
        next.add(frame.data() + kFrameHeaderSize, pageSize);
        if (saltBytesOff == 1 || bigEndian(frame.data()) == 0 || !next.matches(frame.data() + 16))
            return fmt::format("frame {} of {} does not match its checksum", i + 1, frames);
        checksum = next;
    }
    return std::nullopt;
}

}  // namespace eng::prefs_detail
