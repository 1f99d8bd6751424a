// Model files: the input is read as a .glb model. A read either fails with a load error
// naming the file, or gives a model whose whole shape holds triangles within its vertices.

#include "fuzz_support.h"

#include "engine/data/json_file.h"
#include "engine/render/model.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto model = eng::readModel(bytes, "models/fuzz_input.glb");
        const eng::ModelShape* whole = model->shape("");
        if (!whole) std::abort();
        for (const eng::ModelPart& part : whole->parts)
            for (const auto& level : part.indices)
                for (std::uint32_t i : level)
                    if (i >= part.vertices.size()) std::abort();
    } catch (const eng::LoadError& e) {
        if (std::string(e.what()).rfind("models/fuzz_input.glb: ", 0) != 0) std::abort();
    }
    return 0;
}
