#pragma once
// A scene-wide `Instance` static for a controller that other scripts of its scene reach.
// The static is a weak handle: once the component is destroyed (its scene unloaded) it
// reads as null and dereferencing it raises the engine's null-reference error, so it can
// never dangle. Publishing overwrites whatever was there; nobody clears it.
//
//   class GamePlay : public eng::Component, public SceneInstance<GamePlay> {
//       void Start() override { publishInstance(); ... }
//   };
//   if (GamePlay::Instance) GamePlay::Instance->LevelFail();

#include "engine/core/object.h"

template <typename T>
class SceneInstance {
public:
    static inline eng::Ref<T> Instance;

protected:
    /// Stores this component as `T::Instance`.
    void publishInstance() { Instance = static_cast<T*>(this); }
};
