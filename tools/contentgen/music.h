// The generator's music: five tracks composed from a style each (tempo, key, progression, feel),
// written out as a score of notes per part, and played by synthesised voices into a stereo loop.
//
// Composing (musicPatterns.cpp) and playing (musicVoices.cpp, musicTracks.cpp) are kept apart so
// that tests can look at the notes as well as at the sound.
#pragma once

#include "soundSynth.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- Styles -----------------------------------------------------------------------------------

enum class DrumFeel { Synthwave, FourOnFloor, Breakbeat, HalfTime };
enum class BassFeel { Pulse, Offbeat, Rolling, Syncopated };
enum class ChordFeel { Pad, Stabs };

struct TrackStyle {
    std::string file;                 // name in base/music/
    double bpm;                       // quarter notes a minute
    int tonic;                        // MIDI note of the key's tonic, from the A below middle C to the B above (57..71)
    std::array<int, 7> scale;         // semitones of the seven scale degrees above the tonic
    std::array<int, 4> progression;   // scale degree (0..6) of the chord of each bar, repeating
    DrumFeel drums;
    BassFeel bass;
    ChordFeel chords;
    double leadBrightness;            // 0 soft .. 1 bright lead
    uint64_t seed;
};

// The five tracks: "menu.ogg", then "1.ogg" to "4.ogg".
std::vector<TrackStyle> musicStyles();

// Scale degrees, in semitones above the tonic.
constexpr std::array<int, 7> minorScale = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> dorianScale = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> phrygianScale = {0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> majorScale = {0, 2, 4, 5, 7, 9, 11};

// ---- Scores -----------------------------------------------------------------------------------

enum Part { Kick, Snare, ClosedHat, OpenHat, Cymbal, Bass, Chords, Lead, partCount };

struct MusicNote {
    double beat;        // start, in quarter notes from the start of the track
    double length;      // in quarter notes
    int midi;           // pitch (drums: unused)
    double velocity;    // 0..1
};

struct Score {
    double bpm = 120;
    int bars = 0;                                  // 4/4 bars; the track loops after the last
    double leadBrightness = 0.5;                   // 0 soft .. 1 bright
    std::array<std::vector<MusicNote>, partCount> parts;
    double seconds() const { return bars * 4 * 60.0 / bpm; }
};

// Bars of a track: whole sections of four bars, at least 61 seconds in all.
int barsFor(double bpm);

// Composes a whole track: an arrangement of four-bar sections (intro, groove, melody, break,
// build, full), drums, bass line, chords and a lead melody in the style's key.
Score compose(const TrackStyle& style);

// ---- Playing ----------------------------------------------------------------------------------

// A stereo loop being mixed: notes that ring past the end wrap round to the start.
struct StereoLoop {
    Signal left, right;
    explicit StereoLoop(size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
    size_t frames() const { return left.size(); }
};

// The voices: each adds one note to `out` at frame `start` (wrapping), `seconds` long (its
// release rings on after that), panned by `pan` (-1 left .. 1 right).
double midiHz(int midi);
void playKick(StereoLoop& out, size_t start, double velocity);
void playSnare(StereoLoop& out, size_t start, double velocity, uint64_t seed);
void playHat(StereoLoop& out, size_t start, double velocity, double decaySeconds, uint64_t seed);
void playCymbal(StereoLoop& out, size_t start, double velocity, uint64_t seed);
void playBass(StereoLoop& out, size_t start, double seconds, int midi, double velocity);
void playPad(StereoLoop& out, size_t start, double seconds, int midi, double velocity, double pan);
void playStab(StereoLoop& out, size_t start, double seconds, int midi, double velocity, double pan);
void playLead(StereoLoop& out, size_t start, double seconds, int midi, double velocity, double brightness);

// Effects run round the loop twice so that their tails flow from the end into the start.
void reverbLoop(StereoLoop& loop, double size, double damping);
void delayLoop(StereoLoop& loop, double delaySeconds, double feedback);

// Plays a score into interleaved stereo at soundRate, mixed and mastered to the common loudness
// of every track (peaks kept below full scale).
std::vector<float> renderScore(const Score& score, uint64_t seed);

// The loudness every track is mastered to, in dB of full scale (RMS).
constexpr double musicLoudness = -17.0;

// Largest difference in loudness (dB) allowed between any two tracks.
constexpr double maxLoudnessSpread = 1.5;

// Faults of a decoded track (not 44.1 kHz stereo, shorter than a minute, clipping, a jump where it
// loops), one line each; empty when it is sound.
std::vector<std::string> musicFaults(const std::string& name, const std::vector<float>& interleaved, int channels, int rate);
