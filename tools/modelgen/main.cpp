// truckgame-modelgen: writes every model of the game into the content folder's models/
// folder as glTF binary files, or with --check only compares them.
#include "tools/modelgen/model_files.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <exception>
#include <filesystem>

// The exit status is 0 on success and 1 when the check finds a difference or an exception is
// caught. CLI11_PARSE returns by itself on bad arguments or a request for help, before any model
// is built.
int main(int argc, char** argv) {
    CLI::App cli{"Writes the models of the truck game (content/models/*.glb) from its model generator."};
    std::string out = "content";
    bool check = false;
    cli.add_option("--out", out, "The content folder to write into (default: content)");
    cli.add_flag("--check", check, "Only compare: list the files that differ and exit 1 if any do");
    CLI11_PARSE(cli, argc, argv);
    try {
        const std::filesystem::path contentDir(out);
        if (check) {
            // Differences go to standard error and the success line to standard output, so a
            // caller can tell them apart by stream as well as by exit status.
            const auto diffs = modelgen::differences(contentDir);
            for (const std::string& d : diffs) fmt::print(stderr, "{}\n", d);
            if (!diffs.empty()) {
                fmt::print(stderr, "rewrite them with: {}\n", modelgen::kRewriteCommand);
                return 1;
            }
            fmt::print("the models below {} match the generator\n", contentDir.string());
            return 0;
        }
        // An exception from here skips the count and reaches the handler below.
        const size_t count = modelgen::writeModels(contentDir);
        fmt::print("wrote {} models below {}\n", count, (contentDir / "models").string());
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "truckgame-modelgen: {}\n", e.what());
        return 1;
    }
}
