// The sixteen effect sounds loaded from a sound folder in which one file is missing or damaged:
// that sound stays silent with one line on standard error naming its file and what was wrong, and
// the other fifteen load quietly. OpenAL Soft's null device, no sound card.
#include "audio/audio.h"
#include "nullAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sixteen effect file names; SetUp writes a valid WAV for each, so in every case only the one
// damaged file differs.
const char* const soundFiles[16] = {"en1", "en2", "en3", "en4", "cr0", "cr1", "cr2", "cr3",
                                    "st",  "point", "en_pass", "gear", "nitro", "wind", "menu1", "menu2"};

// Little-endian, low byte first: 22050 (0x5622) is appended as 0x22 and then 0x56.
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Writes two halves, low half first, so the whole 32-bit value ends up little-endian as the RIFF
// format needs.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, uint16_t(v));
    put16(b, uint16_t(v >> 16));
}

// A mono 16-bit PCM file of four samples, with the format tag given.
std::vector<uint8_t> wavBytes(uint16_t formatTag = 1) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after this field: "WAVE" 4, the fmt header 8, the fmt body
    // 16, the data header 8 and the data 8, which is 44. The whole file is 52 bytes.
    put32(b, 4 + 8 + 16 + 8 + 8);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, formatTag);
    put16(b, 1);
    put32(b, 22050);
    // Byte rate = 22050 samples/s × 2 bytes per mono 16-bit frame. The next field, block align, is
    // that 2.
    put32(b, 44100);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    // Eight data bytes hold the four 16-bit samples. This is the buffer size the test expects from
    // an intact sound.
    put32(b, 8);
    b.insert(b.end(), {1, 0, 2, 0, 3, 0, 4, 0});
    return b;
}

enum class Damage { Missing, Empty, Cut, NotPcm };

struct BadSound {
    const char* name;
    const char* file;        // in base/sound/, without ".wav"
    Sound* sound;
    Damage damage;
    // The text expected between "path: " and "; the sound stays silent." on standard error.
    const char* complaint;
};

class EffectFiles : public ::testing::TestWithParam<BadSound> {
protected:
    // The device is static, so it is opened once for all four instances, not once per test.
    static void SetUpTestSuite() {
        ASSERT_TRUE(audio.open()) << "OpenAL Soft's null device";
    }
    static void TearDownTestSuite() {
        audio.close();
    }
    // The per-process folder is cleared first so no file from an earlier run survives. The working
    // directory moves into it because the sound paths are relative, "base/sound/...".
    void SetUp() override {
        home = fs::current_path();
        folder = fs::temp_directory_path() / ("quelvane-effects-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "base/sound");
        for (const char* name : soundFiles)
            write(name, wavBytes());
        fs::current_path(folder);
    }
    void TearDown() override {
        // Frees the sounds loaded by the test before the next instance loads them again.
        destroyEffectSounds();
        fs::current_path(home);
        fs::remove_all(folder);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // trunc replaces a file SetUp already wrote, so an empty byte vector leaves a zero-byte
        // file.
        std::ofstream(folder / "base/sound" / (name + ".wav"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static ALint bufferBytes(const Sound& sound) {
        // -1 stays if the query fails, so it cannot pass for an empty buffer's 0.
        ALint size = -1;
        alGetBufferi(sound.buffer, AL_SIZE, &size);
        return size;
    }

    static NullAudio audio;
    fs::path home, folder;
};
NullAudio EffectFiles::audio;

TEST_P(EffectFiles, TheBadOneStaysSilentWithOneLineNamingIt) {
    const BadSound& bad = GetParam();
    std::vector<uint8_t> bytes = wavBytes();
    switch (bad.damage) {
    case Damage::Missing: fs::remove(folder / "base/sound" / (std::string(bad.file) + ".wav")); break;
    case Damage::Empty: write(bad.file, {}); break;
    // Dropping 3 of the 52 bytes leaves 5 sample bytes under a data header that still claims 8.
    case Damage::Cut: bytes.resize(bytes.size() - 3); write(bad.file, bytes); break;
    // Any tag other than 1 is not PCM. The complaint quotes the tag.
    case Damage::NotPcm: write(bad.file, wavBytes(3)); break;
    }

    ::testing::internal::CaptureStderr();
    loadEffectSounds();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(said, "base/sound/" + std::string(bad.file) + ".wav: " + bad.complaint + "; the sound stays silent.\n");
    EXPECT_NE(bad.sound->source, 0u) << "a silent sound still has its source: playing it does nothing";
    EXPECT_EQ(bufferBytes(*bad.sound), 0);
    // Picks a sound that was not damaged for comparison: soundEngine2, or soundEngine3 when the
    // damaged sound is soundEngine2.
    Sound* other = bad.sound == &soundEngine2 ? &soundEngine3 : &soundEngine2;
    EXPECT_EQ(bufferBytes(*other), 8);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// The lambda names each instance by its name field, for example ".../cut".
INSTANTIATE_TEST_SUITE_P(
    Files, EffectFiles,
    ::testing::Values(BadSound{"missing", "cr2", &soundCrash2, Damage::Missing, "missing"},
                      BadSound{"empty", "wind", &soundWind, Damage::Empty, "too short for a RIFF header"},
                      BadSound{"cut", "en1", &soundEngine1, Damage::Cut, "its data chunk runs past the end of the file"},
                      BadSound{"notPcm", "menu2", &soundMenuHover, Damage::NotPcm, "not PCM (format tag 3)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
