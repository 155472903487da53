// The audio tests' sound device: OpenAL Soft's null back end, so no sound card is needed.
#pragma once

#include <AL/alc.h>

#include <cstdlib>

struct NullAudio {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // Opens the null device and makes a context on it current. False when there is none.
    bool open() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = alcOpenDevice(nullptr);
        if (!device)
            return false;
        context = alcCreateContext(device, nullptr);
        alcMakeContextCurrent(context);
        return true;
    }
    void close() {
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }
};
