#include "fuzz_support.h"

#include "engine/data/content.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fuzz {

namespace fs = std::filesystem;

using testsupport::TempDir;

// Both folders are removed at exit; removing deletes the links, not what they point to.
const fs::path& contentRoot() {
    static const TempDir root = [] {
        TempDir dir("fuzz-content");
        const fs::path real = eng::ContentRoot::path();
        // Top-level folders are real folders holding links to their entries, so an input can
        // be written into any of them.
        for (const fs::directory_entry& top : fs::directory_iterator(real)) {
            const fs::path mirror = dir / top.path().filename();
            if (!top.is_directory()) {
                fs::create_symlink(top.path(), mirror);
                continue;
            }
            fs::create_directory(mirror);
            for (const fs::directory_entry& entry : fs::directory_iterator(top.path()))
                fs::create_symlink(entry.path(), mirror / entry.path().filename());
        }
        return dir;
    }();
    eng::ContentRoot::set(root.path());
    return root.path();
}

fs::path writeContentFile(const std::uint8_t* data, std::size_t size, const std::string& relative) {
    const fs::path file = contentRoot() / relative;
    // The relative path may name subfolders that the mirror does not have yet.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

const fs::path& scratchDir() {
    static const TempDir dir("fuzz-scratch");
    return dir.path();
}

void emptyFolder(const fs::path& dir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

}  // namespace fuzz
