// Streamed music on OpenAL Soft's null device: the buffers it fills loop the music without a gap
// or a repeat, a rewind starts the music again, and a missing file stays silent.
#include "audio/audio.h"
#include "formats.h"
#include "platform/platform.h"
#include "nullAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records what the stream hands to each buffer, in order, instead of giving it to OpenAL: the
// test then refills buffers that a real source would still hold in its queue.
class RecordingStream : public MusicStream {
public:
    std::vector<std::vector<char>> fills;

protected:
    void bufferData(unsigned, const std::vector<char>& data) override { fills.push_back(data); }
};

std::vector<std::string> boxes;
int recordBox(const char* text, const char*, unsigned) {
    boxes.push_back(text);
    return IDOK;
}

class MusicStreaming : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setMessageBoxHandler(recordBox);
        showAudioError = [](const char* text) { boxes.push_back(text); };
        ASSERT_TRUE(audio.open()) << "OpenAL Soft's null device";
        folder = fs::temp_directory_path() / ("quelvane-music-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // A rising sweep, so that any gap, repeat or shift shows in the samples.
        for (const auto& [name, seconds] : {std::pair<const char*, double>{"short.ogg", 0.5}, {"long.ogg", 4.0}}) {
            std::vector<float> samples;
            const int frames = int(seconds * 44100);
            for (int i = 0; i < frames; ++i) {
                const double t = double(i) / 44100.0;
                samples.push_back(float(0.5 * std::sin(2 * M_PI * (200 + 300 * t) * t)));
                samples.push_back(float(0.4 * std::sin(2 * M_PI * 330 * t)));
            }
            ASSERT_TRUE(writeOgg((folder / name).string(), samples, 2, 7));
        }
    }
    static void TearDownTestSuite() {
        audio.close();
        fs::remove_all(folder);
        setMessageBoxHandler(nullptr);
        showAudioError = nullptr;
    }
    void SetUp() override { boxes.clear(); }
    // No OpenAL error may have been reported.
    void TearDown() override { EXPECT_TRUE(boxes.empty()) << boxes.front(); }
    static std::string file(const char* name) { return (folder / name).string(); }
    // The whole decoded music.
    static std::vector<char> decodedWhole(const char* name) {
        MusicStream stream;
        EXPECT_TRUE(stream.open(file(name), true, true));
        stream.rewindDecoder();
        std::vector<char> all;
        stream.decode(all, 64 << 20);
        stream.close();
        return all;
    }
    static NullAudio audio;
    static fs::path folder;
};

NullAudio MusicStreaming::audio;
fs::path MusicStreaming::folder;

TEST_F(MusicStreaming, BuffersLoopTheMusicWithoutAGapOrARepeat) {
    for (const char* name : {"short.ogg", "long.ogg"}) {
        const std::vector<char> music = decodedWhole(name);
        ASSERT_GT(music.size(), 1000u);

        RecordingStream stream;
        ASSERT_TRUE(stream.open(file(name), true, true));
        ASSERT_EQ(stream.fills.size(), 2u) << name;
        // What the refills of the frame loop would put into the buffers as they come back.
        for (int i = 0; i < 8; ++i)
            stream.refill(stream.bufferNames()[size_t(i % 2)]);
        stream.close();

        std::vector<char> played;
        for (const auto& fill : stream.fills) {
            EXPECT_LE(fill.size(), size_t(MusicStream::streamBufferBytes)) << name;
            played.insert(played.end(), fill.begin(), fill.end());
        }
        ASSERT_GT(played.size(), 2 * music.size()) << name;
        for (size_t at = 0; at + music.size() <= played.size(); at += music.size())
            ASSERT_TRUE(std::equal(music.begin(), music.end(), played.begin() + long(at)))
                << name << ": the music does not repeat exactly at byte " << at;
        const size_t rest = played.size() % music.size();
        EXPECT_TRUE(std::equal(music.begin(), music.begin() + long(rest), played.end() - long(rest))) << name;
    }
}

TEST_F(MusicStreaming, StopAndRewindKeepsTheQueueAndStartsTheMusicAgain) {
    const std::vector<char> music = decodedWhole("long.ogg");
    MusicStream stream;
    ASSERT_TRUE(stream.open(file("long.ogg"), true, true));
    const ALuint source = stream.sourceName();
    stream.play();
    stream.stopAndRewind();

    ALint queued = 0, processed = -1, state = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(queued, 2);
    EXPECT_EQ(processed, 0);

    // The decoder is back at the music's first sample for the next refill.
    std::vector<char> next;
    EXPECT_TRUE(stream.decode(next, 4096));
    EXPECT_TRUE(std::equal(next.begin(), next.end(), music.begin()));

    // Playing again starts with the two buffers still queued.
    stream.play();
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(queued, 2);
    EXPECT_EQ(processed, 0);
    stream.close();
}

TEST_F(MusicStreaming, AMissingFileIsSilentAndHarmless) {
    MusicStream stream;
    EXPECT_FALSE(stream.open(file("no-such-music.ogg"), true, true));
    EXPECT_EQ(stream.sourceName(), 0u);
    stream.play();
    stream.setGain(1.0f);
    stream.update();
    stream.stop();
    stream.stopAndRewind();
    stream.close();
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(MusicStreaming, AFileThatIsNotOggVorbisIsRefused) {
    const std::string path = file("noise.ogg");
    ASSERT_TRUE(writeBytes(path, "not a vorbis stream at all", 26));
    MusicStream stream;
    EXPECT_FALSE(stream.open(path, true, true));
    EXPECT_EQ(stream.sourceName(), 0u);
    stream.update();
    stream.close();
}

} // namespace
