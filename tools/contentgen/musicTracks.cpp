// The five music tracks and how a score is played: the menu's slow synthwave and four race tracks,
// each with its own tempo, key and feel; the parts are played into buses, the kick ducks the bass
// and chords, the snare, chords and lead share a reverb, the lead an echo, and the master is
// brought to the loudness every track shares, with peaks kept below full scale.
#include "music.h"

#include <algorithm>
#include <cmath>

std::vector<TrackStyle> musicStyles() {
    return {
        // The menu: unhurried night drive, A minor, i–VI–III–VII.
        {"menu.ogg", 100, 57, minorScale, {0, 5, 2, 6}, DrumFeel::Synthwave, BassFeel::Pulse, ChordFeel::Pad, 0.3, 0x3E2001},
        // Four race tracks.
        {"1.ogg", 128, 62, dorianScale, {0, 3, 0, 6}, DrumFeel::FourOnFloor, BassFeel::Offbeat, ChordFeel::Stabs, 0.6, 0x3E2002},
        {"2.ogg", 140, 64, phrygianScale, {0, 1, 5, 6}, DrumFeel::Breakbeat, BassFeel::Syncopated, ChordFeel::Stabs, 0.7, 0x3E2003},
        {"3.ogg", 118, 67, majorScale, {0, 4, 5, 3}, DrumFeel::Synthwave, BassFeel::Rolling, ChordFeel::Pad, 0.5, 0x3E2004},
        {"4.ogg", 150, 60, minorScale, {0, 5, 3, 4}, DrumFeel::HalfTime, BassFeel::Rolling, ChordFeel::Stabs, 0.8, 0x3E2005},
    };
}

namespace {

// Ducking of the bass and chords under each kick: the pump of dance music, and room for the kick.
Signal kickDucking(const std::vector<MusicNote>& kicks, size_t frames, double framesPerBeat, double depth) {
    Signal duck(frames, 1.0);
    const size_t span = size_t(0.35 * soundRate);
    for (const MusicNote& kick : kicks) {
        const size_t start = size_t(std::lround(kick.beat * framesPerBeat));
        for (size_t i = 0; i < span; ++i) {
            const double t = double(i) / soundRate;
            const double g = 1 - depth * kick.velocity * std::min(1.0, t / 0.004) * std::exp(-t / 0.09);
            double& d = duck[(start + i) % frames];
            d = std::min(d, g);
        }
    }
    return duck;
}

void mixInto(StereoLoop& out, const StereoLoop& bus, double gain, const Signal* duck = nullptr) {
    for (size_t i = 0; i < out.frames(); ++i) {
        const double g = gain * (duck ? (*duck)[i] : 1.0);
        out.left[i] += g * bus.left[i];
        out.right[i] += g * bus.right[i];
    }
}

double rmsOf(const StereoLoop& loop) {
    double sum = 0;
    for (size_t i = 0; i < loop.frames(); ++i)
        sum += loop.left[i] * loop.left[i] + loop.right[i] * loop.right[i];
    return std::sqrt(sum / double(2 * loop.frames()));
}

// Above `knee` the level bends smoothly towards `ceiling` and never reaches it.
double softLimit(double x, double knee, double ceiling) {
    const double a = std::abs(x);
    if (a <= knee)
        return x;
    return std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
}

}

std::vector<float> renderScore(const Score& score, uint64_t seed) {
    const double framesPerBeat = 60.0 / score.bpm * soundRate;
    const size_t frames = size_t(std::lround(score.bars * 4 * framesPerBeat));
    auto frameOf = [&](double beat) { return size_t(std::lround(beat * framesPerBeat)); };
    auto secondsOf = [&](double beats) { return beats * 60.0 / score.bpm; };

    StereoLoop kick(frames), drums(frames), bass(frames), chords(frames), lead(frames);
    for (const MusicNote& n : score.parts[Kick])
        playKick(kick, frameOf(n.beat), n.velocity);
    for (const MusicNote& n : score.parts[Snare])
        playSnare(drums, frameOf(n.beat), n.velocity, seed + 1);
    for (const MusicNote& n : score.parts[ClosedHat])
        playHat(drums, frameOf(n.beat), n.velocity, 0.03, seed + 2);
    for (const MusicNote& n : score.parts[OpenHat])
        playHat(drums, frameOf(n.beat), n.velocity, 0.18, seed + 3);
    for (const MusicNote& n : score.parts[Cymbal])
        playCymbal(drums, frameOf(n.beat), n.velocity, seed + 4);
    for (const MusicNote& n : score.parts[Bass])
        playBass(bass, frameOf(n.beat), secondsOf(n.length), n.midi, n.velocity);
    int tone = 0;
    for (const MusicNote& n : score.parts[Chords]) {
        const double pan = (tone++ % 3 - 1) * 0.5;
        if (n.length >= 2)
            playPad(chords, frameOf(n.beat), secondsOf(n.length), n.midi, n.velocity, pan);
        else
            playStab(chords, frameOf(n.beat), secondsOf(n.length), n.midi, n.velocity, pan);
    }
    for (const MusicNote& n : score.parts[Lead])
        playLead(lead, frameOf(n.beat), secondsOf(n.length), n.midi, n.velocity, score.leadBrightness);

    // Sends: the snare, chords and lead into one room; the lead also into a dotted-eighth echo.
    StereoLoop room(frames), echo(frames);
    mixInto(room, drums, 0.12);
    mixInto(room, chords, 0.35);
    mixInto(room, lead, 0.3);
    reverbLoop(room, 0.84, 0.35);
    mixInto(echo, lead, 1.0);
    delayLoop(echo, secondsOf(0.75), 0.38);

    const Signal duckBass = kickDucking(score.parts[Kick], frames, framesPerBeat, 0.55);
    const Signal duckChords = kickDucking(score.parts[Kick], frames, framesPerBeat, 0.35);
    StereoLoop master(frames);
    mixInto(master, kick, 1.0);
    mixInto(master, drums, 0.9);
    mixInto(master, bass, 0.9, &duckBass);
    mixInto(master, chords, 0.8, &duckChords);
    mixInto(master, lead, 0.75);
    mixInto(master, room, 1.0);
    mixInto(master, echo, 0.3);
    highPassLoop(master.left, 25);
    highPassLoop(master.right, 25);

    // Every track at the same loudness: scale to it, bend the peaks, and once more, since the
    // bending takes a little loudness away.
    const double target = std::pow(10.0, musicLoudness / 20);
    for (int round = 0; round < 2; ++round) {
        const double gain = target / std::max(rmsOf(master), 1e-9);
        for (size_t i = 0; i < frames; ++i) {
            master.left[i] = softLimit(master.left[i] * gain, 0.5, 0.9);
            master.right[i] = softLimit(master.right[i] * gain, 0.5, 0.9);
        }
    }
    std::vector<float> stereo(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = float(master.left[i]);
        stereo[2 * i + 1] = float(master.right[i]);
    }
    return stereo;
}

std::vector<std::string> musicFaults(const std::string& name, const std::vector<float>& interleaved, int channels, int rate) {
    std::vector<std::string> faults;
    if (channels != 2 || rate != soundRate) {
        faults.push_back(name + ": not 44.1 kHz stereo");
        return faults;
    }
    const double seconds = double(interleaved.size()) / 2 / rate;
    if (seconds < 60)
        faults.push_back(name + ": only " + std::to_string(seconds) + " s long");
    if (peakLevel(interleaved) >= 0.99)
        faults.push_back(name + ": clips");
    for (int channel = 0; channel < 2; ++channel) {
        const LoopSeam seam = measureLoopSeam(interleaved, 2, channel);
        if (!seam.clean())
            faults.push_back(name + ": jumps where it loops (channel " + std::to_string(channel) + ", step " +
                             std::to_string(seam.seamStep) + ")");
    }
    return faults;
}
