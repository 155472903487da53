// The sixteen effect sounds: loaded once at start-up, destroyed at shutdown.
#include "audio/audio.h"

#include <AL/al.h>

namespace {

// Ties each global Sound to its file; `loops` is applied by Sound::load in place of any loop the
// file declares.
struct EffectFile {
    Sound* sound;
    const char* path;
    bool loops;
};

// This order is both the load order and the destroy order.
const EffectFile effectFiles[16] = {
    {&soundEngine1, "base/sound/en1.wav", true},     {&soundEngine2, "base/sound/en2.wav", true},
    {&soundEngine3, "base/sound/en3.wav", true},     {&soundEngine4, "base/sound/en4.wav", true},
    {&soundCrash0, "base/sound/cr0.wav", false},     {&soundCrash1, "base/sound/cr1.wav", false},
    {&soundCrash2, "base/sound/cr2.wav", false},     {&soundCrash3, "base/sound/cr3.wav", false},
    {&soundSkid, "base/sound/st.wav", true},         {&soundPoint, "base/sound/point.wav", false},
    {&soundEnginePass, "base/sound/en_pass.wav", true}, {&soundGear, "base/sound/gear.wav", false},
    {&soundNitro, "base/sound/nitro.wav", true},     {&soundWind, "base/sound/wind.wav", true},
    {&soundMenuClick, "base/sound/menu1.wav", false}, {&soundMenuHover, "base/sound/menu2.wav", false},
};

} // namespace

bool Sound::load(const char* path, bool loops) {
    WavData wav = readWav(path);
    // The source and buffer are made even when the file gave nothing, so the sound gets a source
    // and plays silence.
    alGenSources(1, &source);
    alGenBuffers(1, &buffer);
    alBufferData(buffer, wav.format, wav.data, ALsizei(wav.data ? wav.size : 0), wav.frequency);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // This is taken before freeWav nulls the pointer.
    const bool loaded = wav.data != nullptr;
    freeWav(wav);
    alSourcef(source, AL_PITCH, 1.0f);
    // The file's own loop points are not used: the game decides which effects loop.
    alSourcei(source, AL_LOOPING, loops ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_MAX_GAIN, 1.0f);
    // Under the inverse-distance model, with the default rolloff of 1, gain is 30 / (30 + (d −
    // 30)). At 60 units that gives 30/60, or half.
    alSourcef(source, AL_REFERENCE_DISTANCE, 30.0f);
    return loaded;
}

void loadEffectSounds() {
    // The result is ignored; a failed file only stays silent.
    for (const EffectFile& effect : effectFiles)
        effect.sound->load(effect.path, effect.loops);
}

void destroyEffectSounds() {
    for (const EffectFile& effect : effectFiles)
        effect.sound->destroy();
}
