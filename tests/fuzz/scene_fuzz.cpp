// Scene files: the input is read as content/scenes/fuzz_input.json, with the real content
// around it for the includes and prefabs it names. Any outcome but a crash is fine: a scene,
// or a load error.

#include "fuzz_support.h"

#include "engine/data/assets.h"
#include "engine/data/scene_reader.h"
#include "game/runtime/runtime.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (registerAllComponents(), true);
    (void)registered;
    fuzz::writeContentFile(data, size, "scenes/fuzz_input.json");
    // A read may fail with its reason; one that succeeds holds a scene.
    const eng::SceneLoadResult result = eng::readScene({"FuzzInput", "scenes/fuzz_input.json"});
    if (result && !*result) std::abort();
    // Templates the scene named would otherwise stay cached from one input to the next.
    eng::AssetLibrary::instance().clear();
    return 0;
}
