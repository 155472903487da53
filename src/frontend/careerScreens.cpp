// The career's screens: the garage with the car's bars, the tuning packets, and the race choice
// on the city map.
#include "frontend/menuLocal.h"

#include "game/gameState.h"
#include "race/race.h"
#include "render/render.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

float mapMarkerPhase = 0.0f;

namespace {

void computeShownCarValues() {
    if (session.playerCar < 0 || session.playerCar >= carTableRows)
        return;
    const CarTableRow& row = carTable[session.playerCar];
    computePerformanceValues(session.playerCar, row.power, row.maxSpeed, row.suspension);
}

void drawPerformanceBars() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    const float values[3] = {session.playerPower, session.playerMaxSpeed, session.playerSuspension};
    const float heights[3] = {69.0f, 44.0f, 19.0f};
    for (int i = 0; i < 3; ++i) {
        glTranslatef(30.0f, heights[i], 0.0f);
        drawStatBar(values[i]);
        glTranslatef(-30.0f, -heights[i], 0.0f);
    }
}

struct PacketPlace {
    float x, y;     // icon centre
    int textX;      // caption lines at (textX, textY) and (textX, textY - 15)
    int textY;
};
constexpr PacketPlace packetPlaces[packetsPerCar] = {
    {170, 420, 115, 355}, {305, 420, 250, 355}, {440, 420, 385, 355},
    {170, 270, 115, 205}, {305, 270, 250, 205}, {440, 270, 385, 205},
};

// Marker of race N at raceMarkerPositions[N - 1], in virtual coordinates before the zoom.
struct MarkerPosition {
    float x, y;
};
constexpr MarkerPosition raceMarkerPositions[15] = {
    {365, 110}, {160, 347}, {210, 425}, {440, 220}, {430, 390},
    {135, 207}, {360, 250}, {203, 272}, {250, 160}, {450, 370},
    {360, 320}, {330, 260}, {240, 470}, {320, 320}, {230, 380},
};

} // namespace

void drawGarageScreen() {
    drawScreenDecoration(false, true, 0.0f);
    computeShownCarValues();
    drawPerformanceBars();
    printLarge(622, 532, 1, "Garage");
    printSmall(30, 82, 1, "Power");
    printSmall(30, 57, 1, "Max speed");
    printSmall(30, 32, 1, "Suspension");
    menuColumnButton(rowA, "Car >", 1);
    menuColumnButton(rowB, "< Car", 2);
    menuColumnButton(rowC, "Tuning", 3);
    menuColumnButton(rowD, "Select race", 4);
    menuColumnButton(rowE, "Back", 0);
    textAlpha = 1.0f;
}

void drawTuningScreen() {
    drawScreenDecoration(true, true, -120.0f);
    computePacketOffer(session.playerCar);
    for (int k = 0; k < packetsPerCar; ++k) {
        const PacketPlace& p = packetPlaces[k];
        glTranslatef(p.x, p.y, 0.0f);
        drawPacketIcon(input.hoverFlags[k + 1], k + 1, packetOffer[k]);
        glTranslatef(-p.x, -p.y, 0.0f);
        printSmall(p.textX, p.textY, 1, "Tuning");
        printSmall(p.textX, p.textY - 15, 1, "packet %d", k + 1);
    }
    menuColumnButton(rowE, "Back", 0);
    printLarge(252, 500, 1, "Tuning");
    computeShownCarValues();
    drawPerformanceBars();
    printSmall(30, 82, 1, "Power");
    printSmall(30, 57, 1, "Max Speed");
    printSmall(30, 32, 1, "Suspension");
    textAlpha = 1.0f;
}

void drawRaceChoiceScreen() {
    mapMarkerPhase += 0.1f * frameClock.frameFactor;
    const float q = 0.25f * float(std::sin(double(mapMarkerPhase))) + 1.0f;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    bindTgaTexture(TgaSlot::ScreenOverlay);
    drawQuad(0, 0, 800, 600);
    glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
    glPushMatrix();
    glScalef(screenZoom, screenZoom, 1.0f);
    bindTgaTexture(TgaSlot::TitleArtwork);
    drawQuad(400, 0, 800, 300);
    bindTgaTexture(TgaSlot::CityMap);
    drawQuad(35, 50, 547, 562);

    // Only the chosen race is marked: gold once it has a podium.
    MarkerPosition marker{0.0f, 0.0f};
    int place = 0;
    if (session.raceNumber >= 1 && session.raceNumber <= 15) {
        marker = raceMarkerPositions[session.raceNumber - 1];
        place = racePlace[session.raceNumber - 1];
    }
    glTranslatef(marker.x, marker.y, 0.0f);
    bindTgaTexture(place >= 1 && place <= 3 ? TgaSlot::PodiumMarker : TgaSlot::RaceMarker);
    glScalef(q, q, 1.0f);
    drawQuad(-10, -10, 10, 10);
    glPopMatrix();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    textAlpha = screenAlpha;
    printLarge(450, 570, 1, "City Map");
    menuColumnButton(rowA, "Race >", 0);
    menuColumnButton(rowC, "< Race", 1);
    menuColumnButton(rowD, "Start", 2);
    menuColumnButton(rowE, "Back", 3);
    textAlpha = std::min(float(std::sin(0.7 * double(run.menuClock)) + 1.1), 1.0f);
    printLarge(578, 114, 1, " Race No.%2i", session.raceNumber);
    textAlpha = 1.0f;
    textColor = 0;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
