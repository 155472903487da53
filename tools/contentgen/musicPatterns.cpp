// Composing a track: the arrangement of four-bar sections, the drum and bass patterns of each
// feel, chords voiced around the tonic, and a lead melody of two phrases that walks the scale,
// lands on chord tones on the strong beats and repeats its first bar as a sequence.
#include "music.h"

#include "contentgen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int stepsPerBar = 16;    // sixteenth notes
constexpr int barsPerSection = 4;

// What plays in one four-bar section.
struct Section {
    bool kick, snare;
    int hats;          // 0 none, 1 eighths, 2 sixteenths
    bool openHats, bass, chords;
    bool padOnly;      // sustained chords even in a track of stabs
    int lead;          // 0 none, 1 first phrase, 2 second phrase
    bool fill;         // a snare fill in the last bar
    bool roll;         // a snare roll over the last bar, into a drop
    bool cymbal;       // a cymbal on the first beat
};

const Section intro{true, false, 1, false, true, true, true, 0, false, false, false};
const Section groove{true, true, 1, false, true, true, false, 0, true, false, true};
const Section melody{true, true, 2, false, true, true, false, 1, false, false, true};
const Section answer{true, true, 2, false, true, true, false, 2, true, false, false};
const Section breakdown{false, false, 1, false, false, true, true, 2, false, false, true};
const Section build{true, false, 2, false, true, true, false, 1, false, true, false};
const Section full{true, true, 2, true, true, true, false, 1, false, false, true};
const Section fullAnswer{true, true, 2, true, true, true, false, 2, true, false, false};
const Section outro{true, true, 1, false, true, true, false, 0, true, false, true};

// The sections of a track. The outro ends with a fill and leads back into the intro when the
// track loops.
std::vector<Section> arrangement(int sections) {
    std::vector<Section> list = {intro, groove, melody, answer, breakdown, build, full, fullAnswer};
    if (sections < 9)
        list.erase(list.begin() + 7);   // no second full section
    if (sections < 8)
        list.erase(list.begin() + 1);   // straight from the intro into the melody
    while (int(list.size()) < sections - 1)
        list.push_back(list.size() % 2 ? full : fullAnswer);
    list.push_back(outro);
    return list;
}

// Drum patterns, one character per sixteenth: '.' silent, '1'..'9' velocity.
struct DrumPattern {
    const char* kick;
    const char* snare;
    const char* hats;
    const char* busyHats;
    const char* openHats;
};

DrumPattern drumPattern(DrumFeel feel) {
    switch (feel) {
    case DrumFeel::FourOnFloor:
        return {"9...9...9...9...", "....9.......9...", "..7...7...7...7.", "3373337333733373", "..6...6...6...6."};
    case DrumFeel::Breakbeat:
        return {"9.....8...9.....", "....9..3....9..4", "6.4.6.4.6.4.6.4.", "6364636463646364", "..............5."};
    case DrumFeel::HalfTime:
        return {"9.........8.....", "........9.......", "5.3.5.3.5.3.5.3.", "5343534353435343", "......5.......5."};
    case DrumFeel::Synthwave:
    default:
        return {"9.......9.......", "....9.......9...", "5.3.5.3.5.3.5.3.", "5353535353535353", "..............6."};
    }
}

const char* fillSnare = "....9...9.5.6789";
const char* rollSnare = "4.5.5.6.67778899";

// Adds the notes of a pattern string for one bar.
void addPattern(std::vector<MusicNote>& part, const char* pattern, int bar, double scale = 1.0) {
    for (int step = 0; step < stepsPerBar && pattern[step]; ++step)
        if (pattern[step] >= '1' && pattern[step] <= '9')
            part.push_back({bar * 4 + step * 0.25, 0.25, 0, scale * (pattern[step] - '0') / 9.0});
}

// Bass notes of one bar: sixteenth step, length in sixteenths, interval above the chord's root.
struct BassStep {
    int step, length, interval;
};

std::vector<BassStep> bassPattern(BassFeel feel) {
    switch (feel) {
    case BassFeel::Offbeat:
        return {{2, 2, 0}, {6, 2, 0}, {10, 2, 12}, {14, 2, 0}};
    case BassFeel::Rolling: {
        std::vector<BassStep> steps;
        for (int s = 0; s < stepsPerBar; ++s)
            steps.push_back({s, 1, s % 4 == 2 ? 12 : 0});
        return steps;
    }
    case BassFeel::Syncopated:
        return {{0, 3, 0}, {3, 3, 0}, {6, 2, 12}, {10, 2, 0}, {12, 2, 7}, {14, 2, 0}};
    case BassFeel::Pulse:
    default:
        return {{0, 2, 0}, {2, 2, 0}, {4, 2, 12}, {6, 2, 0}, {8, 2, 0}, {10, 2, 0}, {12, 2, 12}, {14, 2, 7}};
    }
}

const char* stabPattern(DrumFeel feel) {
    switch (feel) {
    case DrumFeel::FourOnFloor:
        return "..9...9...9...9.";
    case DrumFeel::Breakbeat:
        return "9..7..9...7.9...";
    case DrumFeel::HalfTime:
        return "9.....7...9..7..";
    case DrumFeel::Synthwave:
    default:
        return "9...7...9...7...";
    }
}

// The pitch of scale degree `degree` (any integer; 7 is the tonic an octave up) from `base`.
int degreePitch(const TrackStyle& style, int base, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return base + 12 * octave + style.scale[size_t(degree - 7 * octave)];
}

// The triad (and seventh) on a scale degree, each tone in the octave from a fifth below the
// tonic to a fourth above it: close chords that move little from one to the next.
std::vector<int> chordTones(const TrackStyle& style, int degree, bool seventh) {
    std::vector<int> tones;
    for (int k = 0; k < (seventh ? 4 : 3); ++k) {
        int pitch = degreePitch(style, style.tonic, degree + 2 * k);
        while (pitch > style.tonic + 5)
            pitch -= 12;
        while (pitch < style.tonic - 7)
            pitch += 12;
        tones.push_back(pitch);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

// The chord's root in the bass: at most A2 (110 Hz), so that its octave leaps stay low too.
int bassRoot(const TrackStyle& style, int degree) {
    int pitch = style.tonic - 24 + style.scale[size_t(degree)];
    while (pitch > 45)
        pitch -= 12;
    return pitch;
}

// ---- The lead --------------------------------------------------------------------------------

struct LeadNote {
    int step, length;   // sixteenths from the phrase's start
    int degree;         // scale degree from the tonic
    double velocity;
};

struct Cell {
    std::vector<std::pair<int, int>> notes;   // step and length in sixteenths within one bar
};

const Cell cells[] = {
    {{{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}}},
    {{{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}}},
    {{{0, 6}, {6, 2}, {8, 6}, {14, 2}}},
    {{{0, 4}, {4, 2}, {6, 2}, {8, 8}}},
    {{{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 2}, {14, 2}}},
    {{{0, 3}, {3, 3}, {6, 4}, {10, 3}, {13, 3}}},
};
const Cell endings[] = {
    {{{0, 4}, {4, 4}, {8, 8}}},
    {{{0, 2}, {2, 2}, {4, 12}}},
    {{{0, 6}, {6, 10}}},
};

// The chord tone of `chordDegree` nearest to `degree`.
int nearestChordTone(int degree, int chordDegree) {
    int best = degree, bestDistance = 99;
    for (int d = degree - 3; d <= degree + 3; ++d) {
        const int relative = ((d - chordDegree) % 7 + 7) % 7;
        if ((relative == 0 || relative == 2 || relative == 4) && std::abs(d - degree) < bestDistance) {
            best = d;
            bestDistance = std::abs(d - degree);
        }
    }
    return best;
}

// A four-bar phrase over the four chords. `low`..`high` is its range in scale degrees.
std::vector<LeadNote> phrase(const TrackStyle& style, Rng& rng, int low, int high) {
    const Cell& first = cells[rng.below(int(std::size(cells)))];
    const Cell& second = cells[rng.below(int(std::size(cells)))];
    const Cell& ending = endings[rng.below(int(std::size(endings)))];
    const Cell* bars[4] = {&first, &second, &first, &ending};
    std::vector<LeadNote> notes;
    int degree = nearestChordTone((low + high) / 2, style.progression[0]);
    std::vector<int> firstBar;
    for (int bar = 0; bar < 4; ++bar) {
        const int chord = style.progression[size_t(bar)];
        size_t index = 0;
        for (const auto& [step, length] : bars[bar]->notes) {
            if (bar == 2 && index < firstBar.size()) {
                // The third bar repeats the first, moved with the chord: a sequence.
                degree = firstBar[index] + (chord - style.progression[0]);
                while (degree > high)
                    degree -= 7;
                while (degree < low)
                    degree += 7;
            } else {
                static const int moves[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3};
                degree += moves[rng.below(int(std::size(moves)))];
                if (degree > high)
                    degree -= 2 * (degree - high);
                if (degree < low)
                    degree += 2 * (low - degree);
                if (step % 8 == 0)
                    degree = nearestChordTone(degree, chord);
            }
            if (bar == 3 && step + length >= stepsPerBar) {
                // End on the chord's root.
                degree = nearestChordTone(degree, chord);
                while (((degree - chord) % 7 + 7) % 7 != 0)
                    --degree;
            }
            // Snapping to a chord tone may step out of the range: an octave back keeps the tone.
            if (degree > high + 1)
                degree -= 7;
            if (degree < low - 1)
                degree += 7;
            if (bar == 0)
                firstBar.push_back(degree);
            const double velocity = (step % 4 == 0 ? 0.9 : 0.72) + rng.range(0.0, 0.08);
            notes.push_back({bar * stepsPerBar + step, length, degree, velocity});
            ++index;
        }
    }
    return notes;
}

}

int barsFor(double bpm) {
    const double barSeconds = 4 * 60.0 / bpm;
    const int bars = int(std::ceil(61.0 / barSeconds));
    return (bars + barsPerSection - 1) / barsPerSection * barsPerSection;
}

Score compose(const TrackStyle& style) {
    Score score;
    score.bpm = style.bpm;
    score.bars = barsFor(style.bpm);
    score.leadBrightness = style.leadBrightness;
    Rng rng(style.seed);
    const DrumPattern drums = drumPattern(style.drums);
    const std::vector<BassStep> bass = bassPattern(style.bass);
    const std::vector<LeadNote> phrases[2] = {phrase(style, rng, 2, 10), phrase(style, rng, 4, 12)};
    const std::vector<Section> sections = arrangement(score.bars / barsPerSection);

    for (size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        for (int b = 0; b < barsPerSection; ++b) {
            const int bar = int(s) * barsPerSection + b;
            const bool lastBar = b == barsPerSection - 1;
            const int chord = style.progression[size_t(b)];
            if (section.kick)
                addPattern(score.parts[Kick], drums.kick, bar);
            if (section.roll && lastBar)
                addPattern(score.parts[Snare], rollSnare, bar);
            else if (section.snare)
                addPattern(score.parts[Snare], section.fill && lastBar ? fillSnare : drums.snare, bar);
            if (section.hats > 0)
                addPattern(score.parts[ClosedHat], section.hats == 2 ? drums.busyHats : drums.hats, bar,
                           section.kick ? 1.0 : 0.6);
            if (section.openHats)
                addPattern(score.parts[OpenHat], drums.openHats, bar);
            if (section.cymbal && b == 0)
                score.parts[Cymbal].push_back({bar * 4.0, 4.0, 0, 0.9});
            if (section.bass)
                for (const BassStep& step : bass)
                    score.parts[Bass].push_back({bar * 4 + step.step * 0.25, step.length * 0.25 * 0.8,
                                                 bassRoot(style, chord) + step.interval, step.step % 4 == 0 ? 1.0 : 0.85});
            if (section.chords) {
                const std::vector<int> tones = chordTones(style, chord, section.padOnly || style.chords == ChordFeel::Pad);
                if (section.padOnly || style.chords == ChordFeel::Pad) {
                    for (int tone : tones)
                        score.parts[Chords].push_back({bar * 4.0, 4.0, tone, section.kick ? 0.8 : 1.0});
                } else {
                    const char* pattern = stabPattern(style.drums);
                    for (int step = 0; step < stepsPerBar; ++step)
                        if (pattern[step] != '.')
                            for (int tone : tones)
                                score.parts[Chords].push_back({bar * 4 + step * 0.25, 0.5, tone, (pattern[step] - '0') / 9.0});
                }
            }
        }
        if (section.lead > 0)
            for (const LeadNote& note : phrases[section.lead - 1])
                score.parts[Lead].push_back({int(s) * barsPerSection * 4 + note.step * 0.25, note.length * 0.25 * 0.9,
                                             degreePitch(style, style.tonic, note.degree), note.velocity});
    }
    return score;
}
