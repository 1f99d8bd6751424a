#pragma once
// Shared parts of the fuzz targets. Each target is one libFuzzer executable that feeds its
// input to one reader of files the game loads. Readers that take a content file get it
// through a private content folder: every file of content/ is linked into a temporary
// folder, so includes, prefabs and assets named by the input resolve as in the game, and
// the input is written beside them, never into the source tree.
//
// A target for another reader of file text is one .cpp file:
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//       const auto file = fuzz::writeContentFile(data, size, "assets/fuzz_input.json");
//       parseTheFile(file);          // may throw; any crash or sanitizer report is a finding
//       return 0;
//   }
//
// plus one truck_fuzz_target line in tests/fuzz/CMakeLists.txt naming its seed files. A
// line the target writes to stderr starting "tally: " (counts of how its inputs fared) is
// shown in the summary of .ci/run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

/// The private content folder (created on first use, removed at exit); ContentRoot points
/// at it from then on.
const std::filesystem::path& contentRoot();

/// Writes the input to `relative` below the private content folder and returns its path.
std::filesystem::path writeContentFile(const std::uint8_t* data, std::size_t size,
                                       const std::string& relative);

/// An empty temporary folder for this process (created on first use, removed at exit).
const std::filesystem::path& scratchDir();

/// Removes everything inside `dir`, keeping `dir`.
void emptyFolder(const std::filesystem::path& dir);

}  // namespace fuzz
