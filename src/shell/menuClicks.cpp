// Menu clicks: the menu layout's rectangles tested against the cursor of the click message.
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"
#include "race/race.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <cstdlib>

namespace {

bool at(const Rect& r) { return cursorIn(r); }

void click() {
    if (gameOptions.soundOn)
        soundMenuClick.play();
}

void hoverSound() {
    if (gameOptions.soundOn)
        soundMenuHover.play();
}

// A quick race's map and car: any of maps 1..9 and cars 0..5, locked in the career or not.
void drawQuickRaceMapAndCar() {
    session.currentMap = std::rand() % 9 + 1;
    session.playerCar = std::rand() % 6;
}

void mainMenuClick() {
    if (at(rowA)) {
        session.gameState = GameState::RacingSeries;
        click();
        menuClickFeedback();
    } else if (at(rowB)) {
        session.gameState = GameState::Race;
        session.careerRace = false;
        session.resultsPending = false;
        drawQuickRaceMapAndCar();
        // A quick race drives the car as the table has it, without the career's packets.
        session.playerPower = carTable[session.playerCar].power;
        session.playerMaxSpeed = carTable[session.playerCar].maxSpeed;
        session.playerSuspension = carTable[session.playerCar].suspension;
        loadRace(session.currentMap);
        click();
        menuClickFeedback();
    } else if (at(rowC)) {
        session.gameState = GameState::Options;
        gameOptions.pendingResolution = gameOptions.resolutionIndex;
        click();
        menuClickFeedback();
    } else if (at(rowD)) {
        session.gameState = GameState::QuitConfirm;
        click();
        menuClickFeedback();
    }
}

void quitConfirmClick() {
    if (at(rowD)) {
        run.quitRequested = true;
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
    }
}

void racingSeriesClick() {
    if (at(rowC)) {
        session.gameState = GameState::Garage;
        startNewCareer();
        click();
        menuClickFeedback();
    } else if (at(rowD)) {
        // The career read at start-up, with whatever was played since.
        session.gameState = GameState::Garage;
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
    }
}

void garageClick() {
    if (at(rowA)) {
        // A locked car blocks the way to the unlocked cars beyond it.
        if (session.playerCar < 11 && carUnlocked[session.playerCar + 1])
            ++session.playerCar;
        click();
        menuClickFeedback();
    } else if (at(rowB)) {
        if (session.playerCar > 0 && carUnlocked[session.playerCar - 1])
            --session.playerCar;
        click();
        menuClickFeedback();
    } else if (at(rowC)) {
        session.gameState = GameState::Tuning;
        click();
        menuClickFeedback();
    } else if (at(rowD)) {
        if (session.playerCar >= 0 && session.playerCar < careerCarTypes && carUnlocked[session.playerCar]) {
            session.gameState = GameState::SelectRace;
            click();
            menuClickFeedback();
        }
    } else if (at(rowE)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
        if (session.playerCar < 0 || session.playerCar >= careerCarTypes || !carUnlocked[session.playerCar])
            session.playerCar = 0;
    }
}

void tuningClick() {
    for (int k = 0; k < 6; ++k)
        if (at(packetRects[k])) {
            // Only a packet that the last tuning frame showed on offer can be bought.
            if (buyPacket(session.playerCar, k))
                click();
            return;
        }
    if (at(rowE)) {
        session.gameState = GameState::Garage;
        click();
        menuClickFeedback();
    }
}

void selectRaceClick() {
    if (at(rowA)) {
        if (session.raceNumber < openRaces)
            ++session.raceNumber;
        click();
    } else if (at(rowC)) {
        if (session.raceNumber > 1)
            --session.raceNumber;
        click();
    } else if (at(rowD)) {
        session.gameState = GameState::Race;
        session.careerRace = true;
        session.resultsPending = true;
        loadRace(session.raceNumber);
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        session.gameState = GameState::Garage;
        click();
        menuClickFeedback();
    }
}

void pauseClick() {
    if (at(rowC)) {
        session.gameState = GameState::Race;
        run.raceMusicRestart = true;
        if (gameOptions.musicOn)
            raceMusic.play();
        run.musicGain = -1.5f;
        menuClickFeedback();
    } else if (at(rowD)) {
        session.gameState = GameState::Race;
        unloadRace();
        if (session.careerRace) {
            loadRace(session.raceNumber);
        } else {
            session.careerRace = false;
            session.resultsPending = false;
            // A new map and car; the performance values stay those of the first car.
            drawQuickRaceMapAndCar();
            loadRace(session.currentMap);
        }
        click();
        menuClickFeedback();
    } else if (at(rowE)) {
        if (session.careerRace) {
            session.gameState = GameState::Garage;
        } else {
            session.gameState = GameState::MainMenu;
            session.playerCar = 0;
            session.raceNumber = 1;
        }
        session.careerRace = false;
        session.resultsPending = false;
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
        gameOptions.colorBits = gameOptions.colorBits == 16 ? 32 : 16;
    } else if (at(optionDepthBuffer)) {
        hoverSound();
        menuClickFeedback();
        gameOptions.depthBits = gameOptions.depthBits == 16 ? 24 : 16;
    } else if (at(optionSound)) {
        menuClickFeedback();
        gameOptions.soundOn = !gameOptions.soundOn;   // no sound either way: off silences at once, on waits for the next click
    } else if (at(optionMusic)) {
        menuClickFeedback();
        gameOptions.musicOn = !gameOptions.musicOn;
        if (gameOptions.musicOn) {
            menuMusic.play();
            run.musicGain = -1.5f;
        } else {
            menuMusic.stopAndRewind();
        }
    } else if (at(rowD)) {
        click();
        menuClickFeedback();
        gameOptions.optionsApplied = true;
    } else if (at(rowE)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
    }
}

} // namespace

void handleMenuClick() {
    switch (session.gameState) {
    case GameState::MainMenu: mainMenuClick(); break;
    case GameState::QuitConfirm: quitConfirmClick(); break;
    case GameState::RacingSeries: racingSeriesClick(); break;
    case GameState::Garage: garageClick(); break;
    case GameState::Tuning: tuningClick(); break;
    case GameState::SelectRace: selectRaceClick(); break;
    case GameState::Pause: pauseClick(); break;
    case GameState::Options: optionsClick(); break;
    default: break;
    }
}
