// The OpenAL device and its context, open for the whole run.
#include "audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

void (*showAudioError)(const char* text) = nullptr;

bool openAudio(std::string* error) {
    // The default device: the one the desktop's sound settings (or OpenAL Soft's) choose.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error)
            *error = "No audio device could be opened; the game cannot run without one.";
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        if (error)
            *error = "The audio device could not be used; the game cannot run without one.";
        return false;
    }
    // Every sound of the game passes through the listener's gain. At full gain the summed output
    // of a race (four engines, tyres, nitro, crashes and the music) went over full scale by about
    // 4 dB; at half gain the loudest race measured stays under -1 dBFS, and the balance between the
    // sounds, and between the menu's music and its clicks, is what it was.
    alListenerf(AL_GAIN, masterGain);
    alGetError();
    return true;
}

void closeAudio() {
    ALCcontext* context = alcGetCurrentContext();
    if (!context)
        return;
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
}

void setListener(const float position[3], const float velocity[3], const float orientation[6]) {
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerfv(AL_ORIENTATION, orientation);
}

void setInverseDistanceModel() { alDistanceModel(AL_INVERSE_DISTANCE); }

bool checkALError() {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return true;
    const char* description = alGetString(error);
    const std::string text = std::string("OpenAL error: ") + (description ? description : "unknown");
    if (showAudioError)
        showAudioError(text.c_str());
    else
        std::fprintf(stderr, "Error: %s\n", text.c_str());
    return false;
}
