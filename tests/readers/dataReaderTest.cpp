// The AI path and effect readers: values in their places, the 150-point limit, and the files
// that are refused like missing ones.
#include "race/aiPath.h"
#include "render/effectFile.h"
#include "readerFiles.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Describes one AI path file to write: the point count its first four bytes state, how many points
// really follow, and what the reader should give.
struct PathCase {
    const char* name;
    // The stated count sets the file length the reader demands: 400 stated needs 4 + 20 x 400 =
    // 8004 bytes, so 400 stated over 150 points held is refused, even though only 150 would be
    // used.
    int32_t count;    // as the file states it
    int points;       // points the file holds
    int read;         // points the reader gives, -1: refused
};

// ReaderFolder supplies write(), which puts bytes in a file under its folder and returns the path;
// the parameter adds one PathCase per instantiated test.
class AiPathFile : public ReaderFolder, public ::testing::WithParamInterface<PathCase> {};

TEST_P(AiPathFile, ReadsAtMost150PointsAndRefusesShortFiles) {
    const PathCase& c = GetParam();
    AiPathPoint points[maxAiPathPoints] = {};
    // count starts at -7, so a reader that returns without setting it is caught; std::max turns
    // the refused -1 into the 0 a refusal must leave.
    int count = -7;
    const bool ok = readAiPathFile(write("level.ai", aiPathBytes(c.count, c.points)), points, count);
    EXPECT_EQ(ok, c.read >= 0);
    EXPECT_EQ(count, std::max(c.read, 0));
    // These are the values the test expects aiPathBytes to write for point i: x 10i-2, z 10i, w
    // 10i+1, f 10i+2. Point 3 must read 28, 30, 31 and 32, so a shifted or swapped field fails at
    // once.
    for (int i = 0; i < count; ++i) {
        ASSERT_FLOAT_EQ(points[i].x, float(i * 10 - 2));
        ASSERT_FLOAT_EQ(points[i].z, float(i * 10));
        ASSERT_FLOAT_EQ(points[i].w, float(i * 10 + 1));
        ASSERT_EQ(points[i].f, i * 10 + 2);
    }
}

// The file must be exactly 4 + 20 x count bytes; of a longer path only the first 150 are used.
INSTANTIATE_TEST_SUITE_P(Cases, AiPathFile,
                         ::testing::Values(PathCase{"zero", 0, 0, 0}, PathCase{"one", 1, 1, 1},
                                           PathCase{"full", 150, 150, 150}, PathCase{"tooMany", 151, 151, 150},
                                           PathCase{"manyMore", 400, 400, 150},
                                           PathCase{"tooManyButFirst150There", 400, 150, -1},
                                           PathCase{"oneShort", 40, 39, -1}, PathCase{"oneLong", 40, 41, -1},
                                           PathCase{"noPoints", 3, 0, -1}, PathCase{"negative", -1, 0, -1},
                                           PathCase{"trailing", 2, 5, -1}, PathCase{"randomCount", 507434585, 150, -1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// One value of a point replaced: x, y and z must lie within a million map units of the origin;
// w and f are not places, and points past the 150 used are not looked at.
struct CoordinateCase {
    const char* name;
    int points;       // in the file, count and length consistent
    int point;        // the point changed
    // The field number times 4 gives the byte offset within a point.
    int field;        // 0 x, 1 y, 2 z, 3 w, 4 f
    int32_t value;
    bool accepted;
};

class AiPathCoordinate : public ReaderFolder, public ::testing::WithParamInterface<CoordinateCase> {};

TEST_P(AiPathCoordinate, FarBeyondAnyMapIsRefusedWithOneLine) {
    const CoordinateCase& c = GetParam();
    Bytes bytes;
    bytes.b = aiPathBytes(c.points, c.points);
    // Each point is five 4-byte values after the 4-byte count, so the changed value sits at 4 + 20
    // x point + 4 x field: x of point 1 is at byte 24, x of point 149 at 2984.
    bytes.put32(4 + 20 * size_t(c.point) + 4 * size_t(c.field), uint32_t(c.value));
    const std::string path = write("level.ai", bytes.b);
    AiPathPoint points[maxAiPathPoints] = {};
    // Seeding a known x in the first slot shows whether a refused read wrote any point before
    // giving up.
    points[0].x = 123.0f;
    int count = -7;
    ::testing::internal::CaptureStderr();
    const bool ok = readAiPathFile(path, points, count);
    // Everything the reader printed to standard error during the call is kept, so its lines can be
    // counted and searched for the path and point.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, c.accepted);
    if (c.accepted) {
        // 151 points in the file give a count of 150.
        EXPECT_EQ(count, std::min(c.points, maxAiPathPoints));
        // Only x of a point within the 150 read is compared; w, f and points past the limit have
        // nothing to check.
        if (c.field == 0 && c.point < maxAiPathPoints) {
            EXPECT_FLOAT_EQ(points[c.point].x, float(c.value));
        }
    } else {
        EXPECT_EQ(count, 0);
        EXPECT_FLOAT_EQ(points[0].x, 123.0f) << "a refused file leaves the points as they were";
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
        // The one line must name both the file and the failing point, for example "point 149" for
        // xLargest.
        EXPECT_NE(said.find("point " + std::to_string(c.point)), std::string::npos) << said;
    }
}

// The million limit is inclusive on both sides. pastTheUsedPoints puts INT32_MAX in point 150, the
// 151st, and is accepted because that point is never read.
INSTANTIATE_TEST_SUITE_P(Cases, AiPathCoordinate,
                         ::testing::Values(CoordinateCase{"xAtTheLimit", 3, 1, 0, 1000000, true},
                                           CoordinateCase{"zAtTheNegativeLimit", 3, 2, 2, -1000000, true},
                                           CoordinateCase{"xJustBeyond", 3, 1, 0, 1000001, false},
                                           CoordinateCase{"yJustBeyondNegative", 3, 0, 1, -1000001, false},
                                           CoordinateCase{"zMostNegative", 3, 2, 2, INT32_MIN, false},
                                           CoordinateCase{"xLargest", 150, 149, 0, INT32_MAX, false},
                                           CoordinateCase{"wIsNoPlace", 3, 1, 3, INT32_MAX, true},
                                           CoordinateCase{"fIsNoPlace", 3, 1, 4, INT32_MIN, true},
                                           CoordinateCase{"pastTheUsedPoints", 151, 150, 0, INT32_MAX, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReaderFolder, AiPathWhoseCountDoesNotMatchSaysSoInOneLine) {
    const std::string path = write("level.ai", aiPathBytes(507434585, 150));
    AiPathPoint points[maxAiPathPoints];
    int count = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readAiPathFile(path, points, count));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // 3004 is 4 + 20 x 150, the bytes actually written. The demanded length 4 + 20 x 507434585 =
    // 10148691704 does not fit in 32 bits, so it is computed in 64 and must appear in full.
    EXPECT_EQ(said, "AI path " + path + ": 507434585 points stated, but the file holds 3004 bytes instead of " +
                        std::to_string(4 + 20 * uint64_t(507434585)) + "\n");
}

TEST_F(ReaderFolder, AiPathCutInsideAPointOrTheCountIsRefused) {
    AiPathPoint points[maxAiPathPoints];
    int count = 0;
    std::vector<uint8_t> bytes = aiPathBytes(3, 3);
    // The cuts leave an empty file, three bytes of the four-byte count, and everything but the
    // last byte, which ends inside point 2; 3 points make 64 bytes, so the last cut is at 63.
    for (size_t cut : {size_t(0), size_t(3), bytes.size() - 1}) {
        EXPECT_FALSE(readAiPathFile(write("level.ai", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut))), points, count))
            << cut;
        // count is shared across the cuts; each refusal must leave it at 0.
        EXPECT_EQ(count, 0);
    }
}

// loadAiPath looks for base/maps/<map>/points/level.ai relative to the working folder and sets the
// global aiPathCount, so the test moves into the fixture folder for both loads.
TEST_F(ReaderFolder, LoadAiPathReadsTheMapsFileFromTheWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    write("base/maps/12/points/level.ai", aiPathBytes(4, 4));
    std::filesystem::current_path(folder);
    const bool twelve = loadAiPath(12);
    // The count is copied before the second load, because the failed load of map 3 must set
    // aiPathCount back to 0.
    const int twelveCount = aiPathCount;
    const bool three = loadAiPath(3);
    // The working folder is restored right after the loads, so later tests run in the folder they
    // started in.
    std::filesystem::current_path(before);
    EXPECT_TRUE(twelve);
    EXPECT_EQ(twelveCount, 4);
    EXPECT_FALSE(three) << "map 3 has no file";
    EXPECT_EQ(aiPathCount, 0);
    EXPECT_EQ(aiPathFileName(12), "base/maps/12/points/level.ai");
}

// Each expectation pins one member to the value effectBytes writes into its field, so a reader
// that takes the fields in the wrong order or width fails on the first member out of place.
TEST_F(ReaderFolder, EffectFieldsLandInTheirPlacesAndTheLastGivesTheBlend) {
    EffectSettings e{};
    ASSERT_TRUE(readEffectFile(write("a.eff", effectBytes()).c_str(), e));
    EXPECT_EQ(e.count, 40);
    EXPECT_FLOAT_EQ(e.maxSize, 2.5f);
    EXPECT_FLOAT_EQ(e.acceleration[2], -0.02f);
    EXPECT_FLOAT_EQ(e.velocityScale[0], 0.1f);
    EXPECT_FLOAT_EQ(e.lifeScale, 1.5f);
    EXPECT_EQ(e.spreadRange[0], 7);
    EXPECT_EQ(e.spreadRange[2], 11);
    EXPECT_FLOAT_EQ(e.spreadOffset[1], 4.5f);
    EXPECT_EQ(e.decayRange, 13);
    EXPECT_FLOAT_EQ(e.decayDivisor, 1000.0f);
    EXPECT_FLOAT_EQ(e.decayBase, 0.004f);
    EXPECT_FLOAT_EQ(e.sizeGrowth, 0.05f);
    EXPECT_FLOAT_EQ(e.startSize, 0.25f);
    EXPECT_FLOAT_EQ(e.speedDecay, 0.015f);
    EXPECT_FLOAT_EQ(e.startLife, 0.9f);
    EXPECT_EQ(e.blendMode, 0) << "field 2 says 1, the last field 0: the last one holds";
}

// Names one field of an otherwise valid effect file and the 32-bit pattern written over it at byte
// field x 4.
struct EffectRefusal {
    const char* name;
    size_t field;       // 0-based field number
    uint32_t bits;      // written there
};

class EffectRefused : public ReaderFolder, public ::testing::WithParamInterface<EffectRefusal> {};

TEST_P(EffectRefused, GivesNoSettings) {
    Bytes bytes;
    bytes.b = effectBytes();
    bytes.put32(GetParam().field * 4, GetParam().bits);
    // e starts zero-filled, so count still 0 afterwards shows no settings were handed back.
    EffectSettings e{};
    EXPECT_FALSE(readEffectFile(write("a.eff", bytes.b).c_str(), e));
    EXPECT_EQ(e.count, 0);
}

// Read as int32, 0xFFFFFFFF is -1 and 0xFFFFFFF0 is -16; read as float, 0x7FC00000 is a quiet NaN
// and 0x7F800000 positive infinity. Both bad integers and non-finite floats must be refused.
INSTANTIATE_TEST_SUITE_P(Cases, EffectRefused,
                         ::testing::Values(EffectRefusal{"noParticles", 0, 0}, EffectRefusal{"negativeCount", 0, 0xFFFFFFFF},
                                           EffectRefusal{"hugePool", 0, 50000000},
                                           EffectRefusal{"spreadRangeZero", 11, 0}, EffectRefusal{"spreadRangeNegative", 13, 0xFFFFFFF0},
                                           EffectRefusal{"decayRangeZero", 16, 0}, EffectRefusal{"divisorZero", 17, 0},
                                           EffectRefusal{"sizeNaN", 2, 0x7FC00000}, EffectRefusal{"lifeInfinite", 22, 0x7F800000}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReaderFolder, EffectOneByteShortOrMissingIsRefusedAndTrailingBytesIgnored) {
    std::vector<uint8_t> bytes = effectBytes();
    EffectSettings e{};
    EXPECT_FALSE(readEffectFile(write("short.eff", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)).c_str(), e));
    EXPECT_FALSE(readEffectFile((folder / "absent.eff").string().c_str(), e));
    // Eight bytes of 0xEE after a complete file are not read, so the long file loads with the full
    // count of 40; e is reused after the two refusals.
    bytes.insert(bytes.end(), 8, 0xEE);
    EXPECT_TRUE(readEffectFile(write("long.eff", bytes).c_str(), e));
    EXPECT_EQ(e.count, 40);
}

}
