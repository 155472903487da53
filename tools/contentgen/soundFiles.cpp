// Writes the effect sounds into base/sound/ as 16-bit mono WAV files, after checking each one:
// a loop that would click or a sound that would clip fails the build.
#include "contentgen.h"
#include "formats.h"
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

}
