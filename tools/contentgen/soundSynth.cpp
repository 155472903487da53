// The generator's sound kit: noise, looped filters, levels and the measures of its checks.
#include "soundSynth.h"

#include "contentgen.h"

#include <algorithm>
#include <cmath>

// Each sample is one draw of rng.range(-1, 1), in order, so the output is set entirely by the seed
// and the length.
Signal whiteNoise(size_t length, uint64_t seed) {
    Rng rng(seed);
    Signal s(length);
    for (double& v : s)
        v = rng.range(-1.0, 1.0);
    return s;
}

// Sums sines at every whole number of cycles per loop from slowest to fastest, each at amplitude
// 1/k, so the wobble joins itself at the loop point. For example, 1..6 gives total 2.45 and scale
// 0.65. If slowest exceeds fastest, nothing is added and the result stays all zeros.
Signal loopWobble(size_t length, int slowest, int fastest, uint64_t seed) {
    Rng rng(seed);
    Signal s(length, 0.0);
    double total = 0;
    for (int k = slowest; k <= fastest; ++k) {
        const double amplitude = 1.0 / k, phase = rng.range(0, 2 * M_PI);
        total += amplitude;
        for (size_t i = 0; i < length; ++i)
            s[i] += amplitude * std::sin(2 * M_PI * k * double(i) / double(length) + phase);
    }
    // The sum of random phases rarely reaches the sum of amplitudes: scale it so that it about
    // fills -1..1.
    const double scale = 1.6 / std::max(total, 1e-9);
    for (double& v : s)
        v = std::clamp(v * scale, -1.0, 1.0);
    return s;
}

// A one-pole low-pass run over the signal twice. The first pass only warms the state, so the
// second pass starts with the filter as it would be coming round from the loop's end. Only the
// second pass writes, which treats the loop as a circle.
void lowPassLoop(Signal& s, double hz) {
    const double k = 1.0 - std::exp(-2 * M_PI * hz / soundRate);
    double state = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (double& v : s) {
            state += k * (v - state);
            if (pass == 1)
                v = state;
        }
}

// The input minus its looped low-pass, so it keeps the same round-the-loop treatment.
void highPassLoop(Signal& s, double hz) {
    Signal low = s;
    lowPassLoop(low, hz);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] -= low[i];
}

// centreHz is read at every index, so it must be at least as long as s. As in lowPassLoop, the
// first pass only primes ic1 and ic2; out is rewritten on the second.
void bandPassLoop(Signal& s, const Signal& centreHz, double q) {
    // A trapezoidal state-variable filter: stable for any centre below half the rate.
    double ic1 = 0, ic2 = 0;
    const double k = 1.0 / q;
    Signal out(s.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < s.size(); ++i) {
            // Capping the centre at 0.45 of the rate keeps the tangent finite.
            const double g = std::tan(M_PI * std::min(centreHz[i], soundRate * 0.45) / soundRate);
            const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
            const double v3 = s[i] - ic2;
            const double v1 = a1 * ic1 + a2 * v3;
            const double v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            out[i] = v1;
        }
    s = out;
}

// Accumulates phase sample by sample, then spreads the distance to the nearest whole cycle
// linearly over the loop. If p ends at 100.3 cycles, sample i is lowered by 0.3·2π·i/N, so the
// phase the next loop would reach is exactly 100 cycles.
Signal loopPhase(const Signal& hz) {
    Signal phase(hz.size());
    double p = 0;
    for (size_t i = 0; i < hz.size(); ++i) {
        phase[i] = p;
        p += 2 * M_PI * hz[i] / soundRate;
    }
    const double error = p - 2 * M_PI * std::round(p / (2 * M_PI));
    for (size_t i = 0; i < hz.size(); ++i)
        phase[i] -= error * double(i) / double(hz.size());
    return phase;
}

// Dividing by tanh(drive) keeps ±1 at ±1 while lifting quieter parts. With drive 2, an input of
// 0.5 comes out near 0.79.
void saturate(Signal& s, double drive) {
    const double norm = std::tanh(drive);
    for (double& v : s)
        v = std::tanh(drive * v) / norm;
}

void normalise(Signal& s, double peak) {
    // The floor avoids dividing by zero; a silent or empty signal stays silent.
    double loudest = 1e-12;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    for (double& v : s)
        v *= peak / loudest;
}

// If there is no rising crossing, best stays 0 and the rotation leaves s unchanged. Otherwise s[0]
// ends up at or above zero and the last sample below it, which effectFaults checks.
void startAtZeroCrossing(Signal& s) {
    // Of all rising zero crossings, the gentlest: the seam step is then as small as any step of
    // the loop can be.
    size_t best = 0;
    double bestStep = 1e9;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0 && s[i] - s[i - 1] < bestStep) {
            best = i;
            bestStep = s[i] - s[i - 1];
        }
    std::rotate(s.begin(), s.begin() + long(best), s.end());
}

// Linear ramps that take the first and last samples to exactly zero; each length is capped at the
// signal's size.
void fadeEnds(Signal& s, double inSeconds, double outSeconds) {
    const size_t in = std::min(s.size(), size_t(inSeconds * soundRate));
    const size_t out = std::min(s.size(), size_t(outSeconds * soundRate));
    for (size_t i = 0; i < in; ++i)
        s[i] *= double(i) / double(in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= double(i) / double(out);
}

// Fewer than two frames return the default LoopSeam. Otherwise the step from the last frame back
// to the first is compared with the largest step inside.
LoopSeam measureLoopSeam(const std::vector<float>& interleaved, int channels, int channel) {
    LoopSeam seam;
    const size_t frames = interleaved.size() / size_t(channels);
    if (frames < 2)
        return seam;
    auto at = [&](size_t frame) { return double(interleaved[frame * size_t(channels) + size_t(channel)]); };
    for (size_t i = 1; i < frames; ++i)
        seam.largestInnerStep = std::max(seam.largestInnerStep, std::abs(at(i) - at(i - 1)));
    seam.seamStep = std::abs(at(0) - at(frames - 1));
    return seam;
}

double peakLevel(const std::vector<float>& samples) {
    double peak = 0;
    for (float v : samples)
        peak = std::max(peak, double(std::abs(v)));
    return peak;
}

double rmsDecibels(const std::vector<float>& samples) {
    double sum = 0;
    for (float v : samples)
        sum += double(v) * double(v);
    const double rms = std::sqrt(sum / double(std::max<size_t>(samples.size(), 1)));
    return 20 * std::log10(std::max(rms, 1e-12));
}

// Normalised autocorrelation over lags minLag..maxLag. It returns 0 when the window plus maxLag
// runs past the data or the lag range is invalid.
double dominantPeriod(const std::vector<float>& mono, size_t from, size_t window, int minLag, int maxLag) {
    if (from + window + size_t(maxLag) > mono.size() || minLag < 1 || maxLag < minLag)
        return 0;
    std::vector<double> score(size_t(maxLag) + 1, 0.0);
    double best = -1;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double cross = 0, a = 0, b = 0;
        for (size_t i = from; i < from + window; ++i) {
            cross += double(mono[i]) * mono[i + size_t(lag)];
            a += double(mono[i]) * mono[i];
            b += double(mono[i + size_t(lag)]) * mono[i + size_t(lag)];
        }
        score[size_t(lag)] = cross / std::sqrt(std::max(a * b, 1e-30));
        best = std::max(best, score[size_t(lag)]);
    }
    // A multiple of the period matches about as well as the period itself: take the shortest lag
    // that comes close to the best match, at the top of its own peak.
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (score[size_t(lag)] >= 0.9 * best) {
            while (lag < maxLag && score[size_t(lag) + 1] > score[size_t(lag)])
                ++lag;
            // Parabolic refinement between the neighbouring lags.
            if (lag > minLag && lag < maxLag) {
                // The vertex offset is 0.5(l−r)/(l−2c+r). With l 0.8, c 0.9 and r 0.85, it lands
                // about 0.17 past lag.
                const double l = score[size_t(lag) - 1], c = score[size_t(lag)], r = score[size_t(lag) + 1];
                const double d = l - 2 * c + r;
                if (d < 0)
                    return lag + 0.5 * (l - r) / d;
            }
            return lag;
        }
    return 0;
}

// Dividing by 32768 while toPcm16 multiplies by 32767 means a full-scale 1.0 reads back as
// 32767/32768. This is exactly the level the clipping test catches.
std::vector<float> toFloats(const int16_t* samples, size_t count) {
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = float(samples[i]) / 32768.0f;
    return out;
}

std::vector<float> toFloats(const Signal& s) { return std::vector<float>(s.begin(), s.end()); }

std::vector<std::string> effectFaults(const std::string& name, const std::vector<float>& samples, bool loops) {
    std::vector<std::string> faults;
    // Too short a sound is reported alone, with no other checks.
    if (samples.size() < 64) {
        faults.push_back(name + ": no sound in it");
        return faults;
    }
    const double peak = peakLevel(samples);
    if (peak >= 32767.0 / 32768.0)
        faults.push_back(name + ": clipped (a sample reaches full scale)");
    if (peak < 0.05)
        faults.push_back(name + ": nearly silent");
    // Loops must meet at the seam and begin where the wave rises through zero, as
    // startAtZeroCrossing leaves them.
    if (loops) {
        const LoopSeam seam = measureLoopSeam(samples, 1, 0);
        if (!seam.clean())
            faults.push_back(name + ": clicks at its loop point (step " + std::to_string(seam.seamStep) +
                             " across the seam, at most " + std::to_string(seam.largestInnerStep) + " inside)");
        if (!(samples.back() < 0 && samples.front() >= 0))
            faults.push_back(name + ": the loop does not start where the wave rises through zero");
    }
    return faults;
}
