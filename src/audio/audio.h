// Audio: the OpenAL device, the WAV reader, the effect sounds and the streamed music.
#pragma once

#include "audio/sound.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// ---- Device -----------------------------------------------------------------------------------

// Opens the default OpenAL device and makes a context on it current. False when there is no
// device or it cannot be used, with nothing left open and the reason (one line, no newline) in
// `error` when given; the game cannot run without one, which the caller tells and decides.
bool openAudio(std::string* error = nullptr);
// The listener's gain, set by openAudio: the headroom of the whole mix. At 0.5 a drive along the
// new city's barriers with nitro peaked at -0.65 dBFS; 0.4 keeps it under -2.
constexpr float masterGain = 0.4f;
// Releases the context and closes the device.
void closeAudio();
// Inverse-distance attenuation for every source, set once the sounds are loaded.
void setInverseDistanceModel();
// Places the listener: its position, its velocity and its orientation ("at", then "up").
void setListener(const float position[3], const float velocity[3], const float orientation[6]);
// Hands a pending OpenAL error ("OpenAL error: ...") to showAudioError; false if there was one.
bool checkALError();
// Set by the shell: shows the player an OpenAL error at the moment checkALError meets it. Null:
// the message goes to standard error only.
extern void (*showAudioError)(const char* text);

// ---- WAV files --------------------------------------------------------------------------------

struct WavData {
    int format = 0x1101;        // an OpenAL PCM format; mono 16-bit until the file says otherwise
    void* data = nullptr;       // the samples, followed by 31 zero bytes; null when nothing was read
    uint32_t size = 0;          // bytes of samples
    int frequency = 22050;      // Hz
    bool loop = false;          // the file has a sampler chunk with at least one loop
};

// Reads a PCM RIFF file. A file that gives no samples (missing, unreadable, a chunk that runs past
// the end, a block alignment of 0, no PCM format or no data chunk) gives the defaults, after one
// line on standard error naming the file and what was wrong. A null path gives them silently.
WavData readWav(const char* path);
void freeWav(WavData& wav);

// ---- Effect sounds ----------------------------------------------------------------------------

// Loads the sixteen effects from base/sound/ in their fixed order.
void loadEffectSounds();
// Deletes their sources and buffers, in load order.
void destroyEffectSounds();

// ---- Music ------------------------------------------------------------------------------------

// Ogg Vorbis music streamed through two queued buffers that update() refills once per frame.
// Every call on a stream whose file was missing does nothing.
class MusicStream {
public:
    MusicStream() = default;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;
    virtual ~MusicStream();

    // False, silently, for a missing file or one the decoder rejects.
    bool open(const std::string& path, bool loop, bool streamed);
    void play();
    // Stops the source only; play() goes on with the buffers still queued.
    void stop();
    // Stops, rewinds the decoder to the first sample and rewinds the source.
    void stopAndRewind();
    // Refills the buffers the source has finished with; loops at the end of the music.
    void update();
    void close();
    void setGain(float gain);
    bool isOpen() const { return decoder != nullptr; }
    // Whether the source is playing (false for a stream whose file was missing).
    bool isPlaying() const;

    // Decodes up to `bytes` bytes of 16-bit little-endian PCM into `out` (which it resizes to
    // what it got). Returns true if the buffer was filled before the end of the music.
    bool decode(std::vector<char>& out, long bytes);
    // Back to the first sample of the music.
    void rewindDecoder();
    // Decodes the next streaming buffer's worth into `buffer`; at the end of the music the decoder
    // goes back to the start for the next one. False when the music ended inside this buffer.
    bool refill(unsigned buffer);
    unsigned sourceName() const { return source; }
    const std::vector<unsigned>& bufferNames() const { return buffers; }

    static constexpr long streamBufferBytes = 262144;   // about 1.5 s of 44.1 kHz 16-bit stereo

protected:
    // Hands decoded samples to an OpenAL buffer.
    virtual void bufferData(unsigned buffer, const std::vector<char>& data);

private:
    bool fill(unsigned buffer, long bytes);
    void releaseDecoder();

    float position[3] = {0.0f, 0.0f, 0.0f};
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    unsigned sourceCopy = 0;
    bool loop = false;
    unsigned source = 0;
    void* decoder = nullptr;   // OggVorbis_File
    std::FILE* file = nullptr;
    bool streamed = false;
    int format = 0;
    long rate = 0;
    std::vector<unsigned> buffers;
};

extern MusicStream menuMusic;
extern MusicStream raceMusic;
