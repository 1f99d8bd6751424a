// Finds and loads the window module (window_module.h).

#include "app/desktop/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace app {

eng::Result<WindowModuleEntry> loadWindowModule() {
    std::error_code ec;
    const std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::filesystem::path places[] = {
        exeDir / kWindowModuleFile, exeDir.parent_path() / "lib" / "games" / "truckgame" / kWindowModuleFile};
    for (const std::filesystem::path& file : places) {
        if (ec || !std::filesystem::exists(file, ec)) continue;
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            return eng::fail(why ? why : "the window module cannot be loaded");
        }
        // Kept loaded for the rest of the run: the window's libraries stay in use until exit.
        if (void* entry = ::dlsym(module, kWindowModuleEntry))
            return reinterpret_cast<WindowModuleEntry>(entry);
        return eng::fail(file.string() + " has no window entry");
    }
    return eng::fail("this build has no window");
}

}  // namespace app
