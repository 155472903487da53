// The options and career files: byte layouts, defaults for missing and short files, and saves
// that never leave a half-written file.
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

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

// Each test gets its own empty folder in the temporary directory, named by process id and test
// name, so tests and parallel runs never share save files. The fixture also keeps
// career.raceDone[0], because the career record is global and one test sets that flag, which
// resetCareerRecord leaves as it is.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("quelvane-saves-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed earlier run can leave the same folder behind, so it is cleared before it is
        // created again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Without restoring this flag in TearDown, NewCareerFileHasTheDocumentedLayout would leave
        // race 1 marked done for every test that runs after it.
        raceDoneBefore = career.raceDone[0];
    }
    void TearDown() override {
        fs::remove_all(folder);
        career.raceDone[0] = raceDoneBefore;
    }
    std::string file(const char* name) const { return (folder / name).string(); }

public:
    // Public wrappers so the StartupSaves fixture, which does not derive from SaveFiles, can reach
    // the protected byte helpers.
    static Bytes readBytesFrom(const std::string& path) { return readBytes(path); }
    static void writeBytesTo(const std::string& path, const Bytes& bytes) { writeBytes(path, bytes); }

protected:
    // Reads the whole file as raw bytes. For a missing file the stream fails at once and the
    // result is empty.
    static Bytes readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Opening without append truncates, so the file ends up holding exactly these bytes.
    static void writeBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Decodes a little-endian 32-bit signed value starting at offset; the caller must keep offset
    // + 3 inside b. Example: C0 1D FE FF gives 0xFFFE1DC0, which is -123456.
    static int32_t valueAt(const Bytes& b, size_t offset) {
        return int32_t(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                       uint32_t(b[offset + 3]) << 24);
    }
    fs::path folder;
    bool raceDoneBefore = false;
};

// The options file is six little-endian int32 values, 24 bytes in all, in the order resolution
// index, colour bits, depth bits, sound, music, spare. 32 is 0x20 and 24 is 0x18.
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
    // The input has 2 at offset 0, 16 at offset 4 and 5 at offset 12. Sound is only required to
    // read back as non-zero.
    const OptionsRecord read = readOptionsFile(file("menu.inf").c_str());
    EXPECT_EQ(read.resolutionIndex, 2);
    EXPECT_EQ(read.colorBits, 16);
    EXPECT_NE(read.soundOn, 0);
    EXPECT_EQ(read.spare, -123456);
    ASSERT_TRUE(writeOptionsFile(read, file("menu.inf").c_str()));
    const Bytes bytes = readBytes(file("menu.inf"));
    // Offset 12 is the fourth value, sound. The stored 5 comes back as 1, so the writer keeps
    // flags at exactly 0 or 1.
    EXPECT_EQ(valueAt(bytes, 12), 1);
    // Offset 20 is the sixth value, the spare. It passes through untouched, negative sign
    // included.
    EXPECT_EQ(valueAt(bytes, 20), -123456);
}

// Any file shorter than 24 bytes, or no file at all, gives the defaults {1, 32, 24, 1, 1, 0}. The
// 0x07 fill shows that no partial value read from the file leaks into the result.
TEST_F(SaveFiles, MissingOrShortOptionsGiveTheDefaults) {
    const struct {
        const char* name;
        size_t bytes;   // SIZE_MAX: no file at all
    } cases[] = {{"missing", SIZE_MAX}, {"empty", 0}, {"five values", 20}, {"five and a half", 22}};
    for (const auto& c : cases) {
        const std::string path = file("menu.inf");
        // Removed first so the missing case really has no file and no case sees the previous
        // case's bytes.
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

// A career file is 177 int32 values (708 bytes): 18 car flags at 0–71, 108 packet values (6 per
// car) at 72–503, 24 pairs of done flag and place at 504–695, then open races at 696, points at
// 700 and money at 704.
TEST_F(SaveFiles, NewCareerFileHasTheDocumentedLayout) {
    career.raceDone[0] = true;   // a new career keeps raceDone as it was
    career.carUnlocked[7] = true;
    career.packetBought[3][2] = 1;
    career.racePlace[4] = 2;
    career.money = 9999;
    // Resetting wipes the car, packet, place and money changes made above but, as the test shows,
    // not raceDone.
    resetCareerRecord();
    ASSERT_TRUE(writeCareerFile(file("career.inf").c_str()));
    const Bytes b = readBytes(file("career.inf"));
    // 708 bytes = 177 values × 4.
    ASSERT_EQ(b.size(), 708u);
    for (int c = 0; c < 18; ++c)
        EXPECT_EQ(valueAt(b, size_t(c) * 4), c < 4 ? 1 : 0) << "car " << c;
    for (size_t offset = 72; offset < 504; offset += 4)
        EXPECT_EQ(valueAt(b, offset), 0) << "packet at " << offset;
    EXPECT_EQ(valueAt(b, 504), 1);   // raceDone of race 1, untouched
    for (int n = 0; n < 24; ++n)
        EXPECT_EQ(valueAt(b, 508 + 8 * size_t(n)), 0) << "place of race " << n + 1;
    // A new career has one open race, no points and 350 money.
    EXPECT_EQ(valueAt(b, 696), 1);
    EXPECT_EQ(valueAt(b, 700), 0);
    EXPECT_EQ(valueAt(b, 704), 350);
}

TEST_F(SaveFiles, CareerValuesSitAtTheirOffsets) {
    resetCareerRecord();
    career.carUnlocked[4] = career.carUnlocked[5] = true;
    // That is index 18 + 6 × 2 + 5 = 35, so offset 140.
    career.packetBought[2][5] = 1;    // offset 72 + (6 * 2 + 5) * 4
    career.racePlace[0] = 3;          // race 1
    career.racePlace[14] = 1;         // race 15
    career.openRaces = 15;
    career.careerPoints = 42;
    career.money = 1234;
    ASSERT_TRUE(writeCareerFile(file("career.inf").c_str()));
    const Bytes b = readBytes(file("career.inf"));
    ASSERT_EQ(b.size(), 708u);
    // Cars 4 and 5 sit at 4 × 4 = 16 and 5 × 4 = 20.
    EXPECT_EQ(valueAt(b, 16), 1);
    EXPECT_EQ(valueAt(b, 20), 1);
    EXPECT_EQ(valueAt(b, 140), 1);
    EXPECT_EQ(valueAt(b, 508), 3);
    // Race 15's place is at 508 + 8 × 14 = 620.
    EXPECT_EQ(valueAt(b, 620), 1);
    EXPECT_EQ(valueAt(b, 696), 15);
    EXPECT_EQ(valueAt(b, 700), 42);
    EXPECT_EQ(valueAt(b, 704), 1234);

    // And back: a fresh record reads the same values.
    resetCareerRecord();
    // Reading back after a reset proves the values come from the file and not from the record left
    // over in memory.
    EXPECT_EQ(readCareerFile(file("career.inf").c_str()).state, SaveFileState::Good);
    EXPECT_TRUE(career.carUnlocked[5]);
    EXPECT_FALSE(career.carUnlocked[6]);
    EXPECT_EQ(career.packetBought[2][5], 1);
    EXPECT_EQ(career.racePlace[14], 1);
    EXPECT_EQ(career.openRaces, 15);
    EXPECT_EQ(career.careerPoints, 42);
    EXPECT_EQ(career.money, 1234);
}

// Sizes 0, 704 and 707 all fall short of 708. The 0x01 fill and the odd values set before each
// read (money 77, open races 9, car 0 locked) must all give way to a new career.
TEST_F(SaveFiles, MissingOrShortCareerGivesANewCareer) {
    for (size_t size : {size_t(0), size_t(704), size_t(707)}) {
        writeBytes(file("career.inf"), Bytes(size, 0x01));
        career.money = 77;
        career.openRaces = 9;
        career.carUnlocked[0] = false;
        readCareerFile(file("career.inf").c_str());
        EXPECT_EQ(career.money, 350) << size;
        EXPECT_EQ(career.openRaces, 1) << size;
        EXPECT_TRUE(career.carUnlocked[0]) << size;
        EXPECT_FALSE(career.carUnlocked[4]) << size;
    }
    // The same holds when the file is missing entirely.
    fs::remove(file("career.inf"));
    career.money = 77;
    readCareerFile(file("career.inf").c_str());
    EXPECT_EQ(career.money, 350);
}

// The first save gives a known good file. The second save is made to fail part of the way through,
// and the file on disk must still be byte for byte the first one. No .tmp file may be left, so the
// writer must remove its temporary file when it fails.
TEST_F(SaveFiles, ASaveThatFailsHalfWayLeavesTheOldFileIntact) {
    resetCareerRecord();
    career.money = 1111;
    ASSERT_TRUE(writeCareerFile(file("career.inf").c_str()));
    const Bytes before = readBytes(file("career.inf"));

    // Let no file grow past 100 bytes: the 708-byte write stops part of the way through.
    struct rlimit old {};
    // The old limit is kept so it can be restored right after the failing write.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with an error instead.
    sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    career.money = 2222;
    const bool saved = writeCareerFile(file("career.inf").c_str());
    // Limit and handler are restored before anything else writes, so gtest's own output and later
    // tests are not cut off at 100 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(file("career.inf")), before);
    EXPECT_FALSE(fs::exists(file("career.inf") + ".tmp"));
}

TEST_F(SaveFiles, ASaveIntoAMissingFolderFailsWithoutTouchingAnything) {
    // The path runs through folders that do not exist, so the writer must report failure.
    EXPECT_FALSE(writeOptionsFile(defaultOptions, file("no/such/folder/menu.inf").c_str()));
}

// careerRecordProblem returns an empty string for an acceptable record and otherwise a message
// that contains the bad value. Each case changes one value of a freshly reset record. Flags must
// be 0 or 1, a place 0 to 4, open races 1 to 15, points 0 to maxCareerPoints and money 0 to
// maxMoney.
TEST_F(SaveFiles, CareerValuesAreCheckedAtTheEdgesOfTheirRanges) {
    const struct {
        // The index is in values, not bytes: car flags are 0–17, packets 18–125, race n's flag is
        // 126 + 2(n − 1) and its place the one after, and 174–176 are open races, points and
        // money.
        size_t value;   // index of the value in the file
        int32_t stored;
        bool accepted;
    } cases[] = {
        {0, 1, true},      {0, 7, false},          {17, -1, false},             // car flags
        {18, 1, true},     {18, 2, false},         {125, 2147483647, false},    // packets
        {126, 0, true},    {126, 2, false},        {127, 4, true},              // race 1: flag, place
        {127, 5, false},   {127, -1, false},       {173, 3, true},              // race 24's place
        {174, 1, true},    {174, 15, true},        {174, 0, false}, {174, 16, false},   // open races
        {175, maxCareerPoints, true}, {175, maxCareerPoints + 1, false}, {175, -1, false},
        {176, maxMoney, true}, {176, maxMoney + 1, false}, {176, -350, false},
    };
    for (const auto& c : cases) {
        resetCareerRecord();
        // packCareerRecord lays the global record out in file order, so one entry can be spoiled
        // without building a file.
        int32_t values[careerValueCount];
        packCareerRecord(values);
        values[c.value] = c.stored;
        const std::string problem = careerRecordProblem(values);
        EXPECT_EQ(problem.empty(), c.accepted) << "value " << c.value << " = " << c.stored << ": " << problem;
        if (!c.accepted) {
            // The message must name the offending number, so the player can see what went wrong.
            EXPECT_NE(problem.find(std::to_string(c.stored)), std::string::npos) << problem;
        }
    }
}

// Once protectSaveFile is called on a path, both writers must refuse it and give a reason through
// why. The 700 bytes of 0x5A must stay as they are, and no temporary file may appear.
TEST_F(SaveFiles, AProtectedSaveIsNeverWritten) {
    const std::string path = file("career.inf");
    writeBytes(path, Bytes(700, 0x5A));
    protectSaveFile(path.c_str());
    std::string why;
    EXPECT_FALSE(writeCareerFile(path.c_str(), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(writeOptionsFile(defaultOptions, path.c_str()));
    EXPECT_EQ(readBytes(path), Bytes(700, 0x5A));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// keepDamagedFile moves the file to a name that starts with path + ".damaged-" and returns that
// name; the original path is then gone. Three moves in a row must give three different names, even
// within the same clock second.
TEST_F(SaveFiles, ADamagedFileIsKeptUnderANewNameThatNeverReplacesAnother) {
    const std::string path = file("career.inf");
    std::vector<std::string> kept;
    for (int i = 0; i < 3; ++i) {
        // Each round has its own length and fill, so every kept file can be matched to the round
        // that made it.
        writeBytes(path, Bytes(size_t(10 + i), uint8_t(i)));
        kept.push_back(keepDamagedFile(path));
        ASSERT_FALSE(kept.back().empty());
        EXPECT_FALSE(fs::exists(path));
    }
    // Three in the same second or not: three names, each with its own bytes.
    for (int i = 0; i < 3; ++i) {
        // rfind with position 0 only matches at the start, so this is a starts-with test.
        EXPECT_EQ(kept[size_t(i)].rfind(path + ".damaged-", 0), 0u) << kept[size_t(i)];
        EXPECT_EQ(readBytes(kept[size_t(i)]), Bytes(size_t(10 + i), uint8_t(i)));
    }
}

// ---- The saves at start-up, as the game reads them -------------------------------------------

std::vector<std::string> boxTexts;
// Stands in for the message box: it records "title: text" and answers IDOK, so tests can count and
// read what the player would have been told without opening a window.
int recordBox(const char* text, const char* title, unsigned) {
    boxTexts.push_back(std::string(title) + ": " + text);
    return IDOK;
}

// Builds a whole 708-byte career file with acceptable values: cars 0–4 unlocked, packet value 18,
// race 1 done (126) with place 2 (127), open races 2 (174), points 100 (175) and money 1234 (176).
// Each pair in changes overwrites one value by its index before the values are written
// little-endian.
Bytes careerBytes(std::initializer_list<std::pair<size_t, int32_t>> changes = {}) {
    // Two races open, 100 points, 1234 money, car 4 and a packet of car 0 bought.
    std::vector<int32_t> v(careerValueCount, 0);
    for (int c = 0; c < 5; ++c)
        v[size_t(c)] = 1;
    v[18] = 1;
    v[126] = 1;
    v[127] = 2;
    v[174] = 2;
    v[175] = 100;
    v[176] = 1234;
    for (const auto& [index, value] : changes)
        v[index] = value;
    Bytes b;
    for (int32_t value : v)
        for (int k = 0; k < 4; ++k)
            b.push_back(uint8_t(uint32_t(value) >> (8 * k)));
    return b;
}

// Six values written little-endian, as in the options file layout.
Bytes optionsBytes(std::array<int32_t, 6> v) {
    Bytes b;
    for (int32_t value : v)
        for (int k = 0; k < 4; ++k)
            b.push_back(uint8_t(uint32_t(value) >> (8 * k)));
    return b;
}

// A fixed seed makes the random file the same on every run, so a failure can be reproduced; each
// byte is the low byte of one draw.
Bytes randomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes b(size);
    for (auto& byte : b)
        byte = uint8_t(random());
    return b;
}

struct StartupCase {
    const char* name;
    const char* file;       // "career.inf" or "menu.inf"
    Bytes bytes;
    bool asFolder;          // a folder in the file's place: it cannot be read
    const char* problem;    // what the player is told is wrong
};

// The start-up code uses relative "base/" paths, so each test moves the working directory into a
// fresh temporary folder that holds base, and installs recordBox. TearDown removes the handler,
// goes back to the old directory and deletes the folder.
class StartupSaves : public ::testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override {
        old = fs::current_path();
        folder = fs::temp_directory_path() / ("quelvane-startup-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "base");
        fs::current_path(folder);
        boxTexts.clear();
        setMessageBoxHandler(recordBox);
    }
    void TearDown() override {
        setMessageBoxHandler(nullptr);
        fs::current_path(old);
        fs::remove_all(folder);
    }
    // The start-up's own steps, in its order.
    static void startUp() {
        // Leftover .tmp files are cleared before either save is read. keepDamagedSaves runs last
        // because it needs the checks from both reads.
        removeInterruptedSaves();
        const SaveFileCheck options = applyOptionsAtStartup();
        const SaveFileCheck careerCheck = readCareerFile();
        keepDamagedSaves(options, careerCheck);
    }
    // Finds the files in base whose names start with name + ".damaged-", that is, the ones
    // keepDamagedFile left behind.
    static std::vector<fs::path> keptFiles(const std::string& name) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator("base"))
            if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    fs::path old, folder;
};

// Each case spoils one save and writes the other one whole. Money 9 and depth 9 are set
// beforehand, so every expected value below can only have come from a file or from the defaults.
TEST_P(StartupSaves, ADamagedSaveIsKeptToldAndReplacedByTheDefaults) {
    const StartupCase& c = GetParam();
    const std::string path = std::string("base/") + c.file;
    if (c.asFolder)
        fs::create_directories(path + "/inside");
    else
        SaveFiles::writeBytesTo(path, c.bytes);
    // The other save is whole and must stay as it is.
    const bool careerDamaged = std::string(c.file) == "career.inf";
    // The whole options file holds resolution 0, colour 16, depth 16, sound off, music on, spare
    // 5.
    if (careerDamaged)
        SaveFiles::writeBytesTo("base/menu.inf", optionsBytes({0, 16, 16, 0, 1, 5}));
    else
        SaveFiles::writeBytesTo("base/career.inf", careerBytes());
    career.money = 9;
    gameOptions.depthBits = 9;

    startUp();

    const auto kept = keptFiles(c.file);
    // Exactly one copy is kept. For the folder case the whole folder is moved, "inside" included.
    ASSERT_EQ(kept.size(), 1u) << c.name;
    if (c.asFolder)
        EXPECT_TRUE(fs::exists(kept[0] / "inside")) << c.name;
    else
        EXPECT_EQ(SaveFiles::readBytesFrom(kept[0].string()), c.bytes) << c.name;
    EXPECT_FALSE(fs::exists(path)) << c.name << ": the damaged file is still under its name";
    // The player is told once, and the message names both the problem and the kept file.
    ASSERT_EQ(boxTexts.size(), 1u) << c.name;
    EXPECT_NE(boxTexts[0].find(c.problem), std::string::npos) << boxTexts[0];
    EXPECT_NE(boxTexts[0].find(kept[0].filename().string()), std::string::npos) << boxTexts[0];
    // When the career is damaged the career falls back to a new one, while the options still come
    // from the whole menu.inf (depth 16). When the options are damaged, the options fall back to
    // the defaults and money 1234 still comes from the whole career.inf.
    if (careerDamaged) {
        EXPECT_EQ(career.money, 350) << c.name;
        EXPECT_EQ(career.openRaces, 1) << c.name;
        EXPECT_FALSE(career.carUnlocked[4]) << c.name;
        EXPECT_EQ(gameOptions.depthBits, 16) << c.name;
    } else {
        EXPECT_EQ(gameOptions.depthBits, 24) << c.name;
        EXPECT_GE(gameOptions.resolutionIndex, 0);
        EXPECT_LE(gameOptions.resolutionIndex, 4);
        EXPECT_TRUE(gameOptions.colorBits == 16 || gameOptions.colorBits == 32);
        EXPECT_EQ(career.money, 1234) << c.name;
    }

    // The game's next save goes beside the kept file.
    ASSERT_TRUE(careerDamaged ? writeCareerFile() : saveOptionsAtShutdown()) << c.name;
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(keptFiles(c.file).size(), 1u);
}

// Each case's problem text must appear in the message. Random bytes of the right length give
// "could not be used", and an options file of 100000 bytes is refused for its size. The case name
// also serves as the test name.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupSaves,
    ::testing::Values(
        StartupCase{"career_empty", "career.inf", {}, false, "it is 0 bytes long"},
        StartupCase{"career_short", "career.inf", [] { Bytes b = careerBytes(); b.resize(704); return b; }(), false,
                    "it is 704 bytes long (a career file has 708)"},
        StartupCase{"career_long", "career.inf", [] { Bytes b = careerBytes(); b.push_back(0); return b; }(), false,
                    "709 bytes"},
        StartupCase{"career_unreadable", "career.inf", {}, true, "could not be read"},
        StartupCase{"career_open_races", "career.inf", careerBytes({{174, 816403949}}), false,
                    "open races is 816403949"},
        StartupCase{"career_negative_money", "career.inf", careerBytes({{176, -5000}}), false, "money is -5000"},
        StartupCase{"career_huge_packet", "career.inf", careerBytes({{20, 2147483647}}), false,
                    "packet 3 of car 1 is 2147483647"},
        StartupCase{"career_flag", "career.inf", careerBytes({{6, 7}}), false, "car 7 is 7"},
        StartupCase{"career_random", "career.inf", randomBytes(708, 1), false, "could not be used"},
        StartupCase{"options_empty", "menu.inf", {}, false, "it is 0 bytes long (an options file has 24)"},
        StartupCase{"options_short", "menu.inf", Bytes(20, 0), false, "20 bytes"},
        StartupCase{"options_long", "menu.inf", Bytes(28, 0), false, "28 bytes"},
        StartupCase{"options_unreadable", "menu.inf", {}, true, "could not be read"},
        StartupCase{"options_depth", "menu.inf", optionsBytes({0, 32, 1000, 1, 1, 0}), false,
                    "depth buffer is 1000"},
        StartupCase{"options_random_large", "menu.inf", randomBytes(100000, 2), false, "larger than 64 kB"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StartupSaves, WholeSavesAreReadAndAnInterruptedSaveIsForgotten) {
    // Both saves are whole. The career.inf.tmp is whole too, with money 999, yet the main file
    // must still be the one that is used.
    SaveFiles::writeBytesTo("base/career.inf", careerBytes());
    SaveFiles::writeBytesTo("base/menu.inf", optionsBytes({0, 16, 16, 0, 1, 5}));
    // What a kill in the middle of a save leaves: a temporary file, whole or not.
    SaveFiles::writeBytesTo("base/career.inf.tmp", careerBytes({{176, 999}}));
    SaveFiles::writeBytesTo("base/menu.inf.tmp", Bytes(7, 1));

    startUp();

    // A leftover temporary file is dropped silently: no message, no .tmp files left, nothing kept
    // as damaged, and money 1234 rather than 999.
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_FALSE(fs::exists("base/career.inf.tmp"));
    EXPECT_FALSE(fs::exists("base/menu.inf.tmp"));
    EXPECT_TRUE(keptFiles("career.inf").empty());
    EXPECT_EQ(SaveFiles::readBytesFrom("base/career.inf"), careerBytes());
    EXPECT_EQ(career.money, 1234);
    EXPECT_EQ(career.openRaces, 2);
    EXPECT_TRUE(career.carUnlocked[4]);
    EXPECT_EQ(career.packetBought[0][0], 1);
    EXPECT_EQ(gameOptions.resolutionIndex, 0);
    EXPECT_EQ(gameOptions.depthBits, 16);
    EXPECT_EQ(gameOptions.optionsSpare, 5);
}

TEST_F(StartupSaves, MissingSavesAreAFirstStartWithoutAWord) {
    // With no saves at all, start-up is silent and uses a new career (350 money) and the default
    // options (resolution 1, depth 24).
    career.money = 9;
    startUp();
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(career.money, 350);
    EXPECT_EQ(gameOptions.resolutionIndex, 1);
    EXPECT_EQ(gameOptions.depthBits, 24);
}

TEST_F(StartupSaves, ASaveThatFailsIsToldToThePlayer) {
    // Without the base folder the career file cannot be created. The single message must name the
    // path and include the system's error text for a missing folder.
    fs::remove_all("base");   // nowhere to save
    EXPECT_FALSE(saveCareer());
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find("base/career.inf"), std::string::npos) << boxTexts[0];
    EXPECT_NE(boxTexts[0].find("No such file or directory"), std::string::npos) << boxTexts[0];
}

TEST(GamePaths, BackslashesBecomeSlashes) {
    // Backslash separators become forward slashes; a path that already uses slashes comes back
    // unchanged.
    EXPECT_EQ(gamePath(".\\base\\menu.inf"), "./base/menu.inf");
    EXPECT_EQ(gamePath("base/career.inf"), "base/career.inf");
}

} // namespace
