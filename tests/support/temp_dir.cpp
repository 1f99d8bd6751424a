/*
 * Makes a uniquely named directory through mkdtemp and funnels every way of giving it up,
 * destruction or move assignment, into one noexcept removal, with an empty path_ marking an object
 * that owns nothing.
 */
#include "support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix, const fs::path& parent) {
    const fs::path where = parent.empty() ? fs::temp_directory_path() : parent;
    std::string pattern = (where / ("truckgame-" + prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        // Copied at once, because building the message allocates and may change errno.
        const int error = errno;
        throw std::runtime_error("cannot create a temporary directory " + pattern + ": " +
                                 std::strerror(error));
    }
    path_ = pattern;
}

TempDir::~TempDir() { remove(); }

TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    // Without this check, self-assignment would delete the directory still in use.
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void TempDir::remove() noexcept {
    if (path_.empty()) return;
    std::error_code ec;
    // A folder without write or search permission would keep its entries.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // A directory is opened only on the increment after its visit, when its permissions are
    // already restored.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows symlinks, so a link's target, perhaps outside the tree,
        // would be altered.
        if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
    path_.clear();
}

}  // namespace testsupport
