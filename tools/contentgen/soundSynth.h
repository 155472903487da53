// The generator's small sound kit: signals as arrays of doubles, filters and noise that treat a
// signal as a loop, and the measures its checks use (loop seam, peak, loudness, pitch). Shared by
// the effect sounds and the music.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Signal = std::vector<double>;

// Every generated sound and track runs at this rate.
constexpr int soundRate = 44100;

// ---- Making sounds ----------------------------------------------------------------------------

// Uniform white noise in -1..1 from a fixed seed.
Signal whiteNoise(size_t length, uint64_t seed);

// A smooth random curve of roughly -1..1 over a loop of `length` samples, made only of whole
// cycles (from `slowest` to `fastest` per loop), so that it meets itself at the seam.
Signal loopWobble(size_t length, int slowest, int fastest, uint64_t seed);

// One-pole filters at `hz`. They run twice round the signal so that the state at its end flows
// into its start: a looped signal stays seamless.
void lowPassLoop(Signal& s, double hz);
void highPassLoop(Signal& s, double hz);

// A resonant band-pass (state-variable filter) whose centre follows `centreHz` sample by sample;
// `q` sets its width. Run round the loop like the one-pole filters.
void bandPassLoop(Signal& s, const Signal& centreHz, double q);

// The running phase (radians) of an oscillator whose frequency follows `hz` sample by sample,
// bent by the smallest amount that makes it end on a whole number of cycles: the oscillator then
// meets itself at the seam of the loop.
Signal loopPhase(const Signal& hz);

// Soft saturation: tanh(drive × x) / tanh(drive), so ±1 stays ±1.
void saturate(Signal& s, double drive);

// Scales the loudest sample to `peak` (of full scale).
void normalise(Signal& s, double peak);

// Turns a loop round so that it starts where the wave rises through zero.
void startAtZeroCrossing(Signal& s);

// Short linear fades at both ends of a one-shot, in seconds.
void fadeEnds(Signal& s, double inSeconds, double outSeconds);

// Adds `value` at index `at` of a loop, wrapping past its end.
inline void addWrapped(Signal& s, size_t at, double value) { s[at % s.size()] += value; }

// ---- Measuring sounds -------------------------------------------------------------------------

// The step between neighbouring samples of one channel of an interleaved loop: across the seam
// (last sample to first) and the largest one inside. A loop clicks when the seam step is larger.
struct LoopSeam {
    double seamStep = 0;
    double largestInnerStep = 0;
    bool clean() const { return seamStep <= largestInnerStep; }
};
LoopSeam measureLoopSeam(const std::vector<float>& interleaved, int channels, int channel);

// Largest magnitude of any sample.
double peakLevel(const std::vector<float>& samples);

// Root mean square of all samples, in dB of full scale.
double rmsDecibels(const std::vector<float>& samples);

// The period, in samples, in `minLag`..`maxLag` at which the signal best matches itself
// (normalised autocorrelation over the first `window` samples from `from`).
double dominantPeriod(const std::vector<float>& mono, size_t from, size_t window, int minLag, int maxLag);

// 16-bit samples to floats in -1..1.
std::vector<float> toFloats(const int16_t* samples, size_t count);
std::vector<float> toFloats(const Signal& s);

// ---- The effect sounds --------------------------------------------------------------------------

struct EffectSound {
    std::string file;   // name in base/sound/
    bool loops;         // the game loads it looping
    Signal samples;     // mono at soundRate, within -1..1
};

// The sixteen effects in the game's load order.
std::vector<EffectSound> synthesiseEffects();

// Faults of one effect (a loop that clicks at its seam or does not start at a zero crossing, a
// clipped or silent sound), one line each; empty when it is sound.
std::vector<std::string> effectFaults(const std::string& name, const std::vector<float>& samples, bool loops);
