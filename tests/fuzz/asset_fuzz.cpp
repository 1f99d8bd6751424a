// Asset files: the input is loaded as content/assets/fuzz_input.json by the loader of every
// registered asset type (data assets, materials).

#include "fuzz_support.h"

#include "engine/data/assets.h"
#include "game/runtime/runtime.h"

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (registerAllComponents(), true);
    (void)registered;
    fuzz::writeContentFile(data, size, "assets/fuzz_input.json");
    eng::AssetLibrary& library = eng::AssetLibrary::instance();
    for (const char* type : {"DataAsset", "Material"}) {
        // A load may fail with its reason; one that succeeds holds an asset.
        const auto asset = library.tryLoad(type, "fuzz_input");
        if (asset && !*asset) std::abort();
    }
    library.clear();
    return 0;
}
