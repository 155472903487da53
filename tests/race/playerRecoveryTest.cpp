// The player's way back on the road, headless on map 1 of the generated data: when the key may be
// used, where the car goes, and the race frame's step that fades, puts the car back and times the
// two hints.
#include "raceTestSupport.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "race/streetLights.h"
#include "render/render.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The car's up axis (column 1) points straight down, so `axis(1).y` is -1: as far from upright as
// a car can be.
Mat3 onRoof() {
    Mat3 m;
    m.col[1] = {0.0f, -1.0f, 0.0f};
    m.col[2] = {0.0f, 0.0f, -1.0f};
    return m;
}

// The up axis lies along world +z, so `axis(1).y` is 0: neither on the wheels nor on the roof,
// which tests the overturned rule apart from the roof case.
Mat3 onSide() {
    Mat3 m;
    m.col[1] = {0.0f, 0.0f, 1.0f};
    m.col[2] = {0.0f, -1.0f, 0.0f};
    return m;
}

// Only the position of path point `i` is read; `i` must stay below `aiPathCount`, which the
// fixture checks is over 6.
Vec3 pathPoint(int i) { return {aiPath[i].x, aiPath[i].y, aiPath[i].z}; }

class PlayerRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string from `loadHeadlessRace` means map 1 loaded; the path must have more than
        // 6 points because the cases below use points up to 5 and the wrap to `n - 1`.
        ASSERT_EQ(loadHeadlessRace(1), "");
        ASSERT_GT(aiPathCount, 6);
        // The race under way: the countdown over and its clock stopped.
        raceSession.countdownActive = false;
        // With `frameFactor` 2, each `runRaceFrame` advances the race clock by 0.01 × 2 = 0.02 s,
        // the step `runFrames` converts seconds with.
        raceSession.raceTimer = 0.0f;
        frameClock.frameFactor = 2.0f;
    }
    // Unloading after every test lets the next `SetUp` load map 1 from scratch, so state does not
    // leak between tests.
    void TearDown() override { unloadRaceWorld(); }

    RaceCar& player() { return raceSession.cars[0]; }
    PlayerRecovery& recovery() { return raceSession.playerRecovery; }

    // Race frames without the drawing, with the player's controls, for `seconds` of race clock.
    void runFrames(float seconds, const DriverControls& controls = {}) {
        // Rounded to the nearest frame: 1.0 s gives 1.0 / 0.02 = 50 frames, and 0.05 s gives 2.5 +
        // 0.5, so 3 frames.
        const int frames = int(seconds / (0.01f * frameClock.frameFactor) + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Set before every frame, so the same controls count as held for the whole run.
            raceSession.playerControls = controls;
            runRaceFrame(false);
        }
    }
    // The player's car dropped onto its roof a little above where it stands.
    void turnPlayerOver() {
        setBodyRotation(player().body, onRoof());
        // Raised 1.5 units and stripped of all motion, the car falls straight onto its roof with
        // nothing to roll it back over.
        setBodyPosition(player().body, bodyPosition(player().body) + Vec3{0.0f, 1.5f, 0.0f});
        setBodyVelocity(player().body, {});
        setBodyAngularMomentum(player().body, {});
    }
};

struct RuleCase {
    const char* name;
    bool countdown;
    bool finished;
    float speed;        // along the car's nose, units/s
    Mat3 rotation;
    float pushTime;     // seconds the throttle already pushed the nose without moving it
    bool allowed;
};

// The pairs 1.4 and 1.6 bracket the speed limit, and 0.9 s against `noseAgainstWallTime` brackets
// the push time; the countdown and the finish refuse even an overturned car.
TEST_F(PlayerRecoveryTest, TheKeyWorksOnlyForAStuckOrOverturnedCarWhileTheRaceRuns) {
    const RuleCase cases[] = {
        {"still on its wheels", false, false, 0.0f, Mat3{}, 0.0f, true},
        {"crawling just under the walking pace", false, false, 1.4f, Mat3{}, 0.0f, true},
        {"driving on its wheels", false, false, 1.6f, Mat3{}, 0.0f, false},
        {"fast on its wheels", false, false, 20.0f, Mat3{}, 0.0f, false},
        {"sliding on its roof", false, false, 8.0f, onRoof(), 0.0f, true},
        {"sliding on its side", false, false, 8.0f, onSide(), 0.0f, true},
        {"nose against a wall for a second", false, false, 4.0f, Mat3{}, noseAgainstWallTime, true},
        {"nose against a wall not yet a second", false, false, 4.0f, Mat3{}, 0.9f, false},
        {"on its roof in the countdown", true, false, 0.0f, onRoof(), 0.0f, false},
        {"still in the countdown", true, false, 0.0f, Mat3{}, 0.0f, false},
        {"on its roof after the finish", false, true, 0.0f, onRoof(), 0.0f, false},
    };
    for (const RuleCase& c : cases) {
        raceSession.countdownActive = c.countdown;
        raceSession.raceFinished = c.finished;
        setBodyRotation(player().body, c.rotation);
        // The speed runs along the car's own nose, so the roof and side cases slide along their
        // turned forward axis.
        setBodyVelocity(player().body, c.rotation.axis(0) * c.speed);
        // A fresh `PlayerRecovery` per case means only `pushTime` differs; the rule reads the car
        // and this record, not `raceSession.playerRecovery`.
        PlayerRecovery r;
        r.pushTime = c.pushTime;
        EXPECT_EQ(playerRecoveryAllowed(player(), r), c.allowed) << c.name;
    }
}

TEST_F(PlayerRecoveryTest, TheCarGoesUprightToItsLastPassedPointFacingTheNextAtRest) {
    const int n = aiPathCount;
    struct PlaceCase {
        const char* name;
        int lapWaypoint;   // the next point that counts
        int expectedAt;
        int expectedFacing;
    };
    // The last passed point is the one before `lapWaypoint`, wrapping at the start: waypoint 0
    // gives point `n - 1`, which then faces point 0.
    const PlaceCase cases[] = {
        {"along the lap", 5, 4, 5},
        {"before the first pass of the start", 0, n - 1, 0},
        {"just past the start", 1, 0, 1},
    };
    for (const PlaceCase& c : cases) {
        player().lapWaypoint = c.lapWaypoint;
        setBodyRotation(player().body, onSide());
        setBodyVelocity(player().body, {3.0f, 1.0f, -2.0f});
        setBodyAngularMomentum(player().body, {50.0f, 0.0f, 10.0f});
        player().steerAngle = 0.6f;
        EXPECT_EQ(lastPassedPathPoint(player()), c.expectedAt) << c.name;

        // The car starts on its side, moving and spinning with the wheels turned, so each check
        // below shows what putting it back clears.
        putCarBackOnRoad(player());

        const Vec3 p = bodyPosition(player().body);
        const Vec3 at = pathPoint(c.expectedAt);
        EXPECT_NEAR(p.x, at.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.z, at.z, 1e-3f) << c.name;
        EXPECT_GE(p.y, at.y) << c.name << ": never below the point, so never in the road";
        EXPECT_LT(p.y, at.y + 1.0f) << c.name;
        const Mat3 r = bodyRotation(player().body);
        EXPECT_GT(r.axis(1).y, 0.999f) << c.name << ": upright";
        Vec3 ahead = pathPoint(c.expectedFacing) - at;
        // The height difference is dropped because an upright car can only face the horizontal
        // direction to the next point.
        ahead.y = 0.0f;
        EXPECT_GT(dot(r.axis(0), unitVector(ahead)), 0.999f) << c.name << ": facing the next point";
        EXPECT_EQ(vecLength(bodyVelocity(player().body)), 0.0f) << c.name;
        EXPECT_EQ(vecLength(bodyAngularMomentum(player().body)), 0.0f) << c.name;
        EXPECT_EQ(player().steerAngle, 0.0f) << c.name;
        EXPECT_EQ(player().lapWaypoint, c.lapWaypoint) << c.name << ": the lap count is not touched";
    }
}

TEST_F(PlayerRecoveryTest, TheRaceFrameOffersTheKeyFadesAndPutsTheOverturnedCarBack) {
    // With waypoint 3 next, point 2 is the last passed point, where the car should land.
    player().lapWaypoint = 3;
    player().progress = 3;
    turnPlayerOver();

    runFrames(1.0f);
    EXPECT_FALSE(recoveryHintDue()) << "one second on the roof is not yet stuck";
    // This brings the total to 2.2 s on the roof; the hint must come between 1 and 2.2 s.
    runFrames(1.2f);
    ASSERT_FALSE(carOnWheels(bodyRotation(player().body))) << "the car still lies on its roof";
    EXPECT_TRUE(recoveryHintDue()) << "two seconds on the roof";

    DriverControls r;
    r.recover = true;
    // Five frames of the key start the fade, but the car is only moved once the screen is fully
    // black.
    runFrames(0.1f, r);
    EXPECT_GT(recoveryFadeLevel(), 0.0f) << "the fade started";
    EXPECT_FALSE(recoveryHintDue()) << "no hint under the fade";
    EXPECT_FALSE(carOnWheels(bodyRotation(player().body))) << "the car moves only at full black";
    // Thirty more frames with the key held finish the fade; exactly one recovery shows that a held
    // key counts as a single press.
    runFrames(0.6f, r);   // the key held on: one press, one recovery

    EXPECT_EQ(recovery().recoveries, 1);
    EXPECT_EQ(recoveryFadeLevel(), 0.0f) << "the fade is over";
    const Vec3 p = bodyPosition(player().body);
    const Vec3 at = pathPoint(2);
    EXPECT_LT(std::hypot(p.x - at.x, p.z - at.z), 1.0f) << "at the last passed point";
    EXPECT_GT(bodyRotation(player().body).axis(1).y, 0.95f) << "on its wheels";
    EXPECT_EQ(player().progress, 3) << "the progress stays what it was";
    EXPECT_FALSE(recoveryHintDue());

    // Put down at rest, the car drives off again with the throttle.
    DriverControls drive;
    drive.throttle = true;
    runFrames(2.0f, drive);
    EXPECT_GT(std::hypot(bodyPosition(player().body).x - p.x, bodyPosition(player().body).z - p.z), 3.0f)
        << "the car drives on from where it was put";
}

TEST_F(PlayerRecoveryTest, TheKeyDoesNothingInTheCountdownOrAfterTheFinish) {
    DriverControls r;
    r.recover = true;
    // The countdown is tried first, then the finish; each pass resets the clock and overturns the
    // car again.
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "after the finish" : "in the countdown");
        raceSession.countdownActive = !finished;
        raceSession.raceFinished = finished;
        raceSession.raceTimer = 0.0f;
        turnPlayerOver();
        // 2.5 s on the roof is past the time that raised the hint in the earlier test, so a
        // missing hint here comes from the race state alone.
        runFrames(2.5f);
        EXPECT_FALSE(recoveryHintDue());
        runFrames(0.6f, r);
        runFrames(0.1f);
        EXPECT_EQ(recovery().recoveries, 0);
        EXPECT_EQ(recoveryFadeLevel(), 0.0f);
    }
}

TEST_F(PlayerRecoveryTest, AFastCarOnItsWheelsIsNotPutBack) {
    DriverControls drive;
    drive.throttle = true;
    runFrames(2.0f, drive);
    // Two seconds of throttle from the grid must already exceed `recoverySpeedLimit`, or the
    // refusal below would prove nothing.
    ASSERT_GT(vecLength(bodyVelocity(player().body)), recoverySpeedLimit);
    const Vec3 before = bodyPosition(player().body);
    drive.recover = true;
    runFrames(0.1f, drive);
    EXPECT_EQ(recoveryFadeLevel(), 0.0f);
    EXPECT_FALSE(recoveryHintDue());
    EXPECT_EQ(recovery().recoveries, 0);
    EXPECT_GT(vecLength(bodyPosition(player().body) - before), 0.1f) << "the car drove on";
}

TEST_F(PlayerRecoveryTest, TheReverseHintShowsUntilDownIsReleasedAtAStandstill) {
    DriverControls down;
    down.brake = true;
    // Down held at a standstill for 0.5 s is too short for the hint, but the 1.2 s reached after
    // the next run is long enough.
    runFrames(0.5f, down);
    EXPECT_FALSE(reverseHintDue()) << "half a second of braking is not yet waiting";
    runFrames(0.7f, down);
    EXPECT_TRUE(reverseHintDue()) << "standing with Down held and reverse not engaged";
    EXPECT_FALSE(player().reverseEngaged) << "the reverse rule itself is untouched";

    // Three frames with Down released at a standstill engage reverse, which also ends the hint.
    runFrames(0.05f);
    EXPECT_TRUE(player().reverseEngaged) << "released at a standstill: reverse engages";
    EXPECT_FALSE(reverseHintDue());
    // Down now drives the car backward, so the car is no longer waiting and the hint stays off.
    runFrames(1.5f, down);
    EXPECT_FALSE(reverseHintDue()) << "reversing, the hint stays away";
    EXPECT_LT(dot(bodyVelocity(player().body), bodyRotation(player().body).axis(0)), -0.5f) << "the car backs";
}

}  // namespace
