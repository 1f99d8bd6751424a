/*
 * Holds the one content folder path behind a mutex and derives everything else from it: full paths
 * for opening files and short labels for messages. isContained works on the text of a path alone
 * and never touches the disk.
 */
#include "engine/data/content.h"

#include <mutex>

#ifndef TRUCK_CONTENT_DIR
#define TRUCK_CONTENT_DIR "content"
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
// Callers hold g_mutex while they use the returned reference.
fs::path& rootStorage() {
    static fs::path root = TRUCK_CONTENT_DIR;
    return root;
}
}  // namespace

fs::path ContentRoot::path() {
    std::lock_guard lock(g_mutex);
    return rootStorage();
}

void ContentRoot::set(const fs::path& root) {
    std::lock_guard lock(g_mutex);
    rootStorage() = root;
}

void ContentRoot::reset() { set(TRUCK_CONTENT_DIR); }

fs::path ContentRoot::resolve(const fs::path& relative) {
    if (relative.is_absolute()) return relative;
    return path() / relative;
}

std::string ContentRoot::label(const fs::path& file) {
    const fs::path root = path().lexically_normal();
    const fs::path normal = file.lexically_normal();
    const fs::path rel = normal.lexically_relative(root);
    // An empty result means no relative path exists, for example between an absolute and a
    // relative one; a leading ".." means the file lies outside the root.
    if (rel.empty() || *rel.begin() == "..") return file.string();
    fs::path name = root.filename();
    if (name.empty()) name = root.parent_path().filename();  // a root given with a trailing slash
    return (name / rel).generic_string();
}

bool ContentRoot::isContained(const std::string& relative) {
    if (relative.empty() || relative.find('\\') != std::string::npos) return false;
    const fs::path p(relative);
    if (p.has_root_path()) return false;
    // Depth below the folder, checked at each step: "a/../b" goes 1, 0, 1 and passes, "a/../../b"
    // drops to -1 and fails, and "a/.." ends at 0, naming only the folder itself.
    int depth = 0;
    for (const fs::path& part : p) {
        const std::string s = part.string();
        if (s == "..") {
            if (--depth < 0) return false;
        } else if (!s.empty() && s != ".") {
            ++depth;
        }
    }
    return depth > 0;
}

}  // namespace eng
