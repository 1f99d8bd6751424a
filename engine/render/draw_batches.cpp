#include "engine/render/draw_batches.h"

namespace eng {

BatchPlan planBatches(const std::vector<BatchKey>& keys) {
    BatchPlan plan;
    // Opaque items: each batch's members, in item order; the batches in order of their first.
    std::vector<std::vector<size_t>> members;
    std::vector<BatchKey> opaque;
    size_t i = 0;
    for (; i < keys.size() && !keys[i].blended; ++i) {
        size_t b = 0;
        while (b < opaque.size() && !(opaque[b] == keys[i])) ++b;
        if (b == opaque.size()) {
            opaque.push_back(keys[i]);
            members.emplace_back();
        }
        members[b].push_back(i);
    }
    for (size_t b = 0; b < opaque.size(); ++b) {
        plan.batches.push_back({opaque[b], plan.order.size(), members[b].size()});
        plan.order.insert(plan.order.end(), members[b].begin(), members[b].end());
    }
    // Blended items (and any opaque one after them) keep their order exactly.
    for (; i < keys.size(); ++i) {
        const bool afterOpaque = plan.batches.size() > opaque.size();
        if (afterOpaque && keys[i].blended && plan.batches.back().key == keys[i]) {
            ++plan.batches.back().count;
        } else {
            plan.batches.push_back({keys[i], plan.order.size(), 1});
        }
        plan.order.push_back(i);
    }
    return plan;
}

}  // namespace eng
