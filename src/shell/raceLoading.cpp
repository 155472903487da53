// Race loading and teardown: the world, then the map's textures, the music and the sounds.
#include "shell/raceLoading.h"

#include "assets/assets.h"
#include "audio/audio.h"
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "race/streetLights.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The race music files are numbered 1.ogg to 4.ogg.
constexpr int musicTracks = 4;

}  // namespace

bool loadRace(int N) {
    std::string failedFile;
    // If the world fails to load, nothing else is loaded. The player goes back to race selection
    // in a career, or to the main menu otherwise.
    if (!loadRaceWorld(N, failedFile)) {
        const std::string text = "The race cannot start: " + failedFile + " is missing or damaged.";
        std::fprintf(stderr, "%s\n", text.c_str());
        messageBox(text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
        session.gameState = session.careerRace ? GameState::SelectRace : GameState::MainMenu;
        // Back in the menus: their music again, unless it never stopped (a refused "Restart"
        // comes after the race it unloaded had stopped it).
        if (gameOptions.musicOn && !menuMusic.isPlaying())
            run.menuMusicRestart = true;
        return false;
    }
    if (gameOptions.musicOn)
        menuMusic.stopAndRewind();
    raceSession.visualModel->loadTextures();

    // rand() % 4 gives 0 to 3. Adding one picks the file name, so 2 opens 3.ogg.
    const int track = std::rand() % musicTracks;
    raceMusic.open(gamePath((".\\base\\music\\" + std::to_string(track + 1) + ".ogg").c_str()), true, true);
    if (gameOptions.musicOn)
        raceMusic.play();
    run.musicGain = -1.5f;
    run.raceMusicRestart = true;

    // Cleared at every race that loads.
    career.newCarUnlocked = false;
    return true;
}

void unloadRace() {
    // The race's looping sounds are stopped before the world they belong to is unloaded.
    for (Sound* sound : {&soundSkid, &soundEnginePass, &soundEngine1, &soundEngine2, &soundEngine3, &soundEngine4,
                         &soundWind, &soundNitro})
        sound->stop();
    unloadRaceWorld();
    if (gameOptions.musicOn)
        raceMusic.stopAndRewind();
    raceMusic.close();
    // A restart sets the state to Race before unloading, so only a real return to the menus asks
    // for their music.
    if (session.gameState != GameState::Race && gameOptions.musicOn)
        run.menuMusicRestart = true;
    raceSession.raceTimer = 0.0f;
    // These reset the race so the next one loaded begins at its countdown with the timer at zero.
    raceSession.countdownActive = true;
    raceSession.raceFinished = false;
    if (garageLightModel) {
        garageLightModel->flattenTriangles();
        buildLightTable(*garageLightModel);
    }
}

