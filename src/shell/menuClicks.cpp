// Menu clicks: the menu layout's rectangles tested against the point of the click (the cursor of
// the click message, or the centre of the item a menu key clicks), and the menu keys.
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <cstdlib>

namespace {

// The point the click being handled tests, in the virtual screen (y down).
int clickX = 0, clickY = 0;

bool at(const MenuItem& item) { return item.rect.contains(clickX, clickY); }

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
    if (at(mainMenuItems::racingSeries)) {
        session.gameState = GameState::RacingSeries;
        click();
        menuClickFeedback();
    } else if (at(mainMenuItems::quickRace)) {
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
    } else if (at(mainMenuItems::options)) {
        session.gameState = GameState::Options;
        gameOptions.pendingResolution = gameOptions.resolutionIndex;
        click();
        menuClickFeedback();
    } else if (at(mainMenuItems::quit)) {
        session.gameState = GameState::QuitConfirm;
        click();
        menuClickFeedback();
    }
}

void quitConfirmClick() {
    if (at(quitItems::yes)) {
        run.quitRequested = true;
        click();
        menuClickFeedback();
    } else if (at(quitItems::no)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
    }
}

void racingSeriesClick() {
    if (at(seriesItems::newGame)) {
        session.gameState = GameState::Garage;
        startNewCareer();
        click();
        menuClickFeedback();
    } else if (at(seriesItems::loadGame)) {
        // The career read at start-up, with whatever was played since.
        session.gameState = GameState::Garage;
        click();
        menuClickFeedback();
    } else if (at(seriesItems::back)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
    }
}

void garageClick() {
    if (at(garageItems::nextCar)) {
        // A locked car blocks the way to the unlocked cars beyond it.
        if (session.playerCar < 11 && career.carUnlocked[session.playerCar + 1])
            ++session.playerCar;
        click();
        menuClickFeedback();
    } else if (at(garageItems::previousCar)) {
        if (session.playerCar > 0 && career.carUnlocked[session.playerCar - 1])
            --session.playerCar;
        click();
        menuClickFeedback();
    } else if (at(garageItems::tuning)) {
        session.gameState = GameState::Tuning;
        click();
        menuClickFeedback();
    } else if (at(garageItems::selectRace)) {
        if (session.playerCar >= 0 && session.playerCar < careerCarTypes && career.carUnlocked[session.playerCar]) {
            session.gameState = GameState::SelectRace;
            click();
            menuClickFeedback();
        }
    } else if (at(garageItems::back)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
        if (session.playerCar < 0 || session.playerCar >= careerCarTypes || !career.carUnlocked[session.playerCar])
            session.playerCar = 0;
    }
}

void tuningClick() {
    for (int k = 0; k < 6; ++k)
        if (at(tuningItems::packets[k])) {
            // Only a packet that the last tuning frame showed on offer can be bought.
            if (buyPacket(session.playerCar, k))
                click();
            return;
        }
    if (at(tuningItems::back)) {
        session.gameState = GameState::Garage;
        click();
        menuClickFeedback();
    }
}

void selectRaceClick() {
    if (at(raceChoiceItems::nextRace)) {
        if (session.raceNumber < career.openRaces)
            ++session.raceNumber;
        click();
    } else if (at(raceChoiceItems::previousRace)) {
        if (session.raceNumber > 1)
            --session.raceNumber;
        click();
    } else if (at(raceChoiceItems::start)) {
        session.gameState = GameState::Race;
        session.careerRace = true;
        session.resultsPending = true;
        loadRace(session.raceNumber);
        click();
        menuClickFeedback();
    } else if (at(raceChoiceItems::back)) {
        session.gameState = GameState::Garage;
        click();
        menuClickFeedback();
    }
}

void pauseClick() {
    if (at(pauseItems::resume)) {
        session.gameState = GameState::Race;
        run.raceMusicRestart = true;
        if (gameOptions.musicOn)
            raceMusic.play();
        run.musicGain = -1.5f;
        menuClickFeedback();
    } else if (at(pauseItems::restart)) {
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
    } else if (at(pauseItems::quit)) {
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
    if (at(optionsItems::resolution)) {
        hoverSound();
        menuClickFeedback();
        stepResolution(displayOffers);
    } else if (at(optionsItems::colorDepth)) {
        hoverSound();
        menuClickFeedback();
        gameOptions.colorBits = gameOptions.colorBits == 16 ? 32 : 16;
    } else if (at(optionsItems::depthBuffer)) {
        hoverSound();
        menuClickFeedback();
        gameOptions.depthBits = gameOptions.depthBits == 16 ? 24 : 16;
    } else if (at(optionsItems::sound)) {
        menuClickFeedback();
        gameOptions.soundOn = !gameOptions.soundOn;   // no sound either way: off silences at once, on waits for the next click
    } else if (at(optionsItems::music)) {
        menuClickFeedback();
        gameOptions.musicOn = !gameOptions.musicOn;
        if (gameOptions.musicOn) {
            menuMusic.play();
            run.musicGain = -1.5f;
        } else {
            menuMusic.stopAndRewind();
        }
    } else if (at(optionsItems::apply)) {
        click();
        menuClickFeedback();
        gameOptions.optionsApplied = true;
    } else if (at(optionsItems::back)) {
        session.gameState = GameState::MainMenu;
        click();
        menuClickFeedback();
    }
}

} // namespace

void handleMenuClickAt(int x, int y) {
    clickX = x;
    clickY = y;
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

void handleMenuClick() {
    input.menuKeyboard = false;   // the mouse leads again
    handleMenuClickAt(input.mouseX, input.mouseY);
}

namespace {

bool menuKeyFor(int vk, MenuKey& key) {
    switch (vk) {
    case VK_UP: key = MenuKey::Up; return true;
    case VK_DOWN: key = MenuKey::Down; return true;
    case VK_LEFT: key = MenuKey::Left; return true;
    case VK_RIGHT: key = MenuKey::Right; return true;
    case VK_RETURN:
    case VK_SPACE: key = MenuKey::Activate; return true;
    case VK_ESCAPE: key = MenuKey::Back; return true;
    default: return false;
    }
}

} // namespace

void handleMenuKey(int vk, bool repeat) {
    MenuKey key;
    if (run.startupLoading || !menuKeyFor(vk, key))
        return;
    followMenuScreen();
    // A held Enter, Space or Escape acts once; a held arrow steps on, but only one first pressed
    // on this screen: the throttle held through the end of a race does not run down the menu.
    if (repeat && (key == MenuKey::Activate || key == MenuKey::Back || vk != input.menuHeldKey))
        return;
    input.menuHeldKey = vk;
    const MenuKeyOrder* order = menuKeyOrder(session.gameState);
    if (!order)
        return;   // the race: its keys are the loop's and the driver's
    const std::size_t lit = std::size_t(input.menuHighlight);
    const bool shown = input.menuKeyboard || (lit < order->items.size() && cursorIn(order->items[lit].rect));
    const MenuKeyResult result = menuKeyResult(*order, input.menuHighlight, shown, key);
    input.menuKeyboard = true;
    input.menuKeyMouseX = input.mouseX;
    input.menuKeyMouseY = input.mouseY;
    input.menuHighlight = result.highlight;
    if (result.click >= 0 && std::size_t(result.click) < order->items.size()) {
        const Rect& r = order->items[std::size_t(result.click)].rect;
        handleMenuClickAt(r.centreX(), r.centreY());
        // Escape chose "Continue": the loop must not take the same held key for a new pause.
        if (key == MenuKey::Back && session.gameState == GameState::Race)
            input.escapeSwallowed = true;
        followMenuScreen();
    }
    // The new highlight is lit (with the hover sound) at once, not at the next frame.
    updateHoverFlags();
}
