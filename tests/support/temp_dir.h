#pragma once
// A fresh directory for one test, removed with everything in it when the test ends, also
// when it fails or throws.

#include <filesystem>
#include <string>

namespace testsupport {

/// Creates a directory of a unique name, `<parent>/truckgame-<prefix>-XXXXXX`, where `parent`
/// defaults to the system's temporary folder ($TMPDIR, else /tmp). When it cannot, the
/// constructor throws std::runtime_error naming the pattern and the system's reason, which
/// fails the test (or fixture) that asked for it. The destructor gives the owner every
/// permission back (a test may have locked files or folders away) and removes the tree.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "test", const std::filesystem::path& parent = {});
    ~TempDir();
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    /// Stands for its path wherever a path is taken.
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    void remove() noexcept;

    std::filesystem::path path_;  ///< empty once moved from
};

}  // namespace testsupport
