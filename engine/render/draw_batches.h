#pragma once
// Grouping a frame's draw items into batches that one instanced draw call each can show:
// items that share a mesh, a texture, a face culling, the lamps that reach them and whether
// they take the sun's shadow. A
// software rasteriser pays a fixed cost for every draw call, so a level's hundreds of static
// pieces (fence posts, hall trusses, trees) drawn one by one cost more than their pixels.
// Opaque items join the batch of the first item like them, so batches keep the near-to-far
// order of their nearest member; blended items join only the batch just before them, as
// they must blend in their far-to-near order. No GL: the renderer fills the keys, tests
// check the plan.

#include <cstddef>
#include <vector>

namespace eng {

struct BatchKey {
    const void* mesh = nullptr;  ///< the mesh drawn (compared, never dereferenced)
    unsigned texture = 0;        ///< the texture bound (0: none)
    int culling = 0;             ///< the face culling it needs
    unsigned lights = 0;         ///< the lamps that reach it (a bit each)
    bool blended = false;        ///< drawn with alpha blending
    bool shadowed = false;       ///< looks up the sun's shadow
    bool operator==(const BatchKey&) const = default;
};

struct DrawBatch {
    BatchKey key;
    size_t first = 0;  ///< into BatchPlan::order
    size_t count = 0;
};

struct BatchPlan {
    /// Item indices in drawing order: each batch's items one after the other.
    std::vector<size_t> order;
    std::vector<DrawBatch> batches;
};

/// The batches for items with `keys`, given in drawing order (opaque items first).
BatchPlan planBatches(const std::vector<BatchKey>& keys);

}  // namespace eng
