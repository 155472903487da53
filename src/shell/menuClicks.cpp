// Menu clicks and hover highlights: fixed rectangles in the 800 x 600 virtual screen, tested
// against the cursor as the last menu frame read it.
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "race/race.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <cstdlib>

namespace {

struct Rect {
    int left, top, right, bottom;   // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The menu column shared by most screens.
constexpr Rect rowA{556, 433, 789, 459};
constexpr Rect rowB{556, 463, 789, 489};
constexpr Rect rowC{556, 493, 789, 519};
constexpr Rect rowD{556, 523, 789, 549};
constexpr Rect rowE{556, 553, 789, 579};

// The options screen's settings.
constexpr Rect optionResolution{131, 131, 449, 159};
constexpr Rect optionColorDepth{131, 181, 449, 209};
constexpr Rect optionDepthBuffer{131, 231, 449, 259};
constexpr Rect optionSound{131, 331, 449, 359};
constexpr Rect optionMusic{131, 381, 449, 409};

// Tuning packets 1..6: two rows of three.
constexpr Rect packetRects[6] = {
    {121, 131, 219, 229}, {256, 131, 354, 229}, {391, 131, 489, 229},
    {121, 281, 219, 379}, {256, 281, 354, 379}, {391, 281, 489, 379},
};

bool at(const Rect& r) { return r.contains(mouseX, mouseY); }

void click() {
    if (soundOn)
        soundMenuClick.play();
}

void hoverSound() {
    if (soundOn)
        soundMenuHover.play();
}

// A quick race's map and car: any of maps 1..9 and cars 0..5, locked in the career or not.
void drawQuickRaceMapAndCar() {
    currentMap = std::rand() % 9 + 1;
    playerCar = std::rand() % 6;
}

void mainMenuClick() {
    if (at(rowA)) {
        gameState = RacingSeries;
        click();
        menuClickFeedback();
    } else if (at(rowB)) {
        gameState = Race;
        careerRace = false;
        resultsPending = false;
        drawQuickRaceMapAndCar();
        // A quick race drives the car as the table has it, without the career's packets.
        playerPower = carTable[playerCar].power;
        playerMaxSpeed = carTable[playerCar].maxSpeed;
        playerSuspension = carTable[playerCar].suspension;
        loadRace(currentMap);
        click();
        menuClickFeedback();
    } else if (at(rowC)) {
        gameState = Options;
        pendingResolution = resolutionIndex;
        click();
        menuClickFeedback();
    } else if (at(rowD)) {
        gameState = QuitConfirm;
        click();
        menuClickFeedback();
    }
}

void quitConfirmClick() {
    if (at(rowD)) {
        quitRequested = true;
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        gameState = MainMenu;
        click();
        menuClickFeedback();
    }
}

void racingSeriesClick() {
    if (at(rowC)) {
        gameState = Garage;
        startNewCareer();
        click();
        menuClickFeedback();
    } else if (at(rowD)) {
        // The career read at start-up, with whatever was played since.
        gameState = Garage;
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        gameState = MainMenu;
        click();
        menuClickFeedback();
    }
}

void garageClick() {
    if (at(rowA)) {
        // A locked car blocks the way to the unlocked cars beyond it.
        if (playerCar < 11 && carUnlocked[playerCar + 1])
            ++playerCar;
        click();
        menuClickFeedback();
    } else if (at(rowB)) {
        if (playerCar > 0 && carUnlocked[playerCar - 1])
            --playerCar;
        click();
        menuClickFeedback();
    } else if (at(rowC)) {
        gameState = Tuning;
        click();
        menuClickFeedback();
    } else if (at(rowD)) {
        if (playerCar >= 0 && playerCar < careerCarTypes && carUnlocked[playerCar]) {
            gameState = SelectRace;
            click();
            menuClickFeedback();
        }
    } else if (at(rowE)) {
        gameState = MainMenu;
        click();
        menuClickFeedback();
        if (playerCar < 0 || playerCar >= careerCarTypes || !carUnlocked[playerCar])
            playerCar = 0;
    }
}

void tuningClick() {
    for (int k = 0; k < 6; ++k)
        if (at(packetRects[k])) {
            // Only a packet that the last tuning frame showed on offer can be bought.
            if (buyPacket(playerCar, k))
                click();
            return;
        }
    if (at(rowE)) {
        gameState = Garage;
        click();
        menuClickFeedback();
    }
}

void selectRaceClick() {
    if (at(rowA)) {
        if (raceNumber < openRaces)
            ++raceNumber;
        click();
    } else if (at(rowC)) {
        if (raceNumber > 1)
            --raceNumber;
        click();
    } else if (at(rowD)) {
        gameState = Race;
        careerRace = true;
        resultsPending = true;
        loadRace(raceNumber);
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        gameState = Garage;
        click();
        menuClickFeedback();
    }
}

void pauseClick() {
    if (at(rowC)) {
        gameState = Race;
        raceMusicRestart = true;
        if (musicOn)
            raceMusic.play();
        musicGain = -1.5f;
        menuClickFeedback();
    } else if (at(rowD)) {
        gameState = Race;
        unloadRace();
        if (careerRace) {
            loadRace(raceNumber);
        } else {
            careerRace = false;
            resultsPending = false;
            // A new map and car; the performance values stay those of the first car.
            drawQuickRaceMapAndCar();
            loadRace(currentMap);
        }
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        if (careerRace) {
            gameState = Garage;
        } else {
            gameState = MainMenu;
            playerCar = 0;
            raceNumber = 1;
        }
        careerRace = false;
        resultsPending = false;
        unloadRace();
        click();
        menuClickFeedback();
    }
}

bool displayOffers(int width, int height) { return IsDisplayModeAvailable(width, height); }

void optionsClick() {
    if (at(optionResolution)) {
        hoverSound();
        menuClickFeedback();
        stepResolution(displayOffers);
    } else if (at(optionColorDepth)) {
        hoverSound();
        menuClickFeedback();
        colorBits = colorBits == 16 ? 32 : 16;
    } else if (at(optionDepthBuffer)) {
        hoverSound();
        menuClickFeedback();
        depthBits = depthBits == 16 ? 24 : 16;
    } else if (at(optionSound)) {
        menuClickFeedback();
        soundOn = !soundOn;   // no sound either way: off silences at once, on waits for the next click
    } else if (at(optionMusic)) {
        menuClickFeedback();
        musicOn = !musicOn;
        if (musicOn) {
            menuMusic.play();
            musicGain = -1.5f;
        } else {
            menuMusic.stopAndRewind();
        }
    } else if (at(rowD)) {
        click();
        menuClickFeedback();
        optionsApplied = true;
    } else if (at(rowE)) {
        gameState = MainMenu;
        click();
        menuClickFeedback();
    }
}

// Sets a hover flag to whether the cursor is inside its rectangle, with the hover sound when the
// cursor has just come onto the item.
void hover(int flag, const Rect& r) {
    const bool inside = at(r);
    if (inside && !hoverFlags[flag])
        hoverSound();
    hoverFlags[flag] = inside;
}

} // namespace

void handleMenuClick() {
    switch (gameState) {
    case MainMenu: mainMenuClick(); break;
    case QuitConfirm: quitConfirmClick(); break;
    case RacingSeries: racingSeriesClick(); break;
    case Garage: garageClick(); break;
    case Tuning: tuningClick(); break;
    case SelectRace: selectRaceClick(); break;
    case Pause: pauseClick(); break;
    case Options: optionsClick(); break;
    default: break;
    }
}

void updateHoverFlags() {
    switch (gameState) {
    case MainMenu:
        hover(0, rowA); hover(1, rowB); hover(2, rowC); hover(3, rowD); hover(4, rowE);
        break;
    case QuitConfirm:
        hover(0, rowD); hover(4, rowE);
        break;
    case Tuning:
        hover(0, rowE);
        for (int k = 0; k < 6; ++k)
            hover(1 + k, packetRects[k]);
        break;
    case RacingSeries:
        hover(1, rowC); hover(2, rowD); hover(3, rowE);
        break;
    case Garage:
        hover(1, rowA); hover(2, rowB); hover(3, rowC); hover(4, rowD); hover(0, rowE);
        break;
    case Pause:
        hover(1, rowC); hover(2, rowD); hover(3, rowE);
        break;
    case SelectRace:
        hover(0, rowA); hover(1, rowC); hover(2, rowD); hover(3, rowE);
        break;
    case Options:
        hover(0, rowD); hover(4, rowE);
        break;
    default:
        break;
    }
}
