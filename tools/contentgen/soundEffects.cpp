// The sixteen effect sounds in base/sound/: simple synthesised first versions, 16-bit mono at
// 22050 Hz. The looping sounds (engines, tyres, wind, nitro) repeat without a click: every tone
// makes a whole number of cycles over the loop, noise is filtered round the loop as a circle,
// and each loop is cut where the wave rises through zero.
#include "formats.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int rate = 22050;
using Signal = std::vector<double>;

double secondsAt(size_t i) { return double(i) / rate; }

// Adds a tone of `hz` whole cycles a second; over a loop of whole seconds it meets itself.
void addTone(Signal& s, double hz, double amplitude, double phase = 0.0) {
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += amplitude * std::sin(2 * M_PI * hz * secondsAt(i) + phase);
}

Signal whiteNoise(size_t length, uint64_t seed) {
    Rng rng(seed);
    Signal s(length);
    for (double& v : s)
        v = rng.range(-1.0, 1.0);
    return s;
}

// One-pole low-pass at `hz`, run twice round the buffer so that its state at the end flows into
// the start: the filtered noise loops seamlessly.
void lowPassLoop(Signal& s, double hz) {
    const double k = 1.0 - std::exp(-2 * M_PI * hz / rate);
    double state = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (double& v : s) {
            state += k * (v - state);
            if (pass == 1)
                v = state;
        }
}

void highPassLoop(Signal& s, double hz) {
    Signal low = s;
    lowPassLoop(low, hz);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] -= low[i];
}

// Scales the loudest sample to `peak` (of full scale).
void normalise(Signal& s, double peak) {
    double loudest = 1e-9;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    for (double& v : s)
        v *= peak / loudest;
}

// Rotates a loop so that it starts where the wave rises through zero; the end then runs into
// the start from just below zero.
void startAtZeroCrossing(Signal& s) {
    size_t best = 0;
    double bestStep = 1e9;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0 && s[i] - s[i - 1] < bestStep) {
            best = i;
            bestStep = s[i] - s[i - 1];
        }
    std::rotate(s.begin(), s.begin() + long(best), s.end());
}

// A one-shot's start and end: short fades so that it neither clicks in nor out.
void fadeEnds(Signal& s, double inSeconds, double outSeconds) {
    const size_t in = std::min(s.size(), size_t(inSeconds * rate)), out = std::min(s.size(), size_t(outSeconds * rate));
    for (size_t i = 0; i < in; ++i)
        s[i] *= double(i) / double(in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= double(i) / double(out);
}

bool save(const ContentContext& context, const char* name, const Signal& s) {
    std::vector<int16_t> samples(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        samples[i] = int16_t(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    return writeWav(context.base + "/sound/" + name, samples, 1, rate);
}

// An engine at the pitch the game plays as 1.0 (about 4250 rpm): the firing tone `hz` with its
// harmonics, a rumble an octave below, and noise pulsing with the firing.
Signal engine(int hz, uint64_t seed) {
    Signal s(rate);
    for (int h = 1; h <= 10; ++h)
        addTone(s, hz * h, 0.6 / h, 0.3 * h);
    addTone(s, hz / 2, 0.5);
    Signal rasp = whiteNoise(s.size(), seed);
    lowPassLoop(rasp, 1500);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += rasp[i] * 0.8 * (0.5 + 0.5 * std::sin(2 * M_PI * hz * secondsAt(i)));
    normalise(s, 0.7);
    startAtZeroCrossing(s);
    return s;
}

// The player's own engine layer: a harder, square-ish exhaust note.
Signal exhaustNote() {
    Signal s(rate);
    for (int h = 1; h <= 15; h += 2)
        addTone(s, 160 * h, 0.5 / h);
    addTone(s, 80, 0.3);
    normalise(s, 0.6);
    startAtZeroCrossing(s);
    return s;
}

// Tyre squeal: a band of noise round one to two kHz with two wavering tones in it.
Signal tyreSqueal() {
    Signal s = whiteNoise(rate, 0x571);
    lowPassLoop(s, 1800);
    highPassLoop(s, 700);
    normalise(s, 0.4);
    Signal tone(rate);
    addTone(tone, 1040, 0.35);
    addTone(tone, 1560, 0.15);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += tone[i] * (0.75 + 0.25 * std::sin(2 * M_PI * 7 * secondsAt(i)));
    normalise(s, 0.7);
    startAtZeroCrossing(s);
    return s;
}

Signal nitroHiss() {
    Signal s = whiteNoise(rate, 0x2172);
    highPassLoop(s, 2500);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.85 + 0.15 * std::sin(2 * M_PI * 3 * secondsAt(i));
    normalise(s, 0.6);
    startAtZeroCrossing(s);
    return s;
}

// Wind: low rushing noise that swells once over its two seconds.
Signal wind() {
    Signal s = whiteNoise(2 * rate, 0x3121D);
    lowPassLoop(s, 350);
    lowPassLoop(s, 700);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.7 + 0.3 * std::sin(2 * M_PI * 0.5 * secondsAt(i));
    normalise(s, 0.6);
    startAtZeroCrossing(s);
    return s;
}

// A crash: a burst of noise dying away over a dull thump whose pitch falls.
Signal crash(double seconds, double brightness, uint64_t seed) {
    Signal s = whiteNoise(size_t(seconds * rate), seed);
    lowPassLoop(s, brightness);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = secondsAt(i);
        phase += 2 * M_PI * (70 - 30 * t / seconds) / rate;
        s[i] = s[i] * 3 * std::exp(-t / (seconds * 0.25)) + 0.6 * std::sin(phase) * std::exp(-t / (seconds * 0.3));
    }
    normalise(s, 0.9);
    fadeEnds(s, 0.002, 0.02);
    return s;
}

// A short decaying tone starting at `start` seconds.
void addPing(Signal& s, double start, double hz, double amplitude, double decaySeconds) {
    for (size_t i = size_t(start * rate); i < s.size(); ++i) {
        const double t = secondsAt(i) - start;
        s[i] += amplitude * std::sin(2 * M_PI * hz * t) * std::exp(-t / decaySeconds);
    }
}

Signal chime() {
    Signal s(size_t(0.4 * rate));
    addPing(s, 0.0, 880, 0.5, 0.08);
    addPing(s, 0.1, 1320, 0.6, 0.1);
    normalise(s, 0.7);
    fadeEnds(s, 0.002, 0.03);
    return s;
}

Signal gearClunk() {
    Signal s = whiteNoise(size_t(0.12 * rate), 0x6EA2);
    lowPassLoop(s, 2500);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.5 * std::exp(-secondsAt(i) / 0.01);
    addPing(s, 0.0, 95, 0.8, 0.03);
    normalise(s, 0.7);
    fadeEnds(s, 0.001, 0.02);
    return s;
}

Signal menuBlip(double seconds, double hz, double peak) {
    Signal s(size_t(seconds * rate));
    addPing(s, 0.0, hz, 1.0, seconds * 0.3);
    addPing(s, 0.0, hz * 2, 0.3, seconds * 0.15);
    normalise(s, peak);
    fadeEnds(s, 0.001, 0.01);
    return s;
}

bool writeSoundEffects(const ContentContext& context) {
    return save(context, "en1.wav", engine(130, 0xE1)) && save(context, "en2.wav", engine(120, 0xE2)) &&
           save(context, "en3.wav", engine(140, 0xE3)) && save(context, "en4.wav", engine(150, 0xE4)) &&
           save(context, "cr0.wav", crash(0.35, 1200, 0xC0)) && save(context, "cr1.wav", crash(0.5, 2500, 0xC1)) &&
           save(context, "cr2.wav", crash(0.6, 800, 0xC2)) && save(context, "cr3.wav", crash(0.8, 4000, 0xC3)) &&
           save(context, "st.wav", tyreSqueal()) && save(context, "point.wav", chime()) &&
           save(context, "en_pass.wav", exhaustNote()) && save(context, "gear.wav", gearClunk()) &&
           save(context, "nitro.wav", nitroHiss()) && save(context, "wind.wav", wind()) &&
           save(context, "menu1.wav", menuBlip(0.08, 1000, 0.6)) && save(context, "menu2.wav", menuBlip(0.05, 1800, 0.35));
}

ContentSection soundEffects("00-sounds", writeSoundEffects);

}
