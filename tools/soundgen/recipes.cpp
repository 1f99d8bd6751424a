#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

// A boom barrier's motor whining up as the arm rises, ending in a soft clunk at the top.
Track barrierUp() {
    Track t(1.4);
    t.tone(0.0, 1.15, 140.0, 260.0, 0.35, {1.0, 0.45, 0.25, 0.1}, 0.08, 0.12);
    t.noise(0.0, 1.15, 0.05, 2.0, 0.6, 11);
    t.tone(1.12, 0.25, 95.0, 60.0, 0.6, {1.0, 0.3}, 0.003, 0.2);
    t.noise(1.12, 0.12, 0.35, 0.03, 0.3, 12);
    t.normalise(0.8);
    return t;
}

// An explosion: a sharp crack, a deep falling boom and a long dark rumble.
Track explosion() {
    Track t(2.2);
    t.noise(0.0, 0.15, 0.9, 0.04, 0.1, 21);
    t.tone(0.0, 1.2, 70.0, 32.0, 0.9, {1.0, 0.5, 0.2}, 0.005, 1.0);
    t.noise(0.0, 2.2, 0.8, 0.6, 0.93, 22);
    t.normalise(0.9);
    return t;
}

// The spike strip's warning: two pairs of high-low beeps.
Track spikeWarning() {
    Track t(1.0);
    for (int pair = 0; pair < 2; ++pair) {
        const double at = pair * 0.5;
        t.tone(at, 0.16, 1040.0, 1040.0, 0.5, {1.0, 0.0, 0.3, 0.0, 0.15}, 0.01, 0.03);
        t.tone(at + 0.2, 0.16, 780.0, 780.0, 0.5, {1.0, 0.0, 0.3, 0.0, 0.15}, 0.01, 0.03);
    }
    t.normalise(0.7);
    return t;
}

// The winning jingle: a rising arpeggio of C major, then the whole chord held with an
// octave on top, over a little drum roll.
Track winningMusic() {
    Track t(3.4);
    const std::vector<double> brass = {1.0, 0.6, 0.4, 0.25, 0.12};
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) t.tone(0.18 * i, 0.22, notes[i], notes[i], 0.3, brass, 0.01, 0.06);
    for (double hz : {261.63, 523.25, 659.25, 783.99, 1046.5})
        t.tone(0.75, 2.6, hz, hz * 1.002, 0.16, brass, 0.04, 1.2);
    for (int hit = 0; hit < 6; ++hit)
        t.noise(0.1 * hit, 0.08, 0.12, 0.03, 0.5, 31 + static_cast<std::uint32_t>(hit));
    t.noise(0.75, 0.3, 0.3, 0.12, 0.6, 40);
    t.normalise(0.85);
    return t;
}

// The fifth wheel's jaws closing on the kingpin: a hard metallic knock with a short ring.
Track hitchClunk() {
    Track t(0.6);
    t.noise(0.0, 0.05, 0.9, 0.012, 0.2, 51);
    t.tone(0.0, 0.4, 180.0, 120.0, 0.7, {1.0, 0.7, 0.45, 0.3, 0.2}, 0.001, 0.3);
    t.tone(0.0, 0.5, 910.0, 880.0, 0.15, {1.0, 0.3}, 0.001, 0.35);
    t.normalise(0.85);
    return t;
}

// Air brakes let off as the rig comes to rest: a bright hiss that fades over a second.
Track airHiss() {
    Track t(1.3);
    t.noise(0.0, 1.3, 0.7, 0.45, 0.05, 61);
    t.noise(0.0, 0.2, 0.3, 0.08, 0.0, 62);
    t.normalise(0.6);
    return t;
}

}  // namespace

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"air_hiss", airHiss},       {"barrier_up", barrierUp},       {"explosion", explosion},
        {"hitch_clunk", hitchClunk}, {"spike_warning", spikeWarning}, {"winning_music", winningMusic},
    };
    return all;
}

}  // namespace soundgen
