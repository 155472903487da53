// The race interface of one race frame: reads the player's car, the path and the race state and
// draws the interface's pieces in order.
#include "render/raceInterfaceLocal.h"
#include "render/minimap.h"
#include "render/raceClockHud.h"
#include "render/render.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <GL/gl.h>

#include <cmath>

namespace {

Vec3 pathPoint(int i) { return {aiPath[i].x, aiPath[i].y, aiPath[i].z}; }

// The arrow's view of the player's next path point: shown (and eased) only while the countdown
// does not hold the cars, before the finish, and while the car heads less than 45 degrees away
// from the path.
bool playerTurnArrow(const RaceCar& player, TurnArrowView& view) {
    const int n = aiPathCount;
    const int w = player.lapWaypoint;
    if (!player.body || n <= 0 || w < 0 || w >= n)
        return false;
    const int next = w + 1 >= n ? 0 : w + 1;
    const int previous = w - 1 < 0 ? n - 1 : w - 1;
    view = turnArrowView(pathPoint(previous), pathPoint(w), pathPoint(next), bodyVelocity(player.body),
                         bodyPosition(player.body));
    return view.alongPath && !raceSession.countdownActive && !raceSession.raceFinished;
}

void drawPlayerTurnArrow(const RaceCar& player) {
    TurnArrowView view;
    if (playerTurnArrow(player, view))
        drawTurnArrow(view.turn, view.alpha, checkpointPulse);
}

}

void advanceRaceAnimations() {
    const float ff = frameClock.frameFactor;
    skyScroll += 0.000001f * ff;
    checkpointPulse += 1.5f * ff;
    TurnArrowView view;
    if (playerTurnArrow(raceSession.cars[0], view))
        raceSession.arrowAngle = stepArrowAngle(raceSession.arrowAngle, view.turn, ff);
}

void drawRaceInterface() {
    const RaceCar& player = raceSession.cars[0];
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    drawInterfaceComposite();
    glMatrixMode(GL_MODELVIEW);
    drawSpeedometer(player.rpm);
    drawPlayerTurnArrow(player);
    drawTopBar();
    drawNitroGauge(player.nitro);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    drawInterfaceTexts(raceSession.hudSpeed, raceSession.driftScore, player.lap, raceSession.lapCount);
    drawPlaceText(raceSession.playerPlace);
    drawRaceClock(raceSession.carClocks[0]);
    drawWrongWaySign(raceSession.wrongWay.shown);
    glDisable(GL_BLEND);
    drawRaceMinimap();
}
