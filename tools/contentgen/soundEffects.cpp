// The sixteen effect sounds, synthesised: four engines of their own character, the coasting
// engine, tyre squeal, wind, nitro, four crashes of rising weight, the checkpoint chime, the gear
// change and the two menu sounds. All are mono at soundRate.
//
// The looping sounds are built as loops from the start: every tone makes whole cycles over the
// loop, every firing, burst or ring that runs past the end wraps round to the start, and noise is
// filtered round the loop as a circle. The finished loop is then turned to start where the wave
// rises through zero, so it repeats without a click.
#include "soundSynth.h"

#include "contentgen.h"

#include <algorithm>
#include <cmath>

namespace {

double secondsAt(size_t i) { return double(i) / soundRate; }

// ---- Engines ----------------------------------------------------------------------------------
//
// The game plays an engine at pitch (rpm − 1000) × 0.0002 + 0.35: pitch 1.0 is 4250 rpm, idle is
// 0.35 and the red line of first gear (8000 rpm) is 1.75. Each loop is recorded at 4250 rpm, so
// one engine cycle (two turns of the crank) lasts 1/35.4 s, and it is kept dark enough that 2.5
// times its pitch still sounds like an engine rather than a whistle.

struct Resonance {
    double hz, decaySeconds, gain;
};

struct EngineVoice {
    double cycleHz = 4250.0 / 120.0;     // engine cycles per second at pitch 1.0
    std::vector<double> firingAt;        // firings, as fractions of the cycle
    std::vector<double> firingGain;      // their strengths (uneven banks and headers burble)
    std::vector<Resonance> pipe;         // the exhaust's ringing after each firing
    double roar = 0.3;                   // combustion noise that comes with each firing
    double roarHz = 1800;                // its low-pass
    double jitter = 0.08;                // random variation of each firing's strength
    double rumble = 0.2;                 // a tone at the cycle rate: the crank's unevenness
    int whineHarmonic = 0;               // a supercharger whine at this multiple of the cycle rate
    double whineGain = 0;
    double drive = 1.5;                  // saturation of the sum
    double popChance = 0;                // per firing: an overrun pop
    double peak = 0.6;                   // the loops play together with the music: leave it room
    int cycles = 50;                     // engine cycles in the loop
    uint64_t seed = 1;
};

Signal engine(const EngineVoice& e) {
    const size_t length = size_t(std::lround(e.cycles * soundRate / e.cycleHz));
    const double cycleSamples = double(length) / e.cycles;   // exact: the loop holds whole cycles
    Rng rng(e.seed);
    Signal tone(length, 0.0), roarEnvelope(length, 0.0), pops(length, 0.0);
    double longestDecay = 0;
    for (const Resonance& r : e.pipe)
        longestDecay = std::max(longestDecay, r.decaySeconds);
    const size_t ring = size_t(longestDecay * 6 * soundRate);

    for (int c = 0; c < e.cycles; ++c)
        for (size_t f = 0; f < e.firingAt.size(); ++f) {
            const double at = (c + e.firingAt[f]) * cycleSamples + rng.range(-0.003, 0.003) * cycleSamples;
            const double gain = e.firingGain[f] * (1 + e.jitter * rng.range(-1, 1));
            // The first sample at or after the firing. The loop's first firing may come a few
            // samples before its start (the jitter goes either way): those samples are the last
            // ones of the loop, so the index is taken one loop length on, never negative.
            const double first = std::ceil(at);
            const size_t start = size_t(first + double(length));
            for (size_t n = 0; n < ring; ++n) {
                const double t = (first + double(n) - at) / soundRate;
                double v = 0;
                for (const Resonance& r : e.pipe)
                    v += r.gain * std::exp(-t / r.decaySeconds) * std::sin(2 * M_PI * r.hz * t);
                addWrapped(tone, start + n, gain * v);
                if (t < 0.02)
                    addWrapped(roarEnvelope, start + n, gain * std::exp(-t / 0.004));
            }
            if (rng.uniform() < e.popChance) {
                const double popGain = rng.range(0.4, 1.0);
                for (size_t n = 0; n < size_t(0.012 * soundRate); ++n)
                    addWrapped(pops, start + n, popGain * std::exp(-double(n) / (0.003 * soundRate)) * rng.range(-1, 1));
            }
        }

    Signal roar = whiteNoise(length, e.seed * 7 + 1);
    for (size_t i = 0; i < length; ++i)
        roar[i] *= roarEnvelope[i];
    lowPassLoop(roar, e.roarHz);
    lowPassLoop(roar, e.roarHz);
    lowPassLoop(pops, 1200);   // a dull pop, not a click
    lowPassLoop(pops, 1200);

    Signal s(length);
    for (size_t i = 0; i < length; ++i) {
        const double cyclePhase = 2 * M_PI * e.cycles * double(i) / double(length);
        s[i] = tone[i] + e.roar * 4 * roar[i] + pops[i] + e.rumble * std::sin(cyclePhase) +
               e.whineGain * std::sin(e.whineHarmonic * cyclePhase);
    }
    highPassLoop(s, 25);   // no offset: the sum of pulses leans to one side
    normalise(s, 1.0);
    saturate(s, e.drive);
    normalise(s, e.peak);
    startAtZeroCrossing(s);
    return s;
}

// Car 0, the player's: a sporty four with a raspy exhaust.
EngineVoice playerFour() {
    EngineVoice e;
    e.firingAt = {0.0, 0.25, 0.5, 0.75};
    e.firingGain = {1.0, 0.93, 0.97, 0.9};
    e.pipe = {{210, 0.007, 1.0}, {620, 0.004, 0.55}, {1450, 0.0018, 0.3}};
    e.roar = 0.3;
    e.roarHz = 2200;
    e.rumble = 0.15;
    e.drive = 2.0;
    e.seed = 0xE1;
    return e;
}

// The player's engine with the throttle shut: the same firing rhythm, softer and darker, with the
// odd pop of fuel burning in the exhaust.
EngineVoice playerFourCoasting() {
    EngineVoice e = playerFour();
    e.firingGain = {0.6, 0.45, 0.55, 0.4};
    e.pipe = {{170, 0.005, 1.0}, {480, 0.003, 0.35}, {1100, 0.0012, 0.1}};
    e.roar = 0.12;
    e.roarHz = 900;
    e.jitter = 0.3;
    e.rumble = 0.25;
    e.drive = 1.2;
    e.popChance = 0.06;
    e.peak = 0.45;
    e.seed = 0xE5;
    return e;
}

// Car 1: a cross-plane V8. Its two banks fire unevenly, which gives the low burble.
EngineVoice muscleEight() {
    EngineVoice e;
    e.firingAt = {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875};
    e.firingGain = {1.0, 0.7, 1.0, 1.0, 0.7, 1.0, 0.7, 0.7};   // banks L R L L R L R R
    e.pipe = {{140, 0.009, 1.0}, {390, 0.005, 0.5}, {950, 0.002, 0.2}};
    e.roar = 0.25;
    e.roarHz = 1400;
    e.rumble = 0.3;
    e.jitter = 0.1;
    e.drive = 2.2;
    e.seed = 0xE2;
    return e;
}

// Car 2: a smooth straight six, more tone than noise.
EngineVoice straightSix() {
    EngineVoice e;
    e.firingAt = {0.0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6};
    e.firingGain = {1.0, 0.96, 0.98, 1.0, 0.95, 0.97};
    e.pipe = {{260, 0.008, 1.0}, {760, 0.004, 0.45}, {1650, 0.002, 0.18}};
    e.roar = 0.15;
    e.roarHz = 1800;
    e.rumble = 0.08;
    e.jitter = 0.04;
    e.drive = 1.4;
    e.seed = 0xE3;
    return e;
}

// Car 3: a flat four with unequal headers (the lopsided boxer beat) and a supercharger whine.
EngineVoice boxerFour() {
    EngineVoice e;
    e.firingAt = {0.0, 0.22, 0.5, 0.76};
    e.firingGain = {1.0, 0.75, 0.92, 0.7};
    e.pipe = {{180, 0.008, 1.0}, {540, 0.004, 0.5}, {1250, 0.002, 0.22}};
    e.roar = 0.3;
    e.roarHz = 1600;
    e.rumble = 0.2;
    e.whineHarmonic = 26;   // about 920 Hz at pitch 1.0
    e.whineGain = 0.05;
    e.drive = 1.8;
    e.seed = 0xE4;
    return e;
}

// ---- Tyres, wind, nitro -------------------------------------------------------------------------

// Tyre squeal: rubber that sticks and slips sings a wavering tone near 1 kHz with harsh
// overtones; two tyres sing against each other over a hiss of scrubbed rubber.
Signal tyreSqueal() {
    const size_t length = 2 * soundRate;
    Signal s(length, 0.0);
    const struct { double hz, gain, wobble; uint64_t seed; } tyres[] = {{1020, 1.0, 0.035, 0x571}, {1490, 0.55, 0.05, 0x572}};
    for (const auto& tyre : tyres) {
        const Signal bend = loopWobble(length, 3, 40, tyre.seed);
        const Signal swell = loopWobble(length, 1, 12, tyre.seed + 10);
        Signal hz(length);
        for (size_t i = 0; i < length; ++i)
            hz[i] = tyre.hz * (1 + tyre.wobble * bend[i]);
        const Signal phase = loopPhase(hz);
        for (size_t i = 0; i < length; ++i) {
            const double p = phase[i];
            const double wave = std::sin(p) + 0.45 * std::sin(2 * p) + 0.25 * std::sin(3 * p) + 0.1 * std::sin(5 * p);
            s[i] += tyre.gain * (0.65 + 0.35 * swell[i]) * wave;
        }
    }
    Signal hiss = whiteNoise(length, 0x573);
    bandPassLoop(hiss, Signal(length, 2600.0), 1.2);
    normalise(hiss, 0.5);
    for (size_t i = 0; i < length; ++i)
        s[i] += hiss[i];
    normalise(s, 1.0);
    saturate(s, 1.3);
    normalise(s, 0.55);
    startAtZeroCrossing(s);
    return s;
}

// Wind at speed: a broad rush whose colour drifts, a buffeting rumble and a faint whistle.
Signal wind() {
    const size_t length = 3 * soundRate;
    Signal rush = whiteNoise(length, 0x3121D);
    const Signal drift = loopWobble(length, 1, 6, 0x3121E);
    Signal centre(length);
    for (size_t i = 0; i < length; ++i)
        centre[i] = 450 + 250 * drift[i];
    bandPassLoop(rush, centre, 0.7);

    Signal buffet = whiteNoise(length, 0x3121F);
    lowPassLoop(buffet, 120);
    lowPassLoop(buffet, 120);
    const Signal gusts = loopWobble(length, 2, 10, 0x31220);

    Signal whistle = whiteNoise(length, 0x31221);
    for (size_t i = 0; i < length; ++i)
        centre[i] = 1150 + 180 * drift[i];
    bandPassLoop(whistle, centre, 12);

    normalise(rush, 1.0);
    normalise(buffet, 1.0);
    normalise(whistle, 1.0);
    Signal s(length);
    for (size_t i = 0; i < length; ++i)
        s[i] = rush[i] * (0.8 + 0.2 * gusts[i]) + 0.6 * buffet[i] * (0.6 + 0.4 * gusts[i]) + 0.12 * whistle[i];
    normalise(s, 0.5);
    startAtZeroCrossing(s);
    return s;
}

// Nitro: the hiss of gas through the jets over the flutter of the flame.
Signal nitroHiss() {
    const size_t length = size_t(1.5 * soundRate);
    Signal hiss = whiteNoise(length, 0x2172);
    bandPassLoop(hiss, Signal(length, 4500.0), 0.8);   // a hiss round 4.5 kHz, not a roar of static
    highPassLoop(hiss, 1500);
    Signal roar = whiteNoise(length, 0x2173);
    bandPassLoop(roar, Signal(length, 190.0), 1.0);
    const Signal flutter = loopWobble(length, 12, 30, 0x2174);
    normalise(hiss, 1.0);
    normalise(roar, 1.0);
    Signal s(length);
    for (size_t i = 0; i < length; ++i)
        s[i] = 0.6 * hiss[i] * (0.9 + 0.1 * flutter[i]) + 0.8 * roar[i] * (0.7 + 0.3 * flutter[i]);
    normalise(s, 1.0);
    saturate(s, 1.2);
    normalise(s, 0.5);
    startAtZeroCrossing(s);
    return s;
}

// ---- One-shots ----------------------------------------------------------------------------------

// Adds a decaying sine from `start` seconds whose pitch glides from `hz` towards `endHz`.
void addRing(Signal& s, double start, double hz, double endHz, double gain, double decaySeconds) {
    double phase = 0;
    for (size_t i = size_t(start * soundRate); i < s.size(); ++i) {
        const double t = secondsAt(i) - start;
        if (t > decaySeconds * 8)
            break;
        const double f = endHz + (hz - endHz) * std::exp(-t / std::max(decaySeconds, 0.01));
        s[i] += gain * std::sin(phase) * std::exp(-t / decaySeconds);
        phase += 2 * M_PI * f / soundRate;
    }
}

// Adds a burst of noise from `start` seconds, low-passed at `hz`, dying away.
void addBurst(Signal& s, double start, double gain, double decaySeconds, double hz, uint64_t seed) {
    const size_t from = size_t(start * soundRate);
    const size_t length = std::min(s.size() - std::min(s.size(), from), size_t(decaySeconds * 8 * soundRate));
    if (length == 0)
        return;
    Signal burst = whiteNoise(length, seed);
    for (size_t i = 0; i < length; ++i)
        burst[i] *= std::exp(-secondsAt(i) / decaySeconds);
    lowPassLoop(burst, hz);
    lowPassLoop(burst, hz);
    normalise(burst, gain);
    for (size_t i = 0; i < length; ++i)
        s[from + i] += burst[i];
}

// A crash; `weight` 0 is a knock against a barrier, 1 a heavy smash. Heavier crashes last longer,
// go deeper, crunch more, ring more metal and throw more debris (and glass, above the middle).
Signal crash(double weight, uint64_t seed) {
    Rng rng(seed);
    const double seconds = 0.35 + 1.25 * std::pow(weight, 1.2);
    Signal s(size_t(seconds * soundRate), 0.0);
    addRing(s, 0.0, 120 - 50 * weight, 55 - 20 * weight, 1.0, 0.05 + 0.12 * weight);

    const int impacts = 1 + int(4 * weight);
    for (int k = 0; k < impacts; ++k) {
        const double at = k == 0 ? 0.0 : rng.range(0.01, 0.05 + 0.2 * weight);
        const double strength = k == 0 ? 1.0 : rng.range(0.4, 0.8);
        addBurst(s, at, 0.9 * strength, rng.range(0.015, 0.03 + 0.03 * weight), 2500 + 2500 * weight, rng.next());
        const int modes = 3 + int(9 * weight);
        for (int m = 0; m < modes; ++m) {
            const double hz = rng.range(300, 3500);   // panels ring at their own pitch
            addRing(s, at, hz, hz, 0.16 * strength, rng.range(0.04, 0.12 + 0.45 * weight));
        }
    }
    const int debris = 2 + int(20 * std::pow(weight, 1.5));
    for (int k = 0; k < debris; ++k) {
        const double at = rng.range(0.08, seconds * 0.75), fade = 1 - at / seconds;
        if (rng.uniform() < 0.5)
            addBurst(s, at, 0.25 * fade, rng.range(0.002, 0.006), 6000, rng.next());
        else {
            const double hz = rng.range(1500, 5000);
            addRing(s, at, hz, hz, 0.15 * fade, rng.range(0.01, 0.04));
        }
    }
    if (weight >= 0.5) {
        const int shards = int(30 * weight);
        for (int k = 0; k < shards; ++k) {
            const double at = rng.range(0.03, 0.5), hz = rng.range(4000, 9000);
            addRing(s, at, hz, hz, 0.12, rng.range(0.01, 0.05));
        }
    }
    highPassLoop(s, 30);
    normalise(s, 1.0);
    saturate(s, 1.5 + weight);
    normalise(s, 0.6 + 0.33 * weight);
    fadeEnds(s, 0.001, seconds * 0.2);
    return s;
}

// The checkpoint chime: it sounds at every path point the player passes, about once a second,
// so it is one short, soft, bright ding with a bell's slightly stretched overtones.
Signal chime() {
    Signal s(size_t(0.45 * soundRate), 0.0);
    const double hz = 1318.5;   // E6
    addRing(s, 0.0, hz, hz, 1.0, 0.11);
    addRing(s, 0.0, hz * 2.01, hz * 2.01, 0.35, 0.06);
    addRing(s, 0.0, hz * 2.76, hz * 2.76, 0.12, 0.025);
    addRing(s, 0.0, hz * 0.5, hz * 0.5, 0.25, 0.08);
    normalise(s, 0.55);
    fadeEnds(s, 0.002, 0.05);
    return s;
}

// A gear change: the clack of the shift and the short sigh of the blow-off valve.
Signal gearChange() {
    const size_t length = size_t(0.3 * soundRate);
    Signal s(length, 0.0);
    addRing(s, 0.0, 1900, 1900, 0.5, 0.006);
    addRing(s, 0.0, 3300, 3300, 0.3, 0.004);
    addRing(s, 0.0, 150, 110, 0.8, 0.015);
    addBurst(s, 0.0, 0.5, 0.003, 6000, 0x6EA1);

    Signal sigh = whiteNoise(length, 0x6EA2);
    Signal centre(length);
    for (size_t i = 0; i < length; ++i)
        centre[i] = 1200 + 2300 * std::exp(-secondsAt(i) / 0.08);
    bandPassLoop(sigh, centre, 2.0);
    normalise(sigh, 1.0);
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i) - 0.012;
        if (t > 0)
            s[i] += 0.45 * sigh[i] * std::min(1.0, t / 0.006) * std::exp(-t / 0.06);
    }
    normalise(s, 0.65);
    fadeEnds(s, 0.0005, 0.05);
    return s;
}

// The menu click: a crisp tick with a little body.
Signal menuClick() {
    Signal s(size_t(0.07 * soundRate), 0.0);
    addBurst(s, 0.0, 0.6, 0.0015, 8000, 0x3E1);
    addRing(s, 0.0, 2400, 2200, 0.6, 0.008);
    addRing(s, 0.0, 700, 600, 0.5, 0.012);
    normalise(s, 0.6);
    fadeEnds(s, 0.0003, 0.02);
    return s;
}

// The hover: a soft, short blip that falls a little, quieter than the click.
Signal menuHover() {
    Signal s(size_t(0.05 * soundRate), 0.0);
    addRing(s, 0.0, 1900, 1500, 1.0, 0.012);
    addRing(s, 0.0, 3800, 3000, 0.15, 0.006);
    normalise(s, 0.3);
    fadeEnds(s, 0.001, 0.015);
    return s;
}

}

std::vector<EffectSound> synthesiseEffects() {
    return {
        {"en1.wav", true, engine(playerFour())},
        {"en2.wav", true, engine(muscleEight())},
        {"en3.wav", true, engine(straightSix())},
        {"en4.wav", true, engine(boxerFour())},
        {"cr0.wav", false, crash(0.0, 0xC0)},
        {"cr1.wav", false, crash(0.33, 0xC1)},
        {"cr2.wav", false, crash(0.67, 0xC2)},
        {"cr3.wav", false, crash(1.0, 0xC3)},
        {"st.wav", true, tyreSqueal()},
        {"point.wav", false, chime()},
        {"en_pass.wav", true, engine(playerFourCoasting())},
        {"gear.wav", false, gearChange()},
        {"nitro.wav", true, nitroHiss()},
        {"wind.wav", true, wind()},
        {"menu1.wav", false, menuClick()},
        {"menu2.wav", false, menuHover()},
    };
}
