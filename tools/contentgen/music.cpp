// The five music tracks base/music/menu.ogg and 1.ogg … 4.ogg: short first versions, each an
// eight-second arpeggio over four chords with a bass line, in stereo at 44.1 kHz. Every note
// dies away inside its own step, so the track loops without a click or a gap.
#include "formats.h"

#include <cmath>
#include <string>

namespace {

constexpr int rate = 44100;

double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

struct Track {
    const char* file;
    int root;                 // MIDI note of the key's tonic
    int chords[4];            // chord roots in semitones above the tonic
    bool minor[4];
    double stepSeconds;       // one arpeggio note
};

// Adds a plucked note: a soft attack, an exponential decay, silent at its end.
void addNote(std::vector<float>& stereo, size_t start, size_t length, double hz, double gain, double pan) {
    const double left = gain * std::cos(pan * M_PI / 2), right = gain * std::sin(pan * M_PI / 2);
    for (size_t i = 0; i < length && start + i < stereo.size() / 2; ++i) {
        const double t = double(i) / rate;
        const double fadeOut = double(length - i) / double(length);
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * 6.0) * fadeOut;
        const double wave = std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t);
        stereo[2 * (start + i)] += float(wave * envelope * left);
        stereo[2 * (start + i) + 1] += float(wave * envelope * right);
    }
}

std::vector<float> render(const Track& track) {
    const size_t step = size_t(track.stepSeconds * rate);
    const int stepsPerChord = 8;
    std::vector<float> stereo(2 * step * stepsPerChord * 4, 0.0f);
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 2};   // chord tone of each arpeggio step
    for (int c = 0; c < 4; ++c) {
        const int chordRoot = track.root + track.chords[c];
        const int tones[4] = {chordRoot, chordRoot + (track.minor[c] ? 3 : 4), chordRoot + 7, chordRoot + 12};
        const size_t chordStart = size_t(c) * stepsPerChord * step;
        addNote(stereo, chordStart, step * stepsPerChord, noteHz(chordRoot - 24), 0.6, 0.5);
        for (int s = 0; s < stepsPerChord; ++s)
            addNote(stereo, chordStart + size_t(s) * step, step, noteHz(tones[pattern[s]]), 0.4, s % 2 ? 0.3 : 0.7);
    }
    return stereo;
}

bool writeMusic(const ContentContext& context) {
    const Track tracks[] = {
        {"menu.ogg", 57, {0, 5, 7, 3}, {true, true, false, false}, 0.25},
        {"1.ogg", 60, {0, 7, 9, 5}, {false, false, true, false}, 0.2},
        {"2.ogg", 62, {0, 10, 8, 7}, {true, false, false, false}, 0.2},
        {"3.ogg", 55, {0, 3, 5, 7}, {true, false, true, true}, 0.22},
        {"4.ogg", 64, {0, 8, 3, 10}, {true, false, false, false}, 0.18},
    };
    int serial = 0x51ED;
    for (const Track& track : tracks)
        if (!writeOgg(context.base + "/music/" + track.file, render(track), 2, serial++))
            return false;
    return true;
}

ContentSection music("00-music", writeMusic);

}
