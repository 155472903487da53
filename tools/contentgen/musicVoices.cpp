// The music's synthesised voices (drums, bass, pads, chord stabs, lead) and its two effects
// (reverb, echo). Oscillators are band-limited (PolyBLEP) so high notes do not alias.
#include "music.h"

#include "contentgen.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// Converts a frame index into seconds since the start of a note, so every voice below measures its
// envelopes and sweeps from its own first frame.
double secondsAt(size_t i) { return double(i) / soundRate; }

// Correction of a naive ramp near its jump, for phase `t` in 0..1 and step `dt`.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Rising ramp from -1 to +1 per cycle; the correction is subtracted because the ramp falls by 2 at
// its wrap, and the phase is kept in 0..1 by taking away its whole part after each step.
struct Saw {
    double phase = 0;
    double next(double hz) {
        const double dt = hz / soundRate;
        const double v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        phase += dt;
        phase -= std::floor(phase);
        return v;
    }
};

// Corrected at both of its edges: the rise at phase 0 gets the correction added, and the fall at
// phase 0.5 gets it subtracted, found by testing the phase shifted by half a cycle.
struct Square {
    double phase = 0;
    double next(double hz) {
        const double dt = hz / soundRate;
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        double shifted = phase + 0.5;
        shifted -= std::floor(shifted);
        v -= polyBlep(shifted, dt);
        phase += dt;
        phase -= std::floor(phase);
        return v;
    }
};

// Two-pole resonant low-pass (trapezoidal state-variable filter).
struct LowPass {
    double ic1 = 0, ic2 = 0;
    // The cutoff is capped at 0.45 of the rate so that the tangent stays finite, and the resonance
    // is capped at 0.95 so that the damping k never drops below 0.1. For example, 1000 Hz gives g
    // of about tan(0.0712), or 0.0714.
    double next(double x, double hz, double resonance) {
        const double g = std::tan(M_PI * std::min(hz, soundRate * 0.45) / soundRate);
        const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The two integrator states are updated trapezoidally after the output is formed; the
        // returned v2 is the low-pass output.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return v2;
    }
};

// Attack, then full level until `hold` seconds, then an exponential release.
double envelope(double t, double attack, double hold, double release) {
    // If hold is shorter than attack, the release starts at hold while the attack is still under
    // way, and it still begins from full level.
    if (t < attack)
        return t / attack;
    if (t < hold)
        return 1.0;
    return std::exp(-(t - hold) / release);
}

void addPanned(StereoLoop& out, size_t at, double value, double pan) {
    // Constant-power pan: pan -1..1 maps to an angle of 0..π/2, and the √2 makes the centre (pan
    // 0) unity on both sides, while hard left gives √2 on the left and nothing on the right.
    const double angle = (pan + 1) * M_PI / 4;
    addWrapped(out.left, at, value * std::cos(angle) * M_SQRT2);
    addWrapped(out.right, at, value * std::sin(angle) * M_SQRT2);
}

// Drum sounds are the same on every hit: each is made once and then copied.
struct DrumSample {
    Signal left, right;
};

const DrumSample& noiseDrum(uint64_t seed, double decay, double highPassHz, double tone, double toneHz, double toneDecay,
                            double width) {
    // Each set of parameters is built once and looked up by exact equality of all seven values,
    // seed included, so the snare and each hat keep separate samples. A deque is used because
    // emplace_back on it leaves the references already handed out valid.
    static std::deque<std::pair<std::array<double, 7>, DrumSample>> made;   // never moves what it holds
    const std::array<double, 7> key = {double(seed), decay, highPassHz, tone, toneHz, toneDecay, width};
    for (const auto& [k, sample] : made)
        if (k == key)
            return sample;
    // Seven decay times, where e^-7 is under 0.001. For the snare, max(0.09, 0.05) × 7 = 0.63 s,
    // or about 27,800 frames.
    const size_t length = size_t(std::max(decay, toneDecay) * 7 * soundRate);
    DrumSample d;
    d.left = whiteNoise(length, seed);
    d.right = whiteNoise(length, seed + 1);
    for (Signal* s : {&d.left, &d.right}) {
        // High-passing twice steepens the cut below highPassHz.
        highPassLoop(*s, highPassHz);
        highPassLoop(*s, highPassHz);
    }
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i), e = std::exp(-t / decay);
        // The noise is split into mid and side and the side is scaled by width: 0 makes it mono,
        // and 1 keeps the two noises as they are. The tonal body is added equally to both sides.
        const double mid = 0.5 * (d.left[i] + d.right[i]), side = 0.5 * (d.left[i] - d.right[i]);
        const double body = tone * std::sin(2 * M_PI * toneHz * t) * std::exp(-t / toneDecay);
        d.left[i] = (mid + width * side) * e + body;
        d.right[i] = (mid - width * side) * e + body;
    }
    made.emplace_back(key, std::move(d));
    return made.back().second;
}

void playDrum(StereoLoop& out, size_t start, const DrumSample& d, double gain) {
    for (size_t i = 0; i < d.left.size(); ++i) {
        addWrapped(out.left, start + i, gain * d.left[i]);
        addWrapped(out.right, start + i, gain * d.right[i]);
    }
}

}

double midiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void playKick(StereoLoop& out, size_t start, double velocity) {
    // A sine that drops from a punchy 160 Hz to a 48 Hz boom, with a click on top.
    double phase = 0;
    const size_t length = size_t(0.45 * soundRate);
    // The phase is accumulated rather than computed as 2π·hz·t, because the frequency changes on
    // every frame. It starts at 48 + 112 = 160 Hz and falls with a time constant of 28 ms.
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i);
        const double hz = 48 + 112 * std::exp(-t / 0.028);
        phase += 2 * M_PI * hz / soundRate;
        double v = std::sin(phase) * envelope(t, 0.001, 0.03, 0.16);
        v += 0.3 * std::exp(-t / 0.0015) * std::sin(2 * M_PI * 1800 * t);
        // Soft saturation, scaled so that a level of ±1 still comes out at ±1.
        v = std::tanh(1.6 * v) / std::tanh(1.6);
        addPanned(out, start + i, 0.9 * velocity * v, 0);
    }
}

void playSnare(StereoLoop& out, size_t start, double velocity, uint64_t seed) {
    playDrum(out, start, noiseDrum(seed, 0.09, 900, 0.45, 190, 0.05, 0.3), 0.6 * velocity);
}

void playHat(StereoLoop& out, size_t start, double velocity, double decaySeconds, uint64_t seed) {
    // With tone 0 there is no body; the 0.001 toneDecay only keeps the division defined and is too
    // short to lengthen the sample past the decay.
    playDrum(out, start, noiseDrum(seed, decaySeconds, 7000, 0, 0, 0.001, 0.5), 0.35 * velocity);
}

void playCymbal(StereoLoop& out, size_t start, double velocity, uint64_t seed) {
    playDrum(out, start, noiseDrum(seed, 0.7, 4500, 0, 0, 0.001, 0.9), 0.3 * velocity);
}

void playBass(StereoLoop& out, size_t start, double seconds, int midi, double velocity) {
    // Two slightly detuned saws and a sub sine, through a low-pass that closes after the attack.
    const double hz = midiHz(midi);
    Saw a, b;
    LowPass filter;
    double sub = 0;
    // The 0.08 s beyond the note leaves room for the 0.02 s release, four time constants.
    const size_t length = size_t((seconds + 0.08) * soundRate);
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i);
        const double raw = 0.5 * (a.next(hz * 1.003) + b.next(hz * 0.997));
        // The cutoff falls from 1580 Hz at the attack towards 180 Hz. The saws are detuned ±0.3 %,
        // and the sub sine goes around the filter.
        const double cutoff = 180 + 1400 * std::exp(-t / 0.07);
        const double v = filter.next(raw, cutoff, 0.35) + 0.6 * std::sin(sub);
        sub += 2 * M_PI * hz / soundRate;
        addPanned(out, start + i, 0.5 * velocity * v * envelope(t, 0.003, seconds, 0.02), 0);
    }
}

void playPad(StereoLoop& out, size_t start, double seconds, int midi, double velocity, double pan) {
    // Three saws spread in pitch and across the stereo field, softened by a low-pass.
    const double hz = midiHz(midi);
    Saw oscillators[3];
    LowPass leftFilter, rightFilter;
    // The extra 1.2 s covers the 0.35 s release of the slow pad.
    const size_t length = size_t((seconds + 1.2) * soundRate);
    const double detune[3] = {0.994, 1.0, 1.006};
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i);
        const double a = oscillators[0].next(hz * detune[0]), b = oscillators[1].next(hz * detune[1]),
                     c = oscillators[2].next(hz * detune[2]);
        // A 0.3 Hz sweep moves the cutoff between 900 and 1900 Hz. The outer saws go one to each
        // side and the middle saw to both, and pan tilts the two sides by up to 30 %.
        const double cutoff = 1400 + 500 * std::sin(2 * M_PI * 0.3 * t);
        const double e = 0.16 * velocity * envelope(t, 0.25, seconds, 0.35);
        const double l = leftFilter.next(a + 0.6 * b, cutoff, 0.1), r = rightFilter.next(c + 0.6 * b, cutoff, 0.1);
        addWrapped(out.left, start + i, e * l * (1 - 0.3 * pan));
        addWrapped(out.right, start + i, e * r * (1 + 0.3 * pan));
    }
}

void playStab(StereoLoop& out, size_t start, double seconds, int midi, double velocity, double pan) {
    // A plucked chord tone: saw and square through a low-pass that snaps shut.
    const double hz = midiHz(midi);
    Saw saw;
    Square square;
    LowPass filter;
    const size_t length = size_t((seconds + 0.15) * soundRate);
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i);
        const double raw = saw.next(hz) + 0.5 * square.next(hz * 1.002);
        // The cutoff snaps from 4000 Hz down towards 500 Hz within a few tens of milliseconds. The
        // hold is half the note length, so a stab is shorter than its written length.
        const double v = filter.next(raw, 500 + 3500 * std::exp(-t / 0.06), 0.3);
        addPanned(out, start + i, 0.2 * velocity * v * envelope(t, 0.002, seconds * 0.5, 0.09), pan);
    }
}

void playLead(StereoLoop& out, size_t start, double seconds, int midi, double velocity, double brightness) {
    // Square and saw with a vibrato that comes in after the attack.
    const double hz = midiHz(midi);
    Square square;
    Saw saw;
    LowPass filter;
    const size_t length = size_t((seconds + 0.25) * soundRate);
    for (size_t i = 0; i < length; ++i) {
        const double t = secondsAt(i);
        // The vibrato is 0.6 % deep at 5.5 Hz. It stays off for 0.15 s and then ramps to full
        // depth over the next 0.2 s.
        const double vibrato = 1 + 0.006 * std::min(1.0, std::max(0.0, t - 0.15) / 0.2) * std::sin(2 * M_PI * 5.5 * t);
        const double raw = 0.6 * square.next(hz * vibrato) + 0.4 * saw.next(hz * vibrato * 1.004);
        // Brightness raises the settled cutoff. At 0.5 it settles at 2000 Hz and starts at 2.5
        // times that, 5000 Hz.
        const double cutoff = (900 + 2200 * brightness) * (1 + 1.5 * std::exp(-t / 0.08));
        const double v = filter.next(raw, cutoff, 0.25);
        addPanned(out, start + i, 0.22 * velocity * v * envelope(t, 0.008, seconds, 0.07), 0.1);
    }
}

void reverbLoop(StereoLoop& loop, double size, double damping) {
    // Four parallel damped combs and two all-passes per side; the right side's delays are a little
    // longer so that the two sides differ.
    const int combLengths[4] = {1116, 1188, 1277, 1356}, allPassLengths[2] = {556, 441};
    for (int side = 0; side < 2; ++side) {
        Signal& s = side == 0 ? loop.left : loop.right;
        const int spread = side * 23;
        std::vector<std::vector<double>> combs, allPasses;
        for (int length : combLengths)
            combs.emplace_back(size_t(length + spread), 0.0);
        for (int length : allPassLengths)
            allPasses.emplace_back(size_t(length + spread), 0.0);
        double filterState[4] = {};
        size_t combAt[4] = {}, allPassAt[2] = {};
        Signal wet(s.size());
        // The whole loop is run twice with the delay lines left full, and only the second pass is
        // kept. The reverb tail from the loop's end therefore already sounds at its start, and the
        // loop joins without a gap in the tail.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < s.size(); ++i) {
                const double in = s[i] * 0.015;
                double sum = 0;
                for (int c = 0; c < 4; ++c) {
                    std::vector<double>& line = combs[size_t(c)];
                    const double delayed = line[combAt[c]];
                    // A one-pole low-pass in each comb's feedback: a higher damping dulls each
                    // recirculation more, and size sets how long the tail lasts.
                    filterState[c] = delayed * (1 - damping) + filterState[c] * damping;
                    line[combAt[c]] = in + filterState[c] * size;
                    combAt[c] = (combAt[c] + 1) % line.size();
                    sum += delayed;
                }
                for (int a = 0; a < 2; ++a) {
                    std::vector<double>& line = allPasses[size_t(a)];
                    const double delayed = line[allPassAt[a]];
                    line[allPassAt[a]] = sum + delayed * 0.5;
                    sum = delayed - sum;
                    allPassAt[a] = (allPassAt[a] + 1) % line.size();
                }
                if (pass == 1)
                    wet[i] = sum;
            }
        // The side is replaced by the wet signal alone; the dry signal is not kept in it.
        s = wet;
    }
}

void delayLoop(StereoLoop& loop, double delaySeconds, double feedback) {
    // A ping-pong echo: each repeat crosses to the other side and loses some treble.
    const size_t delay = size_t(delaySeconds * soundRate);
    std::vector<double> toLeft(delay, 0.0), toRight(delay, 0.0);
    double dullLeft = 0, dullRight = 0;
    size_t at = 0;
    StereoLoop wet(loop.frames());
    // As in reverbLoop, the first pass only fills the delay lines, so the echoes from the loop's
    // end carry over into its start.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < loop.frames(); ++i) {
            const double echoLeft = toLeft[at], echoRight = toRight[at];
            dullLeft += 0.4 * (echoLeft - dullLeft);
            dullRight += 0.4 * (echoRight - dullRight);
            // The input, summed to mono, enters only the right-bound line. Each echo is dulled by
            // a one-pole low-pass and then sent to the opposite line, so the repeats alternate
            // right, left, right.
            toRight[at] = 0.5 * (loop.left[i] + loop.right[i]) + feedback * dullLeft;
            toLeft[at] = feedback * dullRight;
            at = (at + 1) % delay;
            if (pass == 1) {
                wet.left[i] = echoLeft;
                wet.right[i] = echoRight;
            }
        }
    loop = wet;
}
