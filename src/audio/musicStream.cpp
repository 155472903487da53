// Streamed music: Ogg Vorbis decoded into two OpenAL buffers that take turns on one source.
#include "audio/audio.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

MusicStream menuMusic;
MusicStream raceMusic;

namespace {

// The decoder reads the music file through these.
size_t readCallback(void* out, size_t size, size_t count, void* file) {
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}

int seekCallback(void* file, ogg_int64_t offset, int origin) {
    static const int origins[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return -1;
    std::FILE* f = static_cast<std::FILE*>(file);
    std::clearerr(f);
    return std::fseek(f, long(offset), origins[origin]) == 0 ? 0 : -1;
}

int closeCallback(void*) { return 0; }   // the stream closes the file itself

long tellCallback(void* file) { return std::ftell(static_cast<std::FILE*>(file)); }

OggVorbis_File* vorbis(void* decoder) { return static_cast<OggVorbis_File*>(decoder); }

std::string upperExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : extension)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

} // namespace

// Static streams outlive the OpenAL context; only the decoder and the file are ours to free.
MusicStream::~MusicStream() { releaseDecoder(); }

void MusicStream::releaseDecoder() {
    if (decoder) {
        ov_clear(vorbis(decoder));   // runs the close callback, which leaves the file to us
        delete vorbis(decoder);
        decoder = nullptr;
    }
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

bool MusicStream::open(const std::string& path, bool loops, bool stream) {
    if (decoder)
        close();
    std::FILE* opened = std::fopen(path.c_str(), "rb");
    if (!opened)
        return false;
    if (upperExtension(path) != "OGG") {
        // Whole-file WAV music is a format the game never uses.
        std::fclose(opened);
        return false;
    }
    loop = loops;
    alGetError();
    alGenSources(1, &source);
    if (!checkALError()) {
        std::fclose(opened);
        source = 0;
        return false;
    }
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 0.0f);
    // Music is heard the same wherever the listener goes, also a mono track.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    alSourcefv(source, AL_VELOCITY, velocity);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);

    auto* vf = new OggVorbis_File;
    const ov_callbacks callbacks{readCallback, seekCallback, closeCallback, tellCallback};
    if (ov_open_callbacks(opened, vf, nullptr, 0, callbacks) != 0) {
        std::fprintf(stderr, "%s: not an Ogg Vorbis stream; no music.\n", path.c_str());
        delete vf;
        std::fclose(opened);
        alDeleteSources(1, &source);
        source = 0;
        return false;
    }
    decoder = vf;
    file = opened;
    streamed = stream;

    long bufferBytes = streamBufferBytes;
    int count = 2;
    if (streamed) {
        // The stream loops by itself; a looping source would replay its queue instead.
        alSourcei(source, AL_LOOPING, AL_FALSE);
    } else {
        bufferBytes = long(ov_pcm_total(vf, -1)) * 4;
        count = 1;
    }
    vorbis_info* info = ov_info(vf, -1);
    format = info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate = info ? info->rate : 44100;

    buffers.assign(size_t(count), 0);
    for (unsigned& buffer : buffers) {
        alGenBuffers(1, &buffer);
        if (streamed) {
            // Music shorter than a buffer starts again in the next one, as later refills do.
            refill(buffer);
            alSourceQueueBuffers(source, 1, &buffer);
        } else {
            fill(buffer, bufferBytes);
            alSourcei(source, AL_BUFFER, ALint(buffer));
        }
    }
    sourceCopy = source;
    return true;
}

bool MusicStream::decode(std::vector<char>& out, long bytes) {
    out.resize(size_t(std::max(bytes, 0L)));
    if (bytes <= 0 || !decoder)
        return false;
    long got = 0;
    long last = 0;
    int holes = 0;
    while (got < bytes) {
        int section = 0;
        last = ov_read(vorbis(decoder), out.data() + got, int(bytes - got), 0, 2, 1, &section);
        if (last == 0)
            break;
        if (last > 0) {
            got += last;
            holes = 0;
        } else if (++holes >= 16) {
            // A hole that does not end is a broken stream: treat it as the end of the music.
            last = 0;
            break;
        }
    }
    out.resize(size_t(got));
    return last > 0;
}

bool MusicStream::fill(unsigned buffer, long bytes) {
    std::vector<char> data;
    const bool filled = decode(data, bytes);
    if (!data.empty())
        bufferData(buffer, data);
    return filled;
}

void MusicStream::bufferData(unsigned buffer, const std::vector<char>& data) {
    alBufferData(buffer, format, data.data(), ALsizei(data.size()), ALsizei(rate));
    checkALError();
}

bool MusicStream::refill(unsigned buffer) {
    if (fill(buffer, streamBufferBytes))
        return true;
    // The music ended inside this buffer: it keeps the last part, and the next fill starts from
    // the beginning, so the music loops without a gap.
    rewindDecoder();
    return false;
}

void MusicStream::rewindDecoder() {
    if (decoder)
        ov_pcm_seek(vorbis(decoder), 0);
}

void MusicStream::play() {
    if (source)
        alSourcePlay(source);
}

bool MusicStream::isPlaying() const {
    if (!source)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void MusicStream::stop() {
    if (source)
        alSourceStop(source);
}

void MusicStream::stopAndRewind() {
    if (!source)
        return;
    alSourceStop(source);
    rewindDecoder();
    alSourceRewind(source);
}

void MusicStream::setGain(float gain) {
    if (sourceCopy)
        alSourcef(sourceCopy, AL_GAIN, gain);
}

void MusicStream::update() {
    if (!streamed || !source)
        return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!checkALError())
            return;
        const bool more = refill(buffer);
        alSourceQueueBuffers(source, 1, &buffer);
        if (!checkALError())
            return;
        if (!more && !loop)
            stopAndRewind();
    }
}

void MusicStream::close() {
    if (source) {
        alSourceStop(source);
        if (alIsSource(source))
            alDeleteSources(1, &source);
    }
    releaseDecoder();
    // The buffers belonged to the source's queue; they go with the stream.
    if (!buffers.empty()) {
        alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
        buffers.clear();
    }
    source = 0;
    sourceCopy = 0;
    streamed = false;
}
