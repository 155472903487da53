// The records file: its bytes, files that cannot be used (ignored with one line on standard error),
// a write cut off half-way, and what counts as a new record.
#include "frontend/raceRecords.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

RaceRecords someRecords() {
    RaceRecords r;
    r.maps[0] = {61.25f, 250.5f};
    r.maps[19] = {0.0f, 3599.99f};
    return r;
}

class RecordsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("quelvane-records-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "records.inf").string();
    }
    void TearDown() override {
        fs::remove_all(folder);
        raceRecords = {};
        recordsFile.clear();
    }
    fs::path folder;
    std::string path;
};

TEST_F(RecordsFile, WrittenAndReadBackWithItsLayout) {
    raceRecords = someRecords();
    recordsFile = path;
    ASSERT_TRUE(writeRecordsFile());
    const Bytes b = readBytes(path);
    ASSERT_EQ(b.size(), 176u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "QVRC");
    EXPECT_EQ(b[4], 1);                          // version
    EXPECT_EQ(b[8], 20);                         // maps
    EXPECT_EQ(b[12] | b[13] << 8, 6125);         // map 1's lap, hundredths
    EXPECT_EQ(b[16] | b[17] << 8 | b[18] << 16, 25050);

    raceRecords = {};
    testing::internal::CaptureStderr();
    ASSERT_TRUE(readRecordsFile(path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int m = 0; m < recordMaps; ++m) {
        EXPECT_FLOAT_EQ(raceRecords.maps[m].bestLap, someRecords().maps[m].bestLap) << "map " << m + 1;
        EXPECT_FLOAT_EQ(raceRecords.maps[m].bestRace, someRecords().maps[m].bestRace) << "map " << m + 1;
    }
}

// A file that cannot be used: what it is made from a good file's bytes, and a word of the line.
struct BadFile {
    const char* name;
    bool present;
    void (*spoil)(Bytes&);
    const char* said;
};

void setInt32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
// Keeps the checksum right, so that only the value itself is wrong.
void resign(Bytes& b) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i + 4 < b.size(); ++i)
        h = (h ^ b[i]) * 16777619u;
    setInt32(b, b.size() - 4, h);
}

class UnusableRecords : public RecordsFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableRecords, AreIgnoredWithOneLineOnStandardError) {
    const BadFile& c = GetParam();
    if (c.present) {
        Bytes b = encodeRecords(someRecords());
        c.spoil(b);
        writeBytes(path, b);
    }
    raceRecords = someRecords();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(readRecordsFile(path.c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    for (const MapRecord& m : raceRecords.maps) {
        EXPECT_EQ(m.bestLap, 0.0f);
        EXPECT_EQ(m.bestRace, 0.0f);
    }
    // The records of the next race are saved over it.
    EXPECT_EQ(recordsFile, path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableRecords,
    ::testing::Values(BadFile{"Missing", false, nullptr, "no records"},
                      BadFile{"Empty", true, [](Bytes& b) { b.clear(); }, "0 bytes"},
                      BadFile{"ShortHeader", true, [](Bytes& b) { b.resize(6); }, "6 bytes"},
                      BadFile{"Short", true, [](Bytes& b) { b.resize(100); }, "100 bytes"},
                      BadFile{"Long", true, [](Bytes& b) { b.push_back(0); }, "177 bytes"},
                      BadFile{"WrongVersion", true, [](Bytes& b) { b[4] = 2; }, "version 2"},
                      BadFile{"NotARecordsFile", true, [](Bytes& b) { b[0] = 'X'; }, "not a records file"},
                      BadFile{"FlippedByte", true, [](Bytes& b) { b[40] ^= 0x10; }, "checksum"},
                      BadFile{"NegativeTime", true,
                              [](Bytes& b) {
                                  setInt32(b, 12, uint32_t(-5));
                                  resign(b);
                              },
                              "map 1"},
                      BadFile{"OtherMapCount", true,
                              [](Bytes& b) {
                                  setInt32(b, 8, 19);
                                  resign(b);
                              },
                              "19 maps"}),
    [](const ::testing::TestParamInfo<BadFile>& c) { return std::string(c.param.name); });

TEST_F(RecordsFile, AWriteCutOffHalfWayLeavesTheOldRecords) {
    raceRecords = someRecords();
    recordsFile = path;
    ASSERT_TRUE(writeRecordsFile());
    const Bytes before = readBytes(path);

    // No file may grow past 100 bytes: the 176-byte write stops part of the way through.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bookRecord(1, 200.0f, 50.0f);
    testing::internal::CaptureStderr();
    const bool saved = writeRecordsFile();
    testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(path), before);
    // A temporary file a kill left behind is removed by the next start and never read.
    writeBytes(path + ".tmp", Bytes(50, 7));
    ASSERT_TRUE(readRecordsFile(path.c_str()));
    EXPECT_FLOAT_EQ(raceRecords.maps[0].bestRace, 250.5f);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(RecordBooking, OnlyFasterTimesAreNewRecords) {
    struct Race {
        int map;
        float raceTime, bestLap;
        bool newRace, newLap;
    };
    // In order on one set of records.
    const Race races[] = {
        {3, 250.0f, 60.0f, true, true},       // nothing before
        {3, 260.0f, 59.0f, false, true},      // a faster lap in a slower race
        {3, 240.0f, 61.0f, true, false},
        {3, 240.0f, 59.0f, false, false},     // equal is no record
        {3, 239.996f, 58.996f, false, false}, // equal once kept at hundredths
        {4, 300.0f, 70.0f, true, true},       // another map has its own
        {0, 1.0f, 1.0f, false, false},        // no such map
        {21, 1.0f, 1.0f, false, false},
    };
    raceRecords = {};
    for (const Race& r : races) {
        const RecordNews news = bookRecord(r.map, r.raceTime, r.bestLap);
        EXPECT_EQ(news.bestRace, r.newRace) << "map " << r.map << " race " << r.raceTime;
        EXPECT_EQ(news.bestLap, r.newLap) << "map " << r.map << " lap " << r.bestLap;
    }
    EXPECT_FLOAT_EQ(raceRecords.maps[2].bestRace, 240.0f);
    EXPECT_FLOAT_EQ(raceRecords.maps[2].bestLap, 59.0f);
    raceRecords = {};
}

} // namespace
