// The race interface in pieces, in the order drawRaceInterface draws them. Each takes the values
// it shows, so that tests and tools can draw the interface with fixed values.
#pragma once

#include "common/axes.h"

// The speedometer needle's angle in degrees, counter-clockwise from straight up: 152.5 at
// 1000 rpm and below, turning clockwise by 0.035 degrees per rpm to -90.5 at 7943 rpm and above.
float speedometerNeedleAngle(float rpm);
// One frame of the turn arrow's motion: `angle` (degrees) moves by 1.5 x frameFactor towards
// the bend `turn` (radians, clamped to +-90 degrees), and jitters by that step around it.
float stepArrowAngle(float angle, float turn, float frameFactor);
// The drift line's look: alpha grows with the score up to 1 at 5; white, green above 25, red
// above 50 (textColor values).
void driftTextStyle(float driftScore, float& alpha, unsigned& color);

// Sets the 800 x 600 projection and puts the finished frame on the screen with postTexture added
// over it. The frame buffer must hold the finished frame outside the post-processing corner
// (postTexWidth x postTexHeight pixels at the lower left), which is put back from screenTexture.
// The projection matrix must be current and pushed by the caller.
void drawInterfaceComposite();
// Dial and needle for the engine speed.
void drawSpeedometer(float rpm);
// The arrow at the top centre for the bend `turn` (radians) ahead, faded by `alpha`; `pulse`
// is the checkpoint marker's phase; turned by raceSession.arrowAngle.
void drawTurnArrow(float turn, float alpha, float pulse);
void drawTopBar();
// The gauge at the bottom left, filled to nitro / 100.
void drawNitroGauge(float nitro);
// Speed in km/h from hudSpeed (map units/s), the drift line when driftScore > 0.05, and the lap.
// The projection must be popped and the model-view the identity.
void drawInterfaceTexts(float hudSpeed, float driftScore, int lap, int laps);
void drawPlaceText(int place);
// "WRONG WAY" in red in the large font, centred across the screen above the car, when `shown`.
// The projection must be popped and the model-view the identity.
void drawWrongWaySign(bool shown);

// The turn arrow's view of the path around the player's next point `current`: the bend from the
// incoming to the outgoing leg (radians, positive to the left), the arrow's alpha (1 at the point,
// 0 about 173 units from it) and whether the car travels within 45 degrees of the incoming leg.
struct TurnArrowView {
    float turn = 0.0f;
    float alpha = 0.0f;
    bool alongPath = false;
};
TurnArrowView turnArrowView(const Vec3& previous, const Vec3& current, const Vec3& next, const Vec3& velocity,
                            const Vec3& position);
