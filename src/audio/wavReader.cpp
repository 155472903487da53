// The WAV reader: PCM RIFF files into one block of samples for an OpenAL buffer.
#include "audio/audio.h"

#include <AL/al.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Reads a file whole; the reader then never seeks or reads past what the file holds. False, with
// what was wrong in `why`, for a missing or unreadable file.
bool readWholeFile(const char* path, std::vector<unsigned char>& bytes, std::string& why) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        why = errno == ENOENT ? "missing" : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        why = "cannot be read";
        return false;
    }
    return true;
}

// The one line a sound that stays silent gets on standard error.
WavData rejected(const char* path, const std::string& why, WavData& result) {
    std::fprintf(stderr, "%s: %s; the sound stays silent.\n", path, why.c_str());
    std::free(result.data);
    return WavData{};
}

} // namespace

WavData readWav(const char* path) {
    WavData result;
    if (!path)
        return result;
    std::vector<unsigned char> file;
    if (std::string why; !readWholeFile(path, file, why))
        return rejected(path, why, result);

    const size_t end = file.size();
    if (end < 12)
        return rejected(path, "too short for a RIFF header", result);
    const uint64_t riffSize = le32(&file[4]);
    // The RIFF size counts from the "WAVE" tag, rounded up to even.
    uint64_t remaining = ((riffSize + 1) & ~uint64_t(1));
    remaining = remaining >= 4 ? remaining - 4 : 0;
    size_t at = 12;

    bool formatSeen = false, dataSeen = false;
    uint16_t formatTag = 0;
    uint16_t blockAlign = 0;
    while (remaining != 0 && at + 8 <= end) {
        const unsigned char* header = &file[at];
        const uint32_t size = le32(header + 4);
        at += 8;
        const size_t chunkEnd = at + size;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16 || chunkEnd > end)
                return rejected(path, "its format chunk is cut short", result);
            formatSeen = true;
            formatTag = le16(&file[at]);
            const uint16_t channels = le16(&file[at + 2]);
            const uint32_t rate = le32(&file[at + 4]);
            blockAlign = le16(&file[at + 12]);
            const uint16_t bits = le16(&file[at + 14]);
            if (formatTag == 1) {
                if (channels == 1)
                    result.format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
                else
                    result.format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
                result.frequency = int(rate);
            }
        } else if (std::memcmp(header, "data", 4) == 0) {
            dataSeen = true;
            // Data of any other format is not read: the sound stays silent.
            if (formatTag == 1 && !result.data) {
                if (blockAlign == 0)
                    return rejected(path, "its block alignment is 0", result);
                if (chunkEnd > end)
                    return rejected(path, "its data chunk runs past the end of the file", result);
                // 31 zero bytes behind the samples, as the mixer may read a little ahead.
                result.data = std::calloc(size_t(size) + 31, 1);
                if (!result.data)
                    return rejected(path, "there is no memory for its samples", result);
                const size_t whole = size_t(size / blockAlign) * blockAlign;
                std::memcpy(result.data, &file[at], whole);
                result.size = size;
            }
        } else if (std::memcmp(header, "smpl", 4) == 0) {
            if (size < 60 || chunkEnd > end)
                return rejected(path, "its sampler chunk is cut short", result);
            result.loop = le32(&file[at + 28]) != 0;
        }
        // Every chunk is left at its end, whatever was read of it, plus the pad byte of odd sizes.
        at = chunkEnd + (size & 1);
        const uint64_t used = 8 + ((uint64_t(size) + 1) & ~uint64_t(1));
        remaining = used < remaining ? remaining - used : 0;
    }
    if (!result.data) {
        // Nothing to play: say why, once.
        if (!formatSeen)
            return rejected(path, "no format chunk", result);
        if (formatTag != 1)
            return rejected(path, "not PCM (format tag " + std::to_string(formatTag) + ")", result);
        return rejected(path, dataSeen ? "its data chunk comes before its format chunk" : "no data chunk", result);
    }
    return result;
}

void freeWav(WavData& wav) {
    std::free(wav.data);
    wav.data = nullptr;
}
