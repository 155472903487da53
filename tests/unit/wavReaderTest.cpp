// The WAV reader on files built byte by byte: chunk walking, formats, loops, and files it must
// refuse without reading past them.
#include "audio/audio.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends v as four bytes, least significant first.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Appends a RIFF chunk: a 4-byte id, the body's size, then the body. The size excludes the pad
// byte added after an odd-sized body, which keeps the next chunk on an even offset; passing pad =
// false leaves that byte out.
void chunk(Bytes& b, const char* id, const Bytes& body, bool pad = true) {
    b.insert(b.end(), id, id + 4);
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2)
        b.push_back(0);
}
// The 16-byte PCM format body. The byte rate is derived as rate × blockAlign, for example 11025 ×
// 2 = 22050.
Bytes fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits) {
    Bytes f;
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * blockAlign);
    put16(f, blockAlign);
    put16(f, bits);
    return f;
}
// A 60-byte sampler chunk whose only non-zero byte, at offset 28, is the loop count.
Bytes smpl(uint32_t loops) {
    Bytes s(60, 0);
    s[28] = uint8_t(loops);
    return s;
}
// A RIFF file around the chunks; riffSize < 0 means the true size.
Bytes riff(const Bytes& chunks, int64_t riffSize = -1) {
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts the 4 bytes of "WAVE" plus all the chunks.
    put32(b, uint32_t(riffSize < 0 ? int64_t(chunks.size() + 4) : riffSize));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// The samples count up from 1, so the last byte of a fully read data chunk equals the chunk's
// length.
const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8};

struct WavCase {
    const char* name;
    Bytes file;
    bool hasData;
    int format;
    int frequency;
    bool loop;
    const char* complaint = "";   // what the one line on standard error says; "": no line
};

// Every case is built byte by byte. Cases with no data expect the defaults, MONO16 at 22050 Hz,
// together with a complaint.
std::vector<WavCase> cases() {
    std::vector<WavCase> list;
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 11025, 2, 16));
        chunk(c, "LIST", {'a', 'b', 'c'});   // odd size: a pad byte follows
        chunk(c, "data", samples);
        list.push_back({"odd chunk before data", riff(c), true, AL_FORMAT_MONO16, 11025, false});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 2, 8000, 2, 8));
        chunk(c, "data", samples);
        list.push_back({"8-bit stereo", riff(c), true, AL_FORMAT_STEREO8, 8000, false});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 44100, 3, 24));   // any depth but 8 goes to OpenAL as 16-bit
        chunk(c, "data", {1, 2, 3, 4, 5, 6});
        list.push_back({"24-bit mono as 16", riff(c), true, AL_FORMAT_MONO16, 44100, false});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 22050, 2, 16));
        chunk(c, "smpl", smpl(1));
        chunk(c, "data", samples);
        list.push_back({"sampler with a loop", riff(c), true, AL_FORMAT_MONO16, 22050, true});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 22050, 2, 16));
        chunk(c, "data", samples);
        // A sampler chunk after the data, with zero loops, must leave loop off.
        chunk(c, "smpl", smpl(0));
        list.push_back({"sampler without loops", riff(c), true, AL_FORMAT_MONO16, 22050, false});
    }
    {
        Bytes c;
        // Format tag 3 with two extra 16-bit fields makes a 20-byte format body; its tag alone is
        // enough for it to be refused.
        Bytes f = fmt(3, 1, 48000, 4, 32);   // IEEE float
        put16(f, 0);
        put16(f, 0);
        chunk(c, "fmt ", f);
        chunk(c, "data", samples);
        list.push_back({"non-PCM tag", riff(c), false, AL_FORMAT_MONO16, 22050, false, "not PCM (format tag 3)"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 22050, 0, 16));
        chunk(c, "data", samples);
        list.push_back({"block alignment 0", riff(c), false, AL_FORMAT_MONO16, 22050, false, "its block alignment is 0"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 22050, 2, 16));
        chunk(c, "data", samples);
        Bytes file = riff(c);
        // Cutting 3 bytes leaves the data chunk's size field claiming 8 bytes where only 5 remain.
        file.resize(file.size() - 3);   // the data chunk promises more than the file holds
        list.push_back({"data cut short", file, false, AL_FORMAT_MONO16, 22050, false,
                        "its data chunk runs past the end of the file"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 2, 22050, 4, 16));
        Bytes file = riff(c);
        // 20 bytes are the 12-byte RIFF header plus the 8-byte chunk header, so only 7 of the 16
        // format bytes remain.
        file.resize(20 + 7);   // the format chunk itself is cut short
        list.push_back({"format cut short", file, false, AL_FORMAT_MONO16, 22050, false, "its format chunk is cut short"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 22050, 2, 16));
        chunk(c, "data", samples);
        // A RIFF size far beyond the file is still read without complaint; the data chunk, which
        // does fit, is used.
        list.push_back({"riff size far too large", riff(c, 0x7FFFFFF0), true, AL_FORMAT_MONO16, 22050, false});
    }
    // Six bytes cannot hold the 12-byte RIFF header.
    list.push_back({"only a header", Bytes{'R', 'I', 'F', 'F', 0, 0}, false, AL_FORMAT_MONO16, 22050, false,
                    "too short for a RIFF header"});
    {
        Bytes c;
        chunk(c, "fmt ", fmt(1, 1, 22050, 2, 16));
        chunk(c, "LIST", {'a', 'b'});
        list.push_back({"no data chunk", riff(c), false, AL_FORMAT_MONO16, 22050, false, "no data chunk"});
    }
    {
        Bytes c;
        chunk(c, "data", samples);
        chunk(c, "fmt ", fmt(1, 1, 11025, 2, 16));
        list.push_back({"data before format", riff(c), false, AL_FORMAT_MONO16, 22050, false,
                        "its data chunk comes before its format chunk"});
    }
    // Without a RIFF header the complaint is "no format chunk".
    list.push_back({"not a RIFF file", Bytes(64, 'x'), false, AL_FORMAT_MONO16, 22050, false, "no format chunk"});
    return list;
}

class WavReader : public ::testing::TestWithParam<WavCase> {};

// Each case expects at most one line on standard error, in the form "path: complaint; the sound
// stays silent.". On success the data must begin with 1 and end with its own length. The 31 bytes
// after the samples must be zero, so the reader's buffer reaches past size.
TEST_P(WavReader, ReadsWhatTheFileHolds) {
    const WavCase& c = GetParam();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quelvane-wav-" + std::to_string(::getpid()) + ".wav")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
    }
    ::testing::internal::CaptureStderr();
    WavData wav = readWav(path.c_str());
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_EQ(said, *c.complaint ? path + ": " + c.complaint + "; the sound stays silent.\n" : "");
    EXPECT_EQ(wav.data != nullptr, c.hasData);
    EXPECT_EQ(wav.format, c.format);
    EXPECT_EQ(wav.frequency, c.frequency);
    EXPECT_EQ(wav.loop, c.loop);
    if (c.hasData) {
        const unsigned char* data = static_cast<const unsigned char*>(wav.data);
        ASSERT_GT(wav.size, 0u);
        EXPECT_EQ(data[0], 1);
        // For the 24-bit case there are 6 sample bytes, so the last one is 6.
        EXPECT_EQ(data[wav.size - 1], wav.size);   // the samples count up from 1
        for (int i = 0; i < 31; ++i)
            EXPECT_EQ(data[wav.size + i], 0) << "byte " << i << " after the samples";
    } else {
        EXPECT_EQ(wav.size, 0u);
    }
    freeWav(wav);
}

// gtest test names may only hold letters, digits and underscores, so every other character in a
// case name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Files, WavReader, ::testing::ValuesIn(cases()), [](const auto& testCase) {
    std::string n = testCase.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(WavReaderMissing, AMissingFileGivesTheDefaults) {
    // A missing file gives no data and the default format and rate; a null path also leaves loop
    // off.
    WavData wav = readWav("/no/such/file.wav");
    EXPECT_EQ(wav.data, nullptr);
    EXPECT_EQ(wav.size, 0u);
    EXPECT_EQ(wav.format, AL_FORMAT_MONO16);
    EXPECT_EQ(wav.frequency, 22050);
    EXPECT_FALSE(readWav(nullptr).loop);
}

TEST(WavReaderMissing, AMissingOrUnreadableFileSaysSoInOneLine) {
    ::testing::internal::CaptureStderr();
    // The missing file and the unreadable directory each get their own wording, while a null path
    // prints nothing.
    WavData missing = readWav("/no/such/file.wav");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "/no/such/file.wav: missing; the sound stays silent.\n");

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quelvane-wav-folder-" + std::to_string(::getpid()) + ".wav");
    std::filesystem::create_directory(folder);
    ::testing::internal::CaptureStderr();
    WavData unreadable = readWav(folder.c_str());
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(folder);
    EXPECT_EQ(said, folder.string() + ": cannot be read; the sound stays silent.\n");
    EXPECT_EQ(unreadable.data, nullptr);

    ::testing::internal::CaptureStderr();
    WavData none = readWav(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no file, nothing to name";
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_EQ(none.data, nullptr);
}

} // namespace
