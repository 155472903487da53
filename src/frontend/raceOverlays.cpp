// The two overlays of a race frame: the start countdown's pictures and the results' lines.
#include "frontend/frontend.h"
#include "frontend/raceRecords.h"

#include "game/gameState.h"
#include "race/race.h"
#include "render/draw2d.h"
#include "render/render.h"

void drawStartCountdown() {
    beginScreen2d();
    unlit2d();
    CountdownPicture picture{};
    if (countdownPicture(raceSession.raceTimer, picture)) {
        // The pictures brighten what lies under them.
        texturing2d(true);
        blend2d(Blend2d::AlphaAdd);
        color2d(1.0f, 1.0f, 1.0f, picture.alpha);
        bindBmpPicture(picture.texture);
        quad2d(picture.left, picture.bottom, picture.left + picture.width, picture.bottom + picture.height);
        color2d(1.0f, 1.0f, 1.0f, 1.0f);
        blend2d(Blend2d::Off);
    }
    endScreen2d();
}

void drawRaceResults() {
    if (raceSession.raceTimer > 1.0f) {
        color2d(1.0f, 1.0f, 1.0f, 1.0f);
        // The place is read anew every frame: a car still rolling may change it.
        if (const char* line = placeText(raceSession.playerPlace))
            printLarge(200, 290, 1, "%s", line);
        if (career.newCarUnlocked)
            printLarge(200, 250, 1, "Open a new car!!!");
    }
    drawResultsTable();
}
