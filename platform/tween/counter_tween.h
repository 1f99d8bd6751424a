#pragma once
// An animated counter: a text label counts up from 0 to a number over a duration of scaled
// game time, written with thousands separators ("1,500"), and a callback runs once when it
// gets there. The count belongs to the label's object: deactivating or destroying that
// object stops it for good, and the callback then never runs.

#include "engine/core/component.h"
#include "engine/core/time.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Text;
}

/// Fields, in order: `label` (the text label; unset: the Text on this object), `to` (the
/// number counted to), `duration` (seconds, default 2). `Play()` starts a count from the
/// fields; game code usually calls `CounterTween::count`.
class CounterTween : public eng::Component {
    ENG_COMPONENT(CounterTween)
public:
    CounterTween();
    ~CounterTween() override;

    eng::Ref<eng::Text> label;
    int to = 0;
    float duration = 2.0f;

    /// Counts `label` from 0 to `to` over `seconds` and then calls `onDone` once. Uses (and
    /// restarts) the CounterTween on the label's object, adding one if there is none; a count
    /// already running there is replaced and its callback dropped. The label reads "0" at once.
    static CounterTween& count(eng::Text& label, int to, float seconds, std::function<void()> onDone = {});

    /// Starts counting with the fields' values.
    void play(std::function<void()> onDone = {});
    void Play() { play(); }

    bool running() const { return running_; }
    /// The number shown now.
    int value() const { return value_; }

    void reflect(eng::Fields& f) override;
    void Update() override;
    void OnDisable() override;

private:
    struct Motion;
    void show(int v);

    std::unique_ptr<Motion> motion_;
    std::function<void()> onDone_;
    bool running_ = false;
    eng::Ticks startTicks_ = 0;
    int value_ = 0;
};

/// "1,500", "-12,000", "999": the number with a comma between each group of three digits.
std::string formatThousands(long long n);

/// Adds CounterTween to the component registry.
void registerTweenComponents();
