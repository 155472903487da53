// The career's screens: the garage with the car's bars, the tuning packets, and the race choice
// on the city map.
#include "frontend/menuLocal.h"
#include "frontend/raceRecords.h"

#include "game/gameState.h"
#include "race/race.h"
#include "render/draw2d.h"
#include "render/render.h"

#include <algorithm>
#include <cmath>
#include <iterator>


namespace {

// Reads the chosen car's base power, max speed and suspension from its carTable row and has
// computePerformanceValues set the shown values with the bought packets added; an out-of-range car
// index leaves the last values unchanged.
void computeShownCarValues() {
    if (session.playerCar < 0 || session.playerCar >= carTableRows)
        return;
    const CarTableRow& row = carTable[session.playerCar];
    computePerformanceValues(session.playerCar, row.power, row.maxSpeed, row.suspension);
}

void drawPerformanceBars() {
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    blend2d(Blend2d::Off);
    const float values[3] = {session.playerPower, session.playerMaxSpeed, session.playerSuspension};
    // Each bar sits 13 below its label (labels at y 82, 57, 32) and both start at x 30; the
    // translation is undone after each bar so the next starts from the same origin.
    const float heights[3] = {69.0f, 44.0f, 19.0f};
    for (int i = 0; i < 3; ++i) {
        translate2d(30.0f, heights[i]);
        drawStatBar(values[i]);
        translate2d(-30.0f, -heights[i]);
    }
}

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
    menuColumnButtons(garageItems::column);
    textAlpha = 1.0f;
}

void drawTuningScreen() {
    drawScreenDecoration(true, true, -120.0f);
    // The offer must be computed before the icons are drawn, since each icon shows
    // career.packetOffer[k] (0 not on offer, 1 on offer, 2 bought).
    computePacketOffer(session.playerCar);
    // Ties the loop bound to the item table, so every packet item gets an icon.
    static_assert(std::size(tuningItems::packets) == packetsPerCar);
    for (int k = 0; k < packetsPerCar; ++k) {
        const MenuItem& packet = tuningItems::packets[k];
        // The centre is in y-up screen units; packet 0's rectangle (121..219, 131..229) gives x
        // 170, y 420, so its caption lines start at (115, 355) and (115, 340).
        const float x = packetCentreX(packet.rect), y = packetCentreY(packet.rect);
        translate2d(x, y);
        drawPacketIcon(input.hoverFlags[packet.hoverFlag], packet.hoverFlag, career.packetOffer[k]);
        translate2d(-x, -y);
        // The caption's two lines below the icon.
        printSmall(int(x) - 55, int(y) - 65, 1, "Tuning");
        printSmall(int(x) - 55, int(y) - 80, 1, "packet %d", k + 1);
    }
    menuColumnButtons(tuningItems::column);
    printLarge(252, 500, 1, "Tuning");
    computeShownCarValues();
    drawPerformanceBars();
    printSmall(30, 82, 1, "Power");
    printSmall(30, 57, 1, "Max Speed");
    printSmall(30, 32, 1, "Suspension");
    textAlpha = 1.0f;
}

void drawRaceChoiceScreen() {
    menuAnimation.mapMarkerPhase += 0.1f * frameClock.frameFactor;
    // The marker's scale swings between 0.75 and 1.25 as the phase advances by 0.1 per frame
    // factor.
    const float q = 0.25f * float(std::sin(double(menuAnimation.mapMarkerPhase))) + 1.0f;

    depthTest2d(false);
    unlit2d();
    blend2d(Blend2d::Alpha);
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    bindTgaPicture(TgaSlot::ScreenOverlay);
    quad2d(0, 0, 800, 600);
    color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
    // The zoom applies to the artwork, the map and the marker until popOrigin2d.
    pushOrigin2d();
    scale2d(menuAnimation.screenZoom, menuAnimation.screenZoom);
    bindTgaPicture(TgaSlot::TitleArtwork);
    quad2d(400, 0, 800, 300);
    bindTgaPicture(TgaSlot::CityMap);
    quad2d(35, 50, 547, 562);

    // Only the chosen race is marked: gold once it has a podium.
    MarkerPosition marker{0.0f, 0.0f};
    int place = 0;
    // A race number outside 1..15 leaves the marker at the origin with place 0, drawn as a plain
    // race marker.
    if (session.raceNumber >= 1 && session.raceNumber <= 15) {
        marker = raceMarkerPositions[session.raceNumber - 1];
        place = career.racePlace[session.raceNumber - 1];
    }
    translate2d(marker.x, marker.y);
    bindTgaPicture(place >= 1 && place <= 3 ? TgaSlot::PodiumMarker : TgaSlot::RaceMarker);
    scale2d(q, q);
    // A 20 x 20 marker centred on its position, then scaled by q.
    quad2d(-10, -10, 10, 10);
    popOrigin2d();

    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    blend2d(Blend2d::Off);
    textAlpha = menuAnimation.screenAlpha;
    printLarge(450, 570, 1, "City Map");
    menuColumnButtons(raceChoiceItems::column);
    // sin + 1.1 runs from 0.1 to 2.1; clamping at 1 keeps the race number fully opaque while sin >
    // -0.1 and dims it only near the trough.
    textAlpha = std::min(float(std::sin(0.7 * double(run.menuClock)) + 1.1), 1.0f);
    printLarge(578, 114, 1, " Race No.%2i", session.raceNumber);
    textAlpha = menuAnimation.screenAlpha;
    drawMapRecords(session.raceNumber);
    textAlpha = 1.0f;
    textColor = 0;
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
}
