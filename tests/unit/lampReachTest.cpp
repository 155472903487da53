// Which city groups a street lamp can light: the test that lets the city skip a lamp's work for a
// group must never skip a group that the lighting shader would light, and must skip the groups
// plainly outside the cone.
#include "render/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// The lighting shader's own test: a point gets some of the lamp when its spot factor is above 0.
bool shaderLights(const float position[3], const float direction[3], int focus, const float point[3]) {
    float toLight[3], distance2 = 0.0f, along = 0.0f;
    for (int k = 0; k < 3; ++k) {
        toLight[k] = position[k] - point[k];
        distance2 += toLight[k] * toLight[k];
        along += toLight[k] * direction[k];
    }
    const float cosine = -along / std::sqrt(distance2 + 0.0001f);
    return (cosine - 1.0f + 0.13f * float(focus)) * 3.0f > 0.0f;
}

const float down[3] = {0.0f, -1.0f, 0.0f};
const float white[3] = {1.0f, 1.0f, 1.0f};
const float black[3] = {0.0f, 0.0f, 0.0f};

struct ReachCase {
    const char* name;
    float position[3];
    float direction[3];
    int focus;
    const float* colour;
    float box[6];
    bool reaches;
};
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class LampReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(LampReach, AsTheShaderLights) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(lampReachesBox(c.position, c.direction, c.focus, c.colour, c.box), c.reaches);
}

// A street lamp 7.5 high with focus 5 lights the ground up to about 20 from its foot.
INSTANTIATE_TEST_SUITE_P(
    Cases, LampReach,
    ::testing::Values(
        ReachCase{"groundUnderTheLamp", {0, 7.5f, 0}, {0, -1, 0}, 5, white, {-1, 0, -1, 1, 0.1f, 1}, true},
        ReachCase{"groundAtTheConesEdge", {0, 7.5f, 0}, {0, -1, 0}, 5, white, {19, 0, -1, 25, 0.1f, 1}, true},
        ReachCase{"groundPastTheConesEdge", {0, 7.5f, 0}, {0, -1, 0}, 5, white, {21, 0, -1, 25, 0.1f, 1}, false},
        ReachCase{"tallWallPastTheEdge", {0, 7.5f, 0}, {0, -1, 0}, 5, white, {30, 0, -5, 31, 60, 5}, false},
        ReachCase{"tallWallInsideTheEdge", {0, 7.5f, 0}, {0, -1, 0}, 5, white, {15, 0, -5, 16, 60, 5}, true},
        ReachCase{"aboveTheLamp", {0, 7.5f, 0}, {0, -1, 0}, 5, white, {-5, 8, -5, 5, 30, 5}, false},
        ReachCase{"lampWithoutColour", {0, 7.5f, 0}, {0, -1, 0}, 5, black, {-1, 0, -1, 1, 0.1f, 1}, false},
        ReachCase{"focusZeroLightsNothing", {0, 7.5f, 0}, {0, -1, 0}, 0, white, {-1, 0, -1, 1, 0.1f, 1}, false},
        ReachCase{"wideFocusLightsAbove", {0, 7.5f, 0}, {0, -1, 0}, 8, white, {-5, 8, -5, 5, 30, 5}, true},
        ReachCase{"pointingUp", {0, 0, 0}, {0, 1, 0}, 5, white, {-1, 10, -1, 1, 11, 1}, true},
        ReachCase{"pointingUpGroundBelow", {0, 0, 0}, {0, 1, 0}, 5, white, {-1, -5, -1, 1, -1, 1}, false},
        ReachCase{"tiltedTowardsTheBox", {0, 10, 0}, {0.7071f, -0.7071f, 0}, 5, white, {9, 0, -1, 11, 1, 1}, true},
        ReachCase{"tiltedAwayFromTheBox", {0, 10, 0}, {0.7071f, -0.7071f, 0}, 5, white, {-31, 0, -1, -29, 1, 1},
                  false},
        // A direction twice as long widens the shader's cone: the ground at 25 is then lit.
        ReachCase{"longDirectionWidens", {0, 7.5f, 0}, {0, -2, 0}, 5, white, {24, 0, -1, 26, 0.1f, 1}, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Random lamps and boxes: every box in which a sample point is lit by the shader's test must be
// kept, and boxes are still skipped (the test is not everything-passes).
TEST(LampReachSweep, NeverSkipsALitBox) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f), size(0.1f, 30.0f), unit(-1.0f, 1.0f);
    int skipped = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const float position[3] = {coordinate(random), coordinate(random) * 0.3f + 8.0f, coordinate(random)};
        float direction[3] = {0.0f, -1.0f, 0.0f};
        if (trial % 2 == 1) {   // half of them tilted every way
            float length = 0.0f;
            for (float& d : direction) {
                d = unit(random);
                length += d * d;
            }
            length = std::sqrt(length);
            for (float& d : direction)
                d /= length > 0.0f ? length : 1.0f;
        }
        const int focus = 3 + trial % 5;
        float box[6];
        for (int k = 0; k < 3; ++k) {
            box[k] = coordinate(random);
            box[k + 3] = box[k] + size(random);
        }
        bool lit = false;
        for (int i = 0; i <= 6 && !lit; ++i)
            for (int j = 0; j <= 6 && !lit; ++j)
                for (int l = 0; l <= 6 && !lit; ++l) {
                    const float point[3] = {box[0] + (box[3] - box[0]) * float(i) / 6.0f,
                                            box[1] + (box[4] - box[1]) * float(j) / 6.0f,
                                            box[2] + (box[5] - box[2]) * float(l) / 6.0f};
                    lit = shaderLights(position, direction, focus, point);
                }
        const bool kept = lampReachesBox(position, direction, focus, white, box);
        if (lit) {
            EXPECT_TRUE(kept) << "trial " << trial << ": a lit box was skipped";
        }
        skipped += kept ? 0 : 1;
    }
    EXPECT_GT(skipped, 1000);
}

}  // namespace
