// The wrong-way rule: which motions count as against the path, on a small square circuit, and how
// long they must last before the sign shows.
#include "race/aiPath.h"
#include "race/wrongWay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A 100 x 100 square driven +x, then +z, then -x, then -z back to point 0 at the origin.
const AiPathPoint square[8] = {
    {0, 0, 0, 0, 0},   {50, 0, 0, 0, 0},   {100, 0, 0, 0, 0}, {100, 0, 50, 0, 0},
    {100, 0, 100, 0, 0}, {50, 0, 100, 0, 0}, {0, 0, 100, 0, 0}, {0, 0, 50, 0, 0},
};

struct MotionCase {
    const char* name;
    int nextPoint;
    Vec3 position, velocity;
    bool against;
};
void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }
class WrongWayMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(WrongWayMotion, IsMeasuredAgainstThePathNearTheCar) {
    const MotionCase& c = GetParam();
    EXPECT_EQ(movingAgainstPath(square, 8, c.nextPoint, c.position, c.velocity), c.against);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongWayMotion,
    ::testing::Values(
        MotionCase{"Along", 1, {25, 0, 0}, {20, 0, 0}, false},
        MotionCase{"Against", 1, {25, 0, 0}, {-20, 0, 0}, true},
        MotionCase{"Sideways", 1, {25, 0, 0}, {0, 0, 20}, false},
        MotionCase{"AtAHundredDegrees", 1, {25, 0, 0}, {-3.5f, 0, 20}, false},
        MotionCase{"BackAtAnAngle", 1, {25, 0, 0}, {-15, 0, 12}, true},
        MotionCase{"AtWalkingPace", 1, {25, 0, 0}, {-0.45f, 0, 0}, false},
        MotionCase{"JustFasterThanWalking", 1, {25, 0, 0}, {-0.6f, 0, 0}, true},
        MotionCase{"FallingStraightDown", 1, {25, 0, 0}, {0, -20, 0}, false},
        MotionCase{"HeightIgnored", 1, {25, 5, 0}, {-20, -3, 0}, true},
        // The last point leads to point 0: on that segment the path runs -z.
        MotionCase{"WrapAgainst", 0, {0, 0, 25}, {0, 0, 20}, true},
        MotionCase{"WrapAlong", 0, {0, 0, 25}, {0, 0, -20}, false},
        MotionCase{"WrapAlongPastTheStart", 1, {0, 0, 5}, {0, 0, -20}, false},
        // Point 1 passed, then turned round and driven back over the start onto the last side.
        MotionCase{"WrapBackOverTheStart", 2, {0, 0, 30}, {0, 0, 20}, true},
        // Turned round after point 4 and driven back down the second side past point 3: the path
        // there runs +z.
        MotionCase{"BackPastTheLastPoint", 5, {100, 0, 30}, {0, 0, -20}, true},
        // Round the corner at point 2: across the second side is sideways, though it runs
        // against the first side's direction.
        MotionCase{"AcrossAfterTheCorner", 3, {99, 0, 10}, {-20, 0, 0}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WrongWayMotion, AnEmptyOrSinglePointPathIsNeverAgainst) {
    EXPECT_FALSE(movingAgainstPath(square, 0, 0, {25, 0, 0}, {-20, 0, 0}));
    EXPECT_FALSE(movingAgainstPath(square, 1, 0, {25, 0, 0}, {-20, 0, 0}));
}

// Frames of (against, seconds) and whether the sign shows after them.
struct TimingCase {
    const char* name;
    std::vector<std::pair<bool, float>> frames;
    bool shown;
};
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }
class WrongWayTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(WrongWayTiming, ShowsAfterMoreThanASecondWithoutABreak) {
    WrongWayWatch watch;
    for (const auto& [against, seconds] : GetParam().frames)
        advanceWrongWay(watch, against, seconds);
    EXPECT_EQ(watch.shown, GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongWayTiming,
    ::testing::Values(
        TimingCase{"UnderASecond", {{true, 0.3f}, {true, 0.3f}, {true, 0.3f}}, false},
        TimingCase{"ExactlyASecond", {{true, 0.5f}, {true, 0.5f}}, false},
        TimingCase{"OverASecond", {{true, 0.3f}, {true, 0.3f}, {true, 0.3f}, {true, 0.2f}}, true},
        TimingCase{"ABreakStartsAgain", {{true, 0.9f}, {false, 0.01f}, {true, 0.9f}}, false},
        TimingCase{"GoesAtOnceWhenTurnedBack", {{true, 1.5f}, {false, 0.01f}}, false},
        TimingCase{"StaysWhileAgainst", {{true, 1.5f}, {true, 0.01f}, {true, 3.0f}}, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
