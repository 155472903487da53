// The race interface's rules that need no window: the drift line's look, the needle's sweep and
// the turn arrow's motion.
#include "render/raceInterfaceLocal.h"
#include "game/gameState.h"

#include <gtest/gtest.h>

namespace {

struct DriftCase {
    float score;
    float alpha;
    unsigned color;   // 0 white, 1 red, 2 green
};
class DriftText : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DriftText, FadesInAndChangesColourWithTheScore) {
    float alpha = -1;
    unsigned color = 99;
    driftTextStyle(GetParam().score, alpha, color);
    EXPECT_FLOAT_EQ(alpha, GetParam().alpha);
    EXPECT_EQ(color, GetParam().color);
}
INSTANTIATE_TEST_SUITE_P(Scores, DriftText,
                         ::testing::Values(DriftCase{3.0f, 0.6f, 0}, DriftCase{5.0f, 1.0f, 0}, DriftCase{25.0f, 1.0f, 0},
                                           DriftCase{30.0f, 1.0f, 2}, DriftCase{50.0f, 1.0f, 2},
                                           DriftCase{60.0f, 1.0f, 1}));

struct NeedleCase {
    float rpm;
    float degrees;
};
class NeedleSweep : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(NeedleSweep, ClampsToTheDial) { EXPECT_NEAR(speedometerNeedleAngle(GetParam().rpm), GetParam().degrees, 1e-3f); }
INSTANTIATE_TEST_SUITE_P(Speeds, NeedleSweep,
                         ::testing::Values(NeedleCase{0.0f, 152.5f}, NeedleCase{1000.0f, 152.5f},
                                           NeedleCase{2000.0f, 117.5f}, NeedleCase{7943.0f, -90.5f},
                                           NeedleCase{12000.0f, -90.5f}));

struct ArrowCase {
    const char* name;
    float angle, turn, frameFactor;
    float expected;
};
class ArrowMotion : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowMotion, StepsTowardsTheBend) {
    EXPECT_NEAR(stepArrowAngle(GetParam().angle, GetParam().turn, GetParam().frameFactor), GetParam().expected, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(
    Steps, ArrowMotion,
    ::testing::Values(ArrowCase{"TurnsLeftByOneStep", 0.0f, 0.5f, 1.0f, 1.5f},
                      ArrowCase{"TurnsRightByOneStep", 0.0f, -0.5f, 2.0f, -3.0f},
                      // Just past the target it steps down and back up: it jitters around the bend.
                      ArrowCase{"JittersPastTarget", 57.5f, 1.0f, 1.0f, 57.5f},
                      ArrowCase{"JustBelowTargetOvershoots", 57.0f, 1.0f, 1.0f, 58.5f},
                      // The target is clamped to 90 degrees either way.
                      ArrowCase{"ClampsAtNinety", 90.0f, 3.0f, 1.0f, 90.0f},
                      ArrowCase{"ClampsAtMinusNinety", -91.0f, -3.0f, 1.0f, -89.5f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The turn arrow's reading of the path: a car driving along the incoming leg towards the next
// point, with the outgoing leg turning by the case's bend.
struct PathCase {
    const char* name;
    Vec3 next;          // the point after the next one; the incoming leg runs along +x to (0, 0, 0)
    Vec3 velocity;
    Vec3 position;
    float turn;         // radians, positive to the left
    float alpha;
    bool alongPath;
};
class TurnArrowPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(TurnArrowPath, ReadsTheBendAheadAndTheCarsHeading) {
    const PathCase& c = GetParam();
    const TurnArrowView view = turnArrowView({-40, 0, 0}, {0, 0, 0}, c.next, c.velocity, c.position);
    EXPECT_NEAR(view.turn, c.turn, 1e-3f);
    EXPECT_NEAR(view.alpha, c.alpha, 1e-3f);
    EXPECT_EQ(view.alongPath, c.alongPath);
}
INSTANTIATE_TEST_SUITE_P(
    Paths, TurnArrowPath,
    ::testing::Values(
        PathCase{"Straight", {40, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0.0f, 0.999f, true},
        // -z is to the left of a car heading +x.
        PathCase{"LeftBend", {0, 0, -40}, {10, 0, 0}, {0, 0, 0}, 1.5708f, 0.999f, true},
        PathCase{"RightBend", {30, 0, 30}, {10, 0, 0}, {0, 0, 0}, -0.7854f, 0.999f, true},
        // 100 units before the point: (30000 - 10000) x 0.0000333.
        PathCase{"FadesWithDistance", {40, 0, 0}, {10, 0, 0}, {-100, 0, 0}, 0.0f, 0.666f, true},
        PathCase{"GoneBeyondAbout173", {40, 0, 0}, {10, 0, 0}, {-180, 0, 0}, 0.0f, -0.0799f, true},
        PathCase{"HiddenWhenHeadingAway", {40, 0, 0}, {5, 0, -10}, {0, 0, 0}, 0.0f, 0.999f, false},
        PathCase{"ShownJustInsideFortyFive", {40, 0, 0}, {10, 0, 9.5f}, {0, 0, 0}, 0.0f, 0.999f, true},
        // A car at rest has no direction: the arrow stays.
        PathCase{"CarAtRest", {40, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.999f, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}
