#include "engine/backends/particle_emitters.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/render/render.h"

namespace eng {

namespace {

/// Reads a setting through the system's reflected fields, the way scene files set it;
/// `fallback` if there is no such scalar of kind `kind`.
template <typename T>
T setting(const Fields& f, const char* name, FieldKind kind, T fallback) {
    const FieldInfo* info = f.findField(name);
    if (!info || info->isArray || info->kind != kind) return fallback;
    return *static_cast<const T*>(info->at(0));
}

}  // namespace

std::vector<EmitterItem> collectEmitters(const Engine& engine) {
    std::vector<EmitterItem> out;
    for (Component* c : engine.allComponents(false)) {
        auto* ps = dynamic_cast<ParticleSystem*>(c);
        if (!ps || !ps->isActiveAndEnabled() || !ps->isPlaying()) continue;
        const Fields f = reflectFields(*ps);
        EmitterItem item;
        const bool weather =
            setting(f, "loop", FieldKind::Bool, false) && setting(f, "rate", FieldKind::Float, 0.0f) >= kShowerRate;
        item.look = weather ? EmitterItem::Look::Shower : EmitterItem::Look::Burst;
        item.key = ps;
        item.position = ps->transform().position();
        item.elapsed = ps->elapsed();
        item.emitted = ps->emittedCount();
        item.duration = setting(f, "duration", FieldKind::Float, 1.0f);
        out.push_back(item);
    }
    return out;
}

}  // namespace eng
