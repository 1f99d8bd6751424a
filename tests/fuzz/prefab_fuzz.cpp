// Prefab files: the input is loaded as the template content/prefabs/fuzz_input.json, with
// the real content around it for the prefabs and assets it names (also itself).

#include "fuzz_support.h"

#include "engine/data/assets.h"
#include "game/runtime/runtime.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (registerAllComponents(), true);
    (void)registered;
    fuzz::writeContentFile(data, size, "prefabs/fuzz_input.json");
    // A load may fail with its reason; one that succeeds holds a template.
    const auto tmpl = eng::AssetLibrary::instance().tryLoadTemplate("prefabs/fuzz_input.json");
    if (tmpl && !*tmpl) std::abort();
    eng::AssetLibrary::instance().clear();
    return 0;
}
