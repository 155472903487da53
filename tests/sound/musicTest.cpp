// The composed music: five tracks of their own tempo and key, at least a minute long, every
// pitched note in the track's scale and in a register that suits its part; a played score loops
// without a jump at the given loudness; and the track checks catch what would spoil a track.
#include "music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

TEST(MusicStyles, AreTheFiveTracksEachWithItsOwnTempoAndKey) {
    const std::vector<TrackStyle> styles = musicStyles();
    ASSERT_EQ(styles.size(), 5u);
    const char* files[] = {"menu.ogg", "1.ogg", "2.ogg", "3.ogg", "4.ogg"};
    std::set<double> tempos;
    std::set<int> keys;
    for (size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(styles[i].file, files[i]);
        tempos.insert(styles[i].bpm);
        keys.insert(styles[i].tonic % 12);
    }
    EXPECT_EQ(tempos.size(), styles.size());
    EXPECT_EQ(keys.size(), styles.size());
}

class ComposedTrack : public ::testing::TestWithParam<TrackStyle> {
protected:
    Score score = compose(GetParam());

    bool inScale(int midi) const {
        const TrackStyle& style = GetParam();
        const int relative = ((midi - style.tonic) % 12 + 12) % 12;
        return std::find(style.scale.begin(), style.scale.end(), relative) != style.scale.end();
    }
};

TEST_P(ComposedTrack, LastsAtLeastAMinuteInWholeSections) {
    EXPECT_GE(score.seconds(), 60.0);
    EXPECT_EQ(score.bars % 4, 0);
    EXPECT_EQ(score.bpm, GetParam().bpm);
}

TEST_P(ComposedTrack, HasDrumsBassChordsAndLeadWithinTheLoop) {
    for (Part part : {Kick, Snare, ClosedHat, Bass, Chords, Lead}) {
        ASSERT_FALSE(score.parts[part].empty()) << "part " << part;
        for (const MusicNote& note : score.parts[part]) {
            EXPECT_GE(note.beat, 0.0);
            EXPECT_LT(note.beat, score.bars * 4.0) << "part " << part;
            EXPECT_GT(note.length, 0.0);
            EXPECT_GT(note.velocity, 0.0);
            EXPECT_LE(note.velocity, 1.0);
        }
    }
}

TEST_P(ComposedTrack, PlaysOnlyNotesOfItsScaleInTheRegisterOfEachPart) {
    struct Register {
        Part part;
        int low, high;
    };
    // Bass roots from about 55 to 110 Hz (octave leaps up to 220 Hz), chords around middle C,
    // the lead above them but below a shriek.
    for (const Register& r : {Register{Bass, 33, 57}, Register{Chords, 50, 78}, Register{Lead, 58, 90}})
        for (const MusicNote& note : score.parts[r.part]) {
            EXPECT_TRUE(inScale(note.midi)) << "part " << r.part << " note " << note.midi << " at beat " << note.beat;
            EXPECT_GE(note.midi, r.low) << "part " << r.part;
            EXPECT_LE(note.midi, r.high) << "part " << r.part;
        }
}

TEST_P(ComposedTrack, LeadPhrasesEndOnTheirChordsRoot) {
    // The last lead note of every four-bar phrase rests on the root of the bar's chord.
    const TrackStyle& style = GetParam();
    const double phraseBeats = 16;
    std::map<int, MusicNote> lastOfPhrase;
    for (const MusicNote& note : score.parts[Lead])
        lastOfPhrase[int(note.beat / phraseBeats)] = note;
    ASSERT_FALSE(lastOfPhrase.empty());
    const int root = style.scale[size_t(style.progression[3])];
    for (const auto& [phrase, note] : lastOfPhrase)
        EXPECT_EQ(((note.midi - style.tonic) % 12 + 12) % 12, root) << "phrase " << phrase;
}

TEST_P(ComposedTrack, IsTheSameOnEveryRun) {
    const Score again = compose(GetParam());
    for (int part = 0; part < partCount; ++part) {
        ASSERT_EQ(again.parts[size_t(part)].size(), score.parts[size_t(part)].size());
        for (size_t i = 0; i < score.parts[size_t(part)].size(); ++i)
            EXPECT_EQ(again.parts[size_t(part)][i].midi, score.parts[size_t(part)][i].midi);
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, ComposedTrack, ::testing::ValuesIn(musicStyles()), [](const auto& testCase) {
    const std::string& file = testCase.param.file;
    return file == "menu.ogg" ? std::string("menu") : "race" + file.substr(0, 1);
});

// ---- Playing ---------------------------------------------------------------------------------

// Two bars with notes that ring on past the end of the loop: a pad, a lead and a cymbal on the
// last beat, and a kick on the first.
Score ringingOverTheSeam() {
    Score score;
    score.bpm = 120;
    score.bars = 2;
    score.parts[Kick].push_back({0, 0.25, 0, 1.0});
    score.parts[Snare].push_back({7.5, 0.25, 0, 1.0});
    score.parts[Cymbal].push_back({7, 4, 0, 1.0});
    score.parts[Bass].push_back({6, 2, 40, 1.0});
    for (int tone : {57, 60, 64})
        score.parts[Chords].push_back({4, 4, tone, 1.0});
    score.parts[Lead].push_back({7, 1, 76, 1.0});
    return score;
}

TEST(PlayedScore, LoopsWithoutAJumpAtTheSharedLoudness) {
    const std::vector<float> stereo = renderScore(ringingOverTheSeam(), 1);
    ASSERT_EQ(stereo.size(), size_t(2 * 4 * soundRate));   // two bars at 120 bpm: four seconds
    for (int channel = 0; channel < 2; ++channel) {
        const LoopSeam seam = measureLoopSeam(stereo, 2, channel);
        EXPECT_TRUE(seam.clean()) << "channel " << channel << ": " << seam.seamStep << " > " << seam.largestInnerStep;
        // The tails really do carry over: the loop does not start from silence.
        EXPECT_GT(std::abs(stereo[size_t(channel)]) + std::abs(stereo[size_t(2 + channel)]), 1e-4);
    }
    EXPECT_NEAR(rmsDecibels(stereo), musicLoudness, 0.5);
    EXPECT_LT(peakLevel(stereo), 0.9);
}

// ---- The track checks --------------------------------------------------------------------------

struct TrackCase {
    const char* name;
    int channels, rate;
    double seconds, amplitude;
    bool jumpAtSeam;
    const char* fault;   // a word of the expected fault, or "" for none
};

std::vector<float> trackSamples(const TrackCase& c) {
    // A tone of whole cycles over the length loops cleanly; a quarter cycle more ends it on its
    // crest, from where it jumps back to zero at the seam.
    const size_t frames = size_t(c.seconds * c.rate);
    const double cycles = 110.0 * c.seconds + (c.jumpAtSeam ? 0.25 : 0.0);
    std::vector<float> s(frames * size_t(c.channels));
    for (size_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < c.channels; ++ch)
            s[i * size_t(c.channels) + size_t(ch)] =
                float(c.amplitude * std::sin(2 * M_PI * cycles * double(i) / double(frames)));
    return s;
}

class TrackCheck : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackCheck, FindsTheFault) {
    const TrackCase& c = GetParam();
    const std::vector<std::string> faults = musicFaults(c.name, trackSamples(c), c.channels, c.rate);
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackCheck,
                         ::testing::Values(TrackCase{"sound", 2, 44100, 61, 0.5, false, ""},
                                           TrackCase{"mono", 1, 44100, 61, 0.5, false, "stereo"},
                                           TrackCase{"wrongRate", 2, 22050, 61, 0.5, false, "stereo"},
                                           TrackCase{"short", 2, 44100, 59, 0.5, false, "long"},
                                           TrackCase{"clipping", 2, 44100, 61, 1.0, false, "clips"},
                                           TrackCase{"jumpAtTheLoop", 2, 44100, 61, 0.5, true, "jumps"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}
