// Effect sounds: one OpenAL buffer and one source each. A sound that was never loaded (or whose
// file was missing) has no source and every call on it does nothing, so the race simulation runs
// the same without a device or without the sound files.
#pragma once

class Sound {
public:
    // Reads a WAV file into a new buffer on a new source; `loops` decides whether it repeats.
    // A missing or invalid file gives a buffer of silence (and false).
    bool load(const char* path, bool loops);
    // Plays from the start; a playing sound restarts.
    void play();
    void stop();
    void setGain(float gain);
    // 1.0 is the recorded pitch.
    void setPitch(float pitch);
    // Position and velocity in map units and map units per second.
    void setPositionVelocity(float x, float y, float z, float vx, float vy, float vz);
    bool isPlaying() const;
    // Deletes the source, then the buffer.
    void destroy();

    unsigned source = 0;   // OpenAL source name, 0 when not loaded
    unsigned buffer = 0;   // OpenAL buffer name
};

// The sixteen effects, in their load order.
extern Sound soundEngine1;     // en1: the player's engine under load (car 0)
extern Sound soundEngine2;     // en2..en4: the opponents' engines (cars 1..3)
extern Sound soundEngine3;
extern Sound soundEngine4;
extern Sound soundCrash0;      // cr0..cr3: collisions of rising weight
extern Sound soundCrash1;
extern Sound soundCrash2;
extern Sound soundCrash3;
extern Sound soundSkid;        // st: tyre screech of the player's car
extern Sound soundPoint;       // point: a checkpoint passed
extern Sound soundEnginePass;  // en_pass: the player's engine coasting
extern Sound soundGear;        // gear: a gear change
extern Sound soundNitro;       // nitro: the nitro burning
extern Sound soundWind;        // wind: rushing air at speed
extern Sound soundMenuClick;   // menu1: a menu click
extern Sound soundMenuHover;   // menu2: the cursor onto a menu item
