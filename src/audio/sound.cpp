// Effect sounds on OpenAL sources.
#include "audio/sound.h"

#include <AL/al.h>

// Each sound starts with source 0, so every call on it does nothing until it is loaded.
Sound soundEngine1, soundEngine2, soundEngine3, soundEngine4;
Sound soundCrash0, soundCrash1, soundCrash2, soundCrash3;
Sound soundSkid, soundPoint, soundEnginePass, soundGear, soundNitro, soundWind;
Sound soundMenuClick, soundMenuHover;

void Sound::play() {
    if (source)
        alSourcePlay(source);
}

void Sound::stop() {
    if (source)
        alSourceStop(source);
}

void Sound::setGain(float gain) {
    if (source)
        alSourcef(source, AL_GAIN, gain);
}

void Sound::setPitch(float pitch) {
    if (source)
        alSourcef(source, AL_PITCH, pitch);
}

void Sound::setPositionVelocity(float x, float y, float z, float vx, float vy, float vz) {
    if (!source)
        return;
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, vx, vy, vz);
}

bool Sound::isPlaying() const {
    if (!source)
        return false;
    // A failed query leaves 0, which is not AL_PLAYING, so it reads as not playing.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Sound::destroy() {
    if (source)
        alDeleteSources(1, &source);
    if (buffer)
        alDeleteBuffers(1, &buffer);
    // Zeroing both names makes later calls no-ops and a second destroy harmless.
    source = 0;
    buffer = 0;
}
