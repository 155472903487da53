// The results of a race frame save a career race the moment its result is booked, so that a race
// won survives a game that never reaches its shutdown; a quick race, or a result already booked,
// writes nothing. Drawn under Mesa in a folder of its own.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SaveCase {
    const char* name;
    bool career;
    bool pending;
    bool saved;
};

class CareerSave : public ::testing::TestWithParam<SaveCase> {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("career save", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        buildFonts();
    }
    static void TearDownTestSuite() {
        deleteFonts();
        destroyGLContext();
        destroyWindow();
    }
    void SetUp() override {
        home = fs::current_path();
        folder = fs::temp_directory_path() / ("quelvane-career-save-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "base");
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(home);
        fs::remove_all(folder);
        session.careerRace = false;
        session.resultsPending = false;
        raceSession.raceFinished = false;
        raceSession.raceTimer = 0.0f;
    }
    fs::path home, folder;
};

TEST_P(CareerSave, WrittenWhenTheResultIsBooked) {
    const SaveCase& c = GetParam();
    resetCareerRecord();
    session.careerRace = c.career;
    session.resultsPending = c.pending;
    raceSession.raceFinished = true;
    raceSession.countdownActive = false;
    session.raceNumber = 1;
    raceSession.playerPlace = 1;
    raceSession.raceTimer = 1.5f;   // past the second after the finish at which the result is booked
    frameClock.frameFactor = 1.67f;
    const int32_t pointsBefore = career.careerPoints;

    runRaceOverlays(true);

    const fs::path file = folder / "base" / "career.inf";
    ASSERT_EQ(fs::exists(file), c.saved);
    if (!c.saved)
        return;
    EXPECT_GT(career.careerPoints, pointsBefore) << "the first place was booked";
    int32_t expected[careerValueCount];
    packCareerRecord(expected);
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof expected), 0) << "the file holds the career as booked";
}

INSTANTIATE_TEST_SUITE_P(Races, CareerSave,
                         ::testing::Values(SaveCase{"careerRaceBooked", true, true, true},
                                           SaveCase{"careerRaceAlreadyBooked", true, false, false},
                                           SaveCase{"quickRace", false, false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
