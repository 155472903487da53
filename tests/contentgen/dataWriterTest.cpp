// The AI path, effect, WAV and Ogg writers against their layouts; the Ogg file decoded again.
#include "formats.h"
#include "race/aiPath.h"
#include "render/effectFile.h"
#include "writerTestSupport.h"

#include <cmath>

namespace {

class DataWriterTest : public ScratchFolder {};

// The file is a little-endian signed 32-bit count followed by 20 bytes a point, five 32-bit
// integers in the order x, y, z, w, f, so point i's x sits at 4 + 20i; for the second point z is
// at 4 + 20 + 8 = 32. The value 2147483647 checks that the largest int32 is written without
// clipping.
TEST_F(DataWriterTest, AiPathIsTheCountThenFiveIntegersAPoint) {
    const std::vector<GenPathPoint> points = {{100, -7, -250, 0, 0}, {-3, 0, 2147483647, 5, -1}};
    ASSERT_TRUE(writeAiPath(file("level.ai"), points));
    const std::vector<uint8_t> b = readWholeFile(file("level.ai"));
    ASSERT_EQ(b.size(), 4u + 20 * 2);
    EXPECT_EQ(sle32(b, 0), 2);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(sle32(b, 4 + 20 * i), points[i].x);
        EXPECT_EQ(sle32(b, 8 + 20 * i), points[i].y);
        EXPECT_EQ(sle32(b, 12 + 20 * i), points[i].z);
        EXPECT_EQ(sle32(b, 16 + 20 * i), points[i].w);
        EXPECT_EQ(sle32(b, 20 + 20 * i), points[i].f);
    }
}

// At the limit the file is 4 + 20 * 150 = 3004 bytes; one point more makes the writer return false
// and leave no file at that path at all.
TEST_F(DataWriterTest, AiPathKeepsToTheGamesLimitOf150Points) {
    EXPECT_TRUE(writeAiPath(file("150.ai"), std::vector<GenPathPoint>(150, GenPathPoint{1, 2, 3})));
    EXPECT_EQ(readWholeFile(file("150.ai")).size(), 4u + 20 * 150);
    EXPECT_FALSE(writeAiPath(file("151.ai"), std::vector<GenPathPoint>(151, GenPathPoint{1, 2, 3})));
    EXPECT_FALSE(std::filesystem::exists(file("151.ai")));
}

// The reader hands back x, y, z and w as floats and f as an integer, so each is compared after the
// same conversion; 16777216 is 2^24, which a float still holds exactly, and the all-zero third
// point checks that a point of zeros is counted like any other.
TEST_F(DataWriterTest, AiPathReadsBackThroughTheGamesReader) {
    // The game refuses places more than a million units out; w is no place and may be larger.
    const std::vector<GenPathPoint> points = {{100, -7, -250, 3, 4}, {-3, 0, 1000000, 16777216, -1}, {0, 0, 0}};
    ASSERT_TRUE(writeAiPath(file("level.ai"), points));
    // Sized to the reader's own limit, so the read cannot run past the array whatever count the
    // file claims.
    AiPathPoint read[maxAiPathPoints];
    int count = 0;
    ASSERT_TRUE(readAiPathFile(file("level.ai"), read, count));
    ASSERT_EQ(count, 3);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(read[i].x, float(points[i].x));
        EXPECT_EQ(read[i].y, float(points[i].y));
        EXPECT_EQ(read[i].z, float(points[i].z));
        EXPECT_EQ(read[i].w, float(points[i].w));
        EXPECT_EQ(read[i].f, points[i].f);
    }
}

// Every field gets a different, non-zero value, so a field written in the wrong slot or left out
// shows up as a mismatch in the byte and read-back checks.
GenEffect distinctEffect() {
    GenEffect e;
    e.count = 40;
    e.blendModeUnused = 7;
    e.maxSize = 3.5f;
    e.acceleration[0] = 0.1f, e.acceleration[1] = 0.2f, e.acceleration[2] = 0.3f;
    e.velocityScale[0] = 1.1f, e.velocityScale[1] = 1.2f, e.velocityScale[2] = 1.3f;
    e.lifeScale = 0.9f;
    e.spreadRange[0] = 11, e.spreadRange[1] = 12, e.spreadRange[2] = 13;
    e.spreadOffset[0] = 5.5f, e.spreadOffset[1] = 6.5f, e.spreadOffset[2] = 7.5f;
    e.decayRange = 17;
    e.decayDivisor = 1000.0f;
    e.decayBase = 0.01f;
    e.sizeGrowth = 0.02f;
    e.startSize = 0.4f;
    e.speedDecay = 0.03f;
    e.startLife = 0.8f;
    e.blendMode = 1;
    return e;
}

// Twenty-four 4-byte fields make 96 bytes; integer fields are read with sle32 and float fields
// with lef32, so a type mix-up fails too.
TEST_F(DataWriterTest, EffectIsTwentyFourFieldsInOrder) {
    const GenEffect e = distinctEffect();
    ASSERT_TRUE(writeEffect(file("fx.eff"), e));
    const std::vector<uint8_t> b = readWholeFile(file("fx.eff"));
    ASSERT_EQ(b.size(), 24u * 4);
    // Turns a field number from 1 into its byte offset, e.g. field 24 starts at 92; the middle
    // elements of each three-value array (fields 5, 8, 12 and 15) are not checked here.
    auto field = [&](int n) { return size_t(n - 1) * 4; };   // fields numbered from 1
    EXPECT_EQ(sle32(b, field(1)), 40);
    EXPECT_EQ(sle32(b, field(2)), 7);
    EXPECT_EQ(lef32(b, field(3)), 3.5f);
    EXPECT_EQ(lef32(b, field(4)), 0.1f);
    EXPECT_EQ(lef32(b, field(6)), 0.3f);
    EXPECT_EQ(lef32(b, field(7)), 1.1f);
    EXPECT_EQ(lef32(b, field(9)), 1.3f);
    EXPECT_EQ(lef32(b, field(10)), 0.9f);
    EXPECT_EQ(sle32(b, field(11)), 11);
    EXPECT_EQ(sle32(b, field(13)), 13);
    EXPECT_EQ(lef32(b, field(14)), 5.5f);
    EXPECT_EQ(lef32(b, field(16)), 7.5f);
    EXPECT_EQ(sle32(b, field(17)), 17);
    EXPECT_EQ(lef32(b, field(18)), 1000.0f);
    EXPECT_EQ(lef32(b, field(19)), 0.01f);
    EXPECT_EQ(lef32(b, field(20)), 0.02f);
    EXPECT_EQ(lef32(b, field(21)), 0.4f);
    EXPECT_EQ(lef32(b, field(22)), 0.03f);
    EXPECT_EQ(lef32(b, field(23)), 0.8f);
    EXPECT_EQ(sle32(b, field(24)), 1);
}

TEST_F(DataWriterTest, EffectReadsBackThroughTheGamesReader) {
    const GenEffect e = distinctEffect();
    ASSERT_TRUE(writeEffect(file("fx.eff"), e));
    // Value-initialised, so a field the reader leaves untouched stays zero and fails its
    // comparison, since none of distinctEffect's values is zero.
    EffectSettings read{};
    ASSERT_TRUE(readEffectFile(file("fx.eff").c_str(), read));
    EXPECT_EQ(read.count, e.count);
    EXPECT_EQ(read.maxSize, e.maxSize);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(read.acceleration[k], e.acceleration[k]);
        EXPECT_EQ(read.velocityScale[k], e.velocityScale[k]);
        EXPECT_EQ(read.spreadRange[k], e.spreadRange[k]);
        EXPECT_EQ(read.spreadOffset[k], e.spreadOffset[k]);
    }
    EXPECT_EQ(read.lifeScale, e.lifeScale);
    EXPECT_EQ(read.decayRange, e.decayRange);
    EXPECT_EQ(read.decayDivisor, e.decayDivisor);
    EXPECT_EQ(read.decayBase, e.decayBase);
    EXPECT_EQ(read.sizeGrowth, e.sizeGrowth);
    EXPECT_EQ(read.startSize, e.startSize);
    EXPECT_EQ(read.speedDecay, e.speedDecay);
    EXPECT_EQ(read.startLife, e.startLife);
    EXPECT_EQ(read.blendMode, e.blendMode);
}

TEST_F(DataWriterTest, EffectRefusesValuesTheEmitterWouldDivideByZeroWith) {
    // Each case spoils one field of an otherwise writable effect; a zero count, a zero spread, a
    // negative decay range and a zero divisor must each make writeEffect return false.
    const std::pair<const char*, void (*)(GenEffect&)> cases[] = {
        {"count", [](GenEffect& e) { e.count = 0; }},
        {"spread", [](GenEffect& e) { e.spreadRange[1] = 0; }},
        {"decayRange", [](GenEffect& e) { e.decayRange = -3; }},
        {"decayDivisor", [](GenEffect& e) { e.decayDivisor = 0.0f; }},
    };
    for (const auto& [what, spoil] : cases) {
        GenEffect e = distinctEffect();
        spoil(e);
        // Each case writes to its own file name, so one refusal cannot be masked by a file left by
        // another case.
        EXPECT_FALSE(writeEffect(file(std::string(what) + ".eff"), e)) << what;
    }
}

// The six samples are six mono frames or three stereo frames, 12 data bytes after the 44-byte
// header either way, so the RIFF size field is 56 - 8 = 48.
TEST_F(DataWriterTest, WavIsRiffWithPcmFormatAndDataChunks) {
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1000};
    for (int channels : {1, 2}) {
        const std::string path = file(channels == 1 ? "mono.wav" : "stereo.wav");
        ASSERT_TRUE(writeWav(path, samples, channels, 22050));
        const std::vector<uint8_t> b = readWholeFile(path);
        ASSERT_EQ(b.size(), 44u + 12);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1) << "PCM";
        EXPECT_EQ(le16(b, 22), channels);
        EXPECT_EQ(le32(b, 24), 22050u);
        // Byte rate is rate * 2 bytes * channels, 44100 for mono and 88200 for stereo; the block
        // align below is 2 * channels.
        EXPECT_EQ(le32(b, 28), 22050u * 2 * channels);
        EXPECT_EQ(le16(b, 32), 2 * channels);
        EXPECT_EQ(le16(b, 34), 16);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(le32(b, 40), 12u);
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(int16_t(le16(b, 44 + 2 * i)), samples[i]);
    }
    // Three samples are a frame and a half in stereo, and three channels are refused outright.
    EXPECT_FALSE(writeWav(file("odd.wav"), {1, 2, 3}, 2, 22050)) << "half a stereo frame";
    EXPECT_FALSE(writeWav(file("three.wav"), samples, 3, 22050));
}

// A stereo tone: 440 Hz on the left, 660 Hz on the right.
std::vector<float> stereoTone(size_t frames) {
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // Samples are interleaved, left at even indices and right at odd, both at amplitude 0.5
        // and 44100 samples a second.
        samples[2 * i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / 44100.0));
        samples[2 * i + 1] = 0.5f * float(std::sin(2.0 * M_PI * 660.0 * double(i) / 44100.0));
    }
    return samples;
}

TEST_F(DataWriterTest, OggDecodesToTheSameLengthAndTone) {
    // The extra 123 frames check that the decoder trims the last block back to the length that was
    // written rather than padding it.
    const size_t frames = 44100 + 123;   // not a whole number of encoder blocks
    const std::vector<float> samples = stereoTone(frames);
    ASSERT_TRUE(writeOgg(file("t.ogg"), samples, 2, 7));

    std::vector<float> decoded;
    int channels = 0, rate = 0;
    ASSERT_TRUE(decodeOgg(file("t.ogg"), decoded, channels, rate));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(decoded.size(), samples.size());
    double error = 0, power = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        error += (decoded[i] - samples[i]) * (decoded[i] - samples[i]);
        power += samples[i] * samples[i];
    }
    // The error power must stay under one percent of the signal power; with different tones on the
    // two sides, swapped channels would give an error near twice the signal and fail.
    EXPECT_LT(error / power, 0.01) << "lossy, but the same tone on the same channel";
}

TEST_F(DataWriterTest, OggDecoderRefusesACutFile) {
    ASSERT_TRUE(writeOgg(file("whole.ogg"), stereoTone(20000), 2, 7));
    std::vector<uint8_t> bytes = readWholeFile(file("whole.ogg"));
    // Keeping only the first half of the bytes cuts the stream before its end, which the decoder
    // must refuse rather than return a partial result.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(writeBytes(file("half.ogg"), bytes.data(), bytes.size()));
    std::vector<float> decoded;
    int channels, rate;
    EXPECT_FALSE(decodeOgg(file("half.ogg"), decoded, channels, rate)) << "no end of stream";
    // This file is never written, so a missing file must be refused as well.
    EXPECT_FALSE(decodeOgg(file("none.ogg"), decoded, channels, rate));
}

// The same samples and settings written twice must give byte-for-byte equal files, and each must
// begin with the Ogg page marker "OggS".
TEST_F(DataWriterTest, OggBytesRepeatExactly) {
    const std::vector<float> samples = stereoTone(20000);
    ASSERT_TRUE(writeOgg(file("a.ogg"), samples, 2, 7));
    ASSERT_TRUE(writeOgg(file("b.ogg"), samples, 2, 7));
    const std::vector<uint8_t> a = readWholeFile(file("a.ogg"));
    EXPECT_EQ(a, readWholeFile(file("b.ogg")));
    ASSERT_GE(a.size(), 4u);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "OggS");
}

}
