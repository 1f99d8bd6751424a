/*
 * Counts a label up from zero by turning elapsed scaled ticks into milliseconds and seeking a
 * tween to that point each frame. `count` finds or adds the component and hands over to `play`,
 * which records the start; `Update` then moves the number until the duration is over and runs the
 * callback.
 */
#include "platform/tween/counter_tween.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

/// The tween itself: the count as a function of elapsed milliseconds.
struct CounterTween::Motion {
    tweeny::tween<int> tween;
    std::int32_t totalMs = 0;
};

CounterTween::CounterTween() = default;

CounterTween::~CounterTween() = default;

std::string formatThousands(long long n) {
    const bool negative = n < 0;
    // Work on the magnitude as unsigned, so the most negative value has one too.
    unsigned long long m =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(m);
    std::string out;
    const size_t len = digits.size();
    for (size_t i = 0; i < len; ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1500" gets one at i = 1,
        // with 3 left. The test on `i` keeps "123456" from starting with a comma.
        if (i > 0 && (len - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void CounterTween::reflect(eng::Fields& f) {
    f.field("label", label).field("to", to).field("duration", duration);
    f.op("Play", &CounterTween::Play);
}

CounterTween& CounterTween::count(eng::Text& text, int target, float seconds, std::function<void()> onDone) {
    eng::GameObject& host = text.gameObject();
    CounterTween* c = host.getComponent<CounterTween>();
    if (!c) c = &host.addComponent<CounterTween>();
    c->label = &text;
    c->to = target;
    c->duration = seconds;
    c->play(std::move(onDone));
    return *c;
}

void CounterTween::play(std::function<void()> onDone) {
    if (!label) label = getComponent<eng::Text>();
    // A negative, infinite or NaN duration becomes 0, and the first `Update` then finishes the
    // count.
    const float seconds = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    motion_ = std::make_unique<Motion>();
    motion_->totalMs = static_cast<std::int32_t>(std::lround(seconds * 1000.0f));
    // The tween gets at least 1 ms, while `totalMs` may stay 0.
    motion_->tween = tweeny::from(0).to(to).during(std::max<std::int32_t>(motion_->totalMs, 1));
    onDone_ = std::move(onDone);
    startTicks_ = eng::Time::timeTicks();
    running_ = true;
    show(0);
}

void CounterTween::show(int v) {
    value_ = v;
    if (eng::Text* t = label.get()) t->setText(formatThousands(v));
}

void CounterTween::Update() {
    if (!running_ || !motion_) return;
    // Whole ticks of scaled time, so a 2 s count ends exactly 2 s after it began.
    const eng::Ticks elapsed = eng::Time::timeTicks() - startTicks_;
    // With 2000 ms in total, 1,999,999 ticks give 1999 and the count goes on; 2,000,000 end it.
    const auto ms = static_cast<std::int32_t>(std::min<eng::Ticks>(elapsed / 1000, motion_->totalMs));
    if (ms < motion_->totalMs) {
        show(motion_->tween.seek(ms));
        return;
    }
    show(to);
    // Cleared before the callback runs, since a count started there sets it to true again.
    running_ = false;
    // Taken out first: the callback may start another count on this same component.
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done();
}

void CounterTween::OnDisable() {
    running_ = false;
    onDone_ = nullptr;
}

void registerTweenComponents() { eng::ComponentRegistry::instance().add<CounterTween>(); }
