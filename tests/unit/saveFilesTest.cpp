// The options and career files: byte layouts, defaults for missing and short files, and saves
// that never leave a half-written file.
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("quelvane-saves-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        raceDoneBefore = raceDone[0];
    }
    void TearDown() override {
        fs::remove_all(folder);
        raceDone[0] = raceDoneBefore;
    }
    std::string file(const char* name) const { return (folder / name).string(); }
    static Bytes readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static int32_t valueAt(const Bytes& b, size_t offset) {
        return int32_t(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                       uint32_t(b[offset + 3]) << 24);
    }
    fs::path folder;
    bool raceDoneBefore = false;
};

TEST_F(SaveFiles, OptionsHaveTheDocumentedBytes) {
    // 800 x 600, 32-bit colour, 24-bit depth, sound on, music off, spare 0.
    ASSERT_TRUE(writeOptionsFile(OptionsRecord{1, 32, 24, 1, 0, 0}, file("menu.inf").c_str()));
    const Bytes expected = {0x01, 0, 0, 0, 0x20, 0, 0, 0, 0x18, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(readBytes(file("menu.inf")), expected);
}

TEST_F(SaveFiles, OptionsFlagsAreWrittenAsOneAndTheSpareValueIsKept) {
    // soundOn stored as 5 and a spare value of -123456: read, written back.
    writeBytes(file("menu.inf"), {0x02, 0, 0, 0, 0x10, 0, 0, 0, 0x10, 0, 0, 0, 0x05, 0, 0, 0, 0, 0, 0, 0,
                                  0xC0, 0x1D, 0xFE, 0xFF});
    const OptionsRecord read = readOptionsFile(file("menu.inf").c_str());
    EXPECT_EQ(read.resolutionIndex, 2);
    EXPECT_EQ(read.colorBits, 16);
    EXPECT_NE(read.soundOn, 0);
    EXPECT_EQ(read.spare, -123456);
    ASSERT_TRUE(writeOptionsFile(read, file("menu.inf").c_str()));
    const Bytes bytes = readBytes(file("menu.inf"));
    EXPECT_EQ(valueAt(bytes, 12), 1);
    EXPECT_EQ(valueAt(bytes, 20), -123456);
}

TEST_F(SaveFiles, MissingOrShortOptionsGiveTheDefaults) {
    const struct {
        const char* name;
        size_t bytes;   // SIZE_MAX: no file at all
    } cases[] = {{"missing", SIZE_MAX}, {"empty", 0}, {"five values", 20}, {"five and a half", 22}};
    for (const auto& c : cases) {
        const std::string path = file("menu.inf");
        fs::remove(path);
        if (c.bytes != SIZE_MAX)
            writeBytes(path, Bytes(c.bytes, 0x07));
        const OptionsRecord o = readOptionsFile(path.c_str());
        EXPECT_EQ(o.resolutionIndex, 1) << c.name;
        EXPECT_EQ(o.colorBits, 32) << c.name;
        EXPECT_EQ(o.depthBits, 24) << c.name;
        EXPECT_EQ(o.soundOn, 1) << c.name;
        EXPECT_EQ(o.musicOn, 1) << c.name;
        EXPECT_EQ(o.spare, 0) << c.name;
    }
}

TEST_F(SaveFiles, NewCareerFileHasTheDocumentedLayout) {
    raceDone[0] = true;   // a new career keeps raceDone as it was
    carUnlocked[7] = true;
    packetBought[3][2] = 1;
    racePlace[4] = 2;
    money = 9999;
    resetCareerRecord();
    ASSERT_TRUE(writeCareerFile(file("career.inf").c_str()));
    const Bytes b = readBytes(file("career.inf"));
    ASSERT_EQ(b.size(), 708u);
    for (int c = 0; c < 18; ++c)
        EXPECT_EQ(valueAt(b, size_t(c) * 4), c < 4 ? 1 : 0) << "car " << c;
    for (size_t offset = 72; offset < 504; offset += 4)
        EXPECT_EQ(valueAt(b, offset), 0) << "packet at " << offset;
    EXPECT_EQ(valueAt(b, 504), 1);   // raceDone of race 1, untouched
    for (int n = 0; n < 24; ++n)
        EXPECT_EQ(valueAt(b, 508 + 8 * size_t(n)), 0) << "place of race " << n + 1;
    EXPECT_EQ(valueAt(b, 696), 1);
    EXPECT_EQ(valueAt(b, 700), 0);
    EXPECT_EQ(valueAt(b, 704), 350);
}

TEST_F(SaveFiles, CareerValuesSitAtTheirOffsets) {
    resetCareerRecord();
    carUnlocked[4] = carUnlocked[5] = true;
    packetBought[2][5] = 1;    // offset 72 + (6 * 2 + 5) * 4
    racePlace[0] = 3;          // race 1
    racePlace[14] = 1;         // race 15
    openRaces = 15;
    careerPoints = 42;
    money = 1234;
    ASSERT_TRUE(writeCareerFile(file("career.inf").c_str()));
    const Bytes b = readBytes(file("career.inf"));
    ASSERT_EQ(b.size(), 708u);
    EXPECT_EQ(valueAt(b, 16), 1);
    EXPECT_EQ(valueAt(b, 20), 1);
    EXPECT_EQ(valueAt(b, 140), 1);
    EXPECT_EQ(valueAt(b, 508), 3);
    EXPECT_EQ(valueAt(b, 620), 1);
    EXPECT_EQ(valueAt(b, 696), 15);
    EXPECT_EQ(valueAt(b, 700), 42);
    EXPECT_EQ(valueAt(b, 704), 1234);

    // And back: a fresh record reads the same values, flags as true for any non-zero value.
    Bytes changed = b;
    changed[24] = 7;   // car 6 stored as 7
    writeBytes(file("career.inf"), changed);
    resetCareerRecord();
    readCareerFile(file("career.inf").c_str());
    EXPECT_TRUE(carUnlocked[5]);
    EXPECT_TRUE(carUnlocked[6]);
    EXPECT_EQ(packetBought[2][5], 1);
    EXPECT_EQ(racePlace[14], 1);
    EXPECT_EQ(money, 1234);
}

TEST_F(SaveFiles, MissingOrShortCareerGivesANewCareer) {
    for (size_t size : {size_t(0), size_t(704), size_t(707)}) {
        writeBytes(file("career.inf"), Bytes(size, 0x01));
        money = 77;
        openRaces = 9;
        carUnlocked[0] = false;
        readCareerFile(file("career.inf").c_str());
        EXPECT_EQ(money, 350) << size;
        EXPECT_EQ(openRaces, 1) << size;
        EXPECT_TRUE(carUnlocked[0]) << size;
        EXPECT_FALSE(carUnlocked[4]) << size;
    }
    fs::remove(file("career.inf"));
    money = 77;
    readCareerFile(file("career.inf").c_str());
    EXPECT_EQ(money, 350);
}

TEST_F(SaveFiles, ASaveThatFailsHalfWayLeavesTheOldFileIntact) {
    resetCareerRecord();
    money = 1111;
    ASSERT_TRUE(writeCareerFile(file("career.inf").c_str()));
    const Bytes before = readBytes(file("career.inf"));

    // Let no file grow past 100 bytes: the 708-byte write stops part of the way through.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    money = 2222;
    const bool saved = writeCareerFile(file("career.inf").c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(file("career.inf")), before);
    EXPECT_FALSE(fs::exists(file("career.inf") + ".tmp"));
}

TEST_F(SaveFiles, ASaveIntoAMissingFolderFailsWithoutTouchingAnything) {
    EXPECT_FALSE(writeOptionsFile(defaultOptions, file("no/such/folder/menu.inf").c_str()));
}

TEST(GamePaths, BackslashesBecomeSlashes) {
    EXPECT_EQ(gamePath(".\\base\\menu.inf"), "./base/menu.inf");
    EXPECT_EQ(gamePath("base/career.inf"), "base/career.inf");
}

} // namespace
