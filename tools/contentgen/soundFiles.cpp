// Writes the effect sounds into base/sound/ as 16-bit mono WAV files and the music into
// base/music/ as Ogg Vorbis, and checks what it wrote: a loop that would click, a sound that would
// clip, a track that is too short, loops with a gap or stands out in loudness fails the build.
#include "contentgen.h"
#include "formats.h"
#include "music.h"
#include "soundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::vector<int16_t> toPcm16(const Signal& s) {
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    return pcm;
}

bool writeSoundEffects(const ContentContext& context) {
    bool ok = true;
    for (const EffectSound& effect : synthesiseEffects()) {
        const std::vector<int16_t> pcm = toPcm16(effect.samples);
        for (const std::string& fault : effectFaults(effect.file, toFloats(pcm.data(), pcm.size()), effect.loops)) {
            std::fprintf(stderr, "contentgen: sound/%s\n", fault.c_str());
            ok = false;
        }
        ok = writeWav(context.base + "/sound/" + effect.file, pcm, 1, soundRate) && ok;
    }
    return ok;
}

ContentSection soundEffects("00-sounds", writeSoundEffects);

bool writeMusic(const ContentContext& context) {
    bool ok = true;
    std::vector<double> loudness;
    int serial = 0x51ED;
    for (const TrackStyle& style : musicStyles()) {
        const std::string path = context.base + "/music/" + style.file;
        if (!writeOgg(path, renderScore(compose(style), style.seed), 2, serial++, 0.4f))
            return false;
        std::vector<float> decoded;
        int channels = 0, rate = 0;
        if (!decodeOgg(path, decoded, channels, rate))
            return false;
        const std::vector<std::string> faults = musicFaults(style.file, decoded, channels, rate);
        for (const std::string& fault : faults)
            std::fprintf(stderr, "contentgen: music/%s\n", fault.c_str());
        ok = ok && faults.empty();
        loudness.push_back(rmsDecibels(decoded));
        std::printf("contentgen: music/%-9s %5.1f s, %3.0f bpm, loudness %5.1f dB, peak %5.1f dB\n", style.file.c_str(),
                    double(decoded.size()) / 2 / rate, style.bpm, loudness.back(),
                    20 * std::log10(std::max(peakLevel(decoded), 1e-9)));
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    if (*loudest - *quietest > maxLoudnessSpread) {
        std::fprintf(stderr, "contentgen: music: loudness differs by %.1f dB between tracks\n", *loudest - *quietest);
        ok = false;
    }
    return ok;
}

ContentSection music("00-music", writeMusic);

}
