// The synthesised effect sounds: the loop checks catch clicks and clipping, every effect passes
// them as the game will read it (16-bit), the coasting engine keeps the player's engine's firing
// rate, the engines differ and stay dark enough for high pitches, and crashes grow with weight.
#include "soundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const std::map<std::string, EffectSound>& effects() {
    static const std::map<std::string, EffectSound> byName = [] {
        std::map<std::string, EffectSound> m;
        for (EffectSound& e : synthesiseEffects())
            m.emplace(e.file, std::move(e));
        return m;
    }();
    return byName;
}

// The sound as the game gets it: rounded to 16-bit samples.
std::vector<float> as16Bit(const Signal& s) {
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    return toFloats(pcm.data(), pcm.size());
}

Signal sine(double cycles, size_t length, double amplitude, double phase = 0) {
    Signal s(length);
    for (size_t i = 0; i < length; ++i)
        s[i] = amplitude * std::sin(2 * M_PI * cycles * double(i) / double(length) + phase);
    return s;
}

// ---- The checks themselves -------------------------------------------------------------------

struct CheckCase {
    const char* name;
    Signal samples;
    bool loops;
    const char* fault;   // a word of the expected fault, or "" for none
};

class EffectCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EffectCheck, FindsTheFault) {
    const CheckCase& c = GetParam();
    const std::vector<std::string> faults = effectFaults(c.name, toFloats(c.samples), c.loops);
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
}

Signal cutSine() {
    // 10.25 cycles: the wave jumps from its crest back to zero at the seam.
    return sine(10.25, 4410, 0.5);
}

Signal stepAfterSilence() {
    Signal s = sine(10, 4410, 0.5);
    s.back() = -0.4;   // one sample far from its neighbour, right at the seam
    return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectCheck,
                         ::testing::Values(CheckCase{"wholeCycles", sine(20, 4410, 0.5), true, ""},
                                           CheckCase{"cutMidCycle", cutSine(), true, "clicks"},
                                           CheckCase{"jumpAtSeam", stepAfterSilence(), true, "clicks"},
                                           CheckCase{"startsOnACrest", sine(20, 4410, 0.5, M_PI / 2), true, "zero"},
                                           CheckCase{"clipped", sine(20, 4410, 1.0), false, "clipped"},
                                           CheckCase{"silent", sine(20, 4410, 0.01), false, "silent"},
                                           CheckCase{"oneShotNeedsNoSeam", cutSine(), false, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Every generated effect --------------------------------------------------------------------

class GeneratedEffect : public ::testing::TestWithParam<std::string> {};

TEST_P(GeneratedEffect, PassesTheChecksAtSixteenBits) {
    const EffectSound& e = effects().at(GetParam());
    const std::vector<std::string> faults = effectFaults(e.file, as16Bit(e.samples), e.loops);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedEffect,
                         ::testing::Values("en1.wav", "en2.wav", "en3.wav", "en4.wav", "cr0.wav", "cr1.wav", "cr2.wav",
                                           "cr3.wav", "st.wav", "point.wav", "en_pass.wav", "gear.wav", "nitro.wav",
                                           "wind.wav", "menu1.wav", "menu2.wav"),
                         [](const auto& testCase) {
                             std::string name = testCase.param.substr(0, testCase.param.size() - 4);
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

TEST(GeneratedEffects, AreTheSixteenInTheGamesOrderWithTheEnginesWindTyresAndNitroLooping) {
    const std::vector<EffectSound> all = synthesiseEffects();
    const char* order[] = {"en1.wav", "en2.wav", "en3.wav", "en4.wav", "cr0.wav", "cr1.wav", "cr2.wav", "cr3.wav",
                           "st.wav", "point.wav", "en_pass.wav", "gear.wav", "nitro.wav", "wind.wav", "menu1.wav", "menu2.wav"};
    ASSERT_EQ(all.size(), std::size(order));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].file, order[i]);
        const bool loopedByTheGame = i < 4 || i == 8 || i == 10 || i == 12 || i == 13;
        EXPECT_EQ(all[i].loops, loopedByTheGame) << all[i].file;
    }
}

// ---- Engines -------------------------------------------------------------------------------------

double firingPeriod(const Signal& s) {
    // Firing rates of the engines at pitch 1.0 lie between about 100 and 300 Hz.
    return dominantPeriod(toFloats(s), 0, s.size() - soundRate / 100, soundRate / 320, soundRate / 100);
}

TEST(EngineSounds, CoastingEngineFiresAtTheRateOfThePlayersEngine) {
    // The game cross-fades the two at the same pitch: a different rate would sound like two cars.
    const double underLoad = firingPeriod(effects().at("en1.wav").samples);
    const double coasting = firingPeriod(effects().at("en_pass.wav").samples);
    ASSERT_GT(underLoad, 0);
    EXPECT_NEAR(coasting, underLoad, underLoad * 0.015);
    // A four at 4250 rpm fires about 142 times a second.
    EXPECT_NEAR(soundRate / underLoad, 141.7, 3.0);
}

// Energy per octave band, in dB relative to the whole sound.
std::vector<double> octaveBands(const Signal& s) {
    std::vector<double> bands;
    double total = 0;
    for (double v : s)
        total += v * v;
    for (double centre = 62.5; centre <= 4000; centre *= 2) {
        Signal band = s;
        bandPassLoop(band, Signal(s.size(), centre), 1.4);
        double energy = 0;
        for (double v : band)
            energy += v * v;
        bands.push_back(10 * std::log10(std::max(energy, 1e-12) / total));
    }
    return bands;
}

TEST(EngineSounds, EachCarSoundsDifferent) {
    const char* engines[] = {"en1.wav", "en2.wav", "en3.wav", "en4.wav"};
    std::vector<std::vector<double>> bands;
    for (const char* e : engines)
        bands.push_back(octaveBands(effects().at(e).samples));
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b) {
            double largest = 0;
            for (size_t k = 0; k < bands[a].size(); ++k)
                largest = std::max(largest, std::abs(bands[a][k] - bands[b][k]));
            EXPECT_GT(largest, 3.0) << engines[a] << " and " << engines[b] << " have the same spectrum";
        }
}

TEST(EngineSounds, StayDarkEnoughForTheRedLine) {
    // The game raises the pitch up to 2.5 times: energy above 2 kHz would become a whistle at 5 kHz.
    for (const char* name : {"en1.wav", "en2.wav", "en3.wav", "en4.wav", "en_pass.wav"}) {
        Signal high = effects().at(name).samples;
        double total = 0, above = 0;
        for (double v : high)
            total += v * v;
        highPassLoop(high, 2000);
        highPassLoop(high, 2000);
        for (double v : high)
            above += v * v;
        EXPECT_LT(above / total, 0.05) << name;
    }
}

// ---- Crashes -------------------------------------------------------------------------------------

class CrashWeight : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CrashWeight, HeavierCrashIsLongerAndCarriesMoreSound) {
    const Signal& lighter = effects().at(GetParam().first).samples;
    const Signal& heavier = effects().at(GetParam().second).samples;
    auto energy = [](const Signal& s) {
        double e = 0;
        for (double v : s)
            e += v * v;
        return e;
    };
    EXPECT_GT(heavier.size(), lighter.size());
    EXPECT_GT(energy(heavier), 1.5 * energy(lighter));
    EXPECT_GT(peakLevel(toFloats(heavier)), peakLevel(toFloats(lighter)));
}

INSTANTIATE_TEST_SUITE_P(RisingWeight, CrashWeight,
                         ::testing::Values(std::make_pair("cr0.wav", "cr1.wav"), std::make_pair("cr1.wav", "cr2.wav"),
                                           std::make_pair("cr2.wav", "cr3.wav")),
                         [](const auto& testCase) { return std::string("cr") + testCase.param.first[2] + "To" + testCase.param.second[2]; });

}
