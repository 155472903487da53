// The key bindings file: its reader on good and bad text, the start-up load that writes the
// defaults, and the key state combined from the keyboard's bound keys and the pads.
#include "common/fileIo.h"
#include "platform/platform.h"
#include "shell/keyBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Every parse goes under the same file name, so the tests can look for the "base/controls.txt:N: "
// prefix that the problems carry.
KeyBindings parse(const std::string& text, std::vector<std::string>& problems) {
    return parseKeyBindings(text, "base/controls.txt", problems);
}

// Two tables count as the same only when their first 256 bytes of actsAs match exactly.
bool sameBindings(const KeyBindings& a, const KeyBindings& b) { return std::memcmp(a.actsAs, b.actsAs, 256) == 0; }

TEST(KeyBindingsFile, TheWrittenDefaultsReadBackAsTheDefaults) {
    std::vector<std::string> problems;
    const KeyBindings read = parse(defaultKeyBindingsText(), problems);
    // The streamed message is only built when the check fails, so front() is read only when
    // problems holds something.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(sameBindings(read, defaultKeyBindings()));
    // Each physical key and the key it should act as: W, S, A and D stand in for the arrows, and
    // Shift for Space; keys that are not bound, such as F, act as themselves.
    const struct {
        int physical, actsAs;
    } defaults[] = {{'W', VK_UP}, {'S', VK_DOWN}, {'A', VK_LEFT}, {'D', VK_RIGHT}, {VK_SHIFT, VK_SPACE},
                    {VK_UP, VK_UP}, {VK_SPACE, VK_SPACE}, {'F', 'F'}, {VK_RETURN, VK_RETURN}};
    for (const auto& d : defaults)
        EXPECT_EQ(read.actsAs[d.physical], d.actsAs) << keyName(d.physical);
}

TEST(KeyBindingsFile, ListedKeysActAsTheirActionAndTheRestAsThemselves) {
    std::vector<std::string> problems;
    // Comments, blank lines, leading spaces, spaces around "=", any letter case in key names and
    // several keys on one line must all be accepted.
    const KeyBindings read = parse("# mine\n\n  version 1\nthrottle=q\nnitro = x ctrl\n  pause = P F10\nleft = Left\n",
                                   problems);
    EXPECT_TRUE(problems.empty());
    const struct {
        int physical, actsAs;
    } cases[] = {{'Q', VK_UP},   {'X', VK_SPACE},       {VK_CONTROL, VK_SPACE}, {'P', VK_ESCAPE}, {VK_F1 + 9, VK_ESCAPE},
                 {VK_UP, VK_UP}, {'W', 'W'},            {VK_SHIFT, VK_SHIFT},   {VK_LEFT, VK_LEFT}};
    for (const auto& c : cases)
        EXPECT_EQ(read.actsAs[c.physical], c.actsAs) << keyName(c.physical);
}

// Each bad line is left out with one problem naming the file and its line; the good lines around
// it still count.
struct BadLine {
    const char* line;
    const char* problem;
};

class KeyBindingsBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(KeyBindingsBadLine, IsIgnoredWithItsLineNumber) {
    std::vector<std::string> problems;
    const KeyBindings read = parse(std::string("version 1\ncamera = V\n") + GetParam().line + "\nrecover = T\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("base/controls.txt:3: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
    // camera = V makes V act as 'C', and recover = T makes T act as 'R'; both must survive the bad
    // line between them.
    EXPECT_EQ(read.actsAs['V'], 'C');
    EXPECT_EQ(read.actsAs['T'], 'R');
    for (int key : {'G', 'H', 'J'})   // the keys the bad lines name stay themselves
        EXPECT_EQ(read.actsAs[key], key);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyBindingsBadLine,
                         ::testing::Values(BadLine{"jump = G", "unknown action \"jump\""},
                                           BadLine{"throttle = G Hyper", "unknown key name \"Hyper\""},
                                           BadLine{"throttle = G F13", "unknown key name \"F13\""},
                                           BadLine{"throttle G", "not \"action = key"},
                                           BadLine{"throttle =", "not \"action = key"},
                                           BadLine{"throttle brake = G", "not \"action = key"},
                                           BadLine{"brake = H V", "bound on an earlier line"}));

TEST(KeyBindingsFile, AMissingOrUnknownVersionGivesTheDefaults) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"throttle = Q\n", "no \"version 1\""},
        {"", "no \"version 1\""},
        {"# only a comment\n", "no \"version 1\""},
        {"version 2\nthrottle = Q\n", "base/controls.txt:1: unknown version"},
        {"version\nthrottle = Q\n", "unknown version"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_TRUE(sameBindings(parse(c.text, problems), defaultKeyBindings())) << c.text;
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(KeyNames, EveryNameLeadsBackToItsKey) {
    int named = 0;
    for (int vk = 1; vk < 256; ++vk)
        if (const char* name = keyName(vk)) {
            ++named;
            EXPECT_EQ(keyFromName(name), vk) << name;
        }
    // 26 letters, 10 digits, F1 to F12 and 19 other keys; each name must lead back to its own
    // code.
    EXPECT_EQ(named, 26 + 10 + 12 + 19);
    // Lookups ignore letter case, so "pagedown" and "w" both resolve; an unknown name gives 0.
    EXPECT_EQ(keyFromName("pagedown"), VK_NEXT);
    EXPECT_EQ(keyFromName("w"), 'W');
    for (const char* unknown : {"", "Up2", "F0", "F13", "#", "Sp ace"})
        EXPECT_EQ(keyFromName(unknown), 0) << unknown;
}

class KeyBindingsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the process id, and anything left in it from an earlier run is
        // removed before use.
        folder = fs::temp_directory_path() / ("quelvane-controls-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "controls.txt").string();
    }
    void TearDown() override {
        // keyBindings is global, so it is put back to the defaults for the tests that follow.
        keyBindings = defaultKeyBindings();
        fs::remove_all(folder);
    }
    static std::string contents(const std::string& file) {
        // The file is read in binary, so its bytes can be compared with the expected text exactly.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    fs::path folder;
    std::string path;
};

TEST_F(KeyBindingsLoad, AMissingFileIsWrittenWithTheDefaults) {
    // Starting from the identity bindings makes the switch to the defaults visible after the load.
    keyBindings = identityKeyBindings();
    std::ofstream(temporaryFileOf(path)) << "half";   // an interrupted write's leftover
    testing::internal::CaptureStderr();
    loadKeyBindings(path);
    const std::string err = testing::internal::GetCapturedStderr();
    // The leftover temporary file must give exactly one stderr line, and the file must end up
    // removed.
    EXPECT_NE(err.find("interrupted"), std::string::npos) << err;   // the leftover, and nothing else
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(contents(path), defaultKeyBindingsText());
    EXPECT_TRUE(sameBindings(keyBindings, defaultKeyBindings()));
    EXPECT_FALSE(fs::exists(temporaryFileOf(path)));
}

TEST_F(KeyBindingsLoad, AFilesProblemsGoToStandardErrorAndAnUnusableFileIsKept) {
    const struct {
        const char* text;
        const char* stderrLine;
        int throttleKey;   // the key that throttles after the load
    } cases[] = {
        {"version 1\nthrottle = Q\n", "", 'Q'},
        {"version 1\nthrottle = Q\nnitro = Hyper\n", ":3: unknown key name \"Hyper\"; the line is ignored\n", 'Q'},
        {"version 9\nthrottle = Q\n", ":1: unknown version", 'W'},
    };
    for (const auto& c : cases) {
        // trunc makes each case replace the file the previous case wrote.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        testing::internal::CaptureStderr();
        loadKeyBindings(path);
        const std::string err = testing::internal::GetCapturedStderr();
        // An empty expected line means stderr must stay empty.
        if (*c.stderrLine) {
            EXPECT_EQ(err.rfind(path, 0), 0u) << err;
            EXPECT_NE(err.find(c.stderrLine), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "");
        }
        EXPECT_EQ(keyBindings.actsAs[c.throttleKey], VK_UP) << c.text;
        EXPECT_EQ(contents(path), c.text);   // never rewritten
    }
}

TEST(KeyState, EachSourceHoldsItsKeyUntilItsOwnRelease) {
    const KeyBindings bindings = defaultKeyBindings();
    // keyboard and pad hold each source's raw state; keys is the combined output, recomputed on
    // every step.
    bool keyboard[256] = {}, pad[256] = {}, keys[256] = {};
    const struct {
        int keyboardKey;   // 0: none
        bool down;
        int padKey;        // 0: none
        bool padDown;
        bool upHeld, spaceHeld;
    } steps[] = {
        {VK_UP, true, 0, false, true, false},
        {'W', true, 0, false, true, false},
        {VK_UP, false, 0, false, true, false},     // W still throttles
        {0, false, VK_UP, true, true, false},      // and the pad too
        {'W', false, 0, false, true, false},       // the pad alone
        {VK_SHIFT, true, VK_UP, false, false, true},
        {0, false, VK_SPACE, true, false, true},
        {VK_SHIFT, false, 0, false, false, true},  // the pad's nitro stays
        {0, false, VK_SPACE, false, false, false},
    };
    int n = 0;
    for (const auto& s : steps) {
        if (s.keyboardKey)
            keyboard[s.keyboardKey] = s.down;
        if (s.padKey)
            pad[s.padKey] = s.padDown;
        // The two sources are combined afresh each time, so a release from one leaves an action
        // held while the other still holds it.
        combineKeyState(bindings, keyboard, pad, keys);
        EXPECT_EQ(keys[VK_UP], s.upHeld) << "step " << n;
        EXPECT_EQ(keys[VK_SPACE], s.spaceHeld) << "step " << n;
        EXPECT_FALSE(keys['W']) << "step " << n;   // a bound key is no longer itself
        EXPECT_FALSE(keys[VK_SHIFT]) << "step " << n;
        ++n;
    }
}

} // namespace
