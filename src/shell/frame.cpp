// One frame: the timing step, then the start-up screens, a race frame or a menu frame.
#include "assets/assets.h"
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "frontend/raceRecords.h"
#include "race/race.h"
#include "race/streetLights.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

// The shared assets load in the frame that ends the start-up phase.
static void finishStartupPhase() {
    run.startupLoading = false;
    loadBmpTextureTable();
    loadCarModels();
    loadGarageModels();
    if (gameOptions.musicOn)
        menuMusic.play();
    run.musicGain = -1.5f;
    run.menuMusicRestart = true;
    std::srand(unsigned(std::time(nullptr)));
}

static void runStartupPhase() {
    run.loadProgress += frameClock.frameFactor * 0.01f;
    drawLoadingScreen(run.loadProgress < 7.0f ? 0 : 1);
    if (run.loadProgress > 8.0f)
        finishStartupPhase();
}

// The projection of the current game state for the size the game was started with.
static void resizeForResolutionIndex() {
    int width = 0, height = 0;
    if (drawingSize(width, height))
        ResizeScene(width, height);
}

// The music fades in from -1.5: silent for 3.75 s at frameFactor 1, then up to full over 2.5 s.
static float advanceMusicFade() {
    run.musicGain += frameClock.frameFactor * 0.004f;
    return std::clamp(run.musicGain, 0.0f, 1.0f);
}

// Last in a race frame: the start countdown while it runs, then the results. A career race's
// result is booked a second after the finish and saved at once, not only at shutdown: a race
// won, the money and a car it opened are kept even if the game never closes normally. True once
// the results have been shown long enough.
bool runRaceOverlays(bool draw) {
    if (countdownRuns()) {
        if (draw)
            drawStartCountdown();
        advanceStartCountdown();
    }
    if (!raceSession.raceFinished)
        return false;
    if (raceSession.raceTimer > 1.0f && session.resultsPending) {
        bookPendingResult(raceSession.playerPlace);
        saveCareer();
    }
    if (draw)
        drawRaceResults();
    return advanceResultsClock();
}

bool runRaceFrame(bool draw) {
    if (draw) {
        resizeForResolutionIndex();
        // The mirror image of the city from where the camera stood in the last frame.
        renderReflection(true);
        clearFrame();
    }
    raceMusic.update();
    const float gain = advanceMusicFade();
    raceMusic.setGain(gain);
    soundPoint.setGain(gain);

    runChaseCameraMaths(run.cameraMode, frameClock.frameFactor);
    selectLights(raceLightViewer());
    updateCarEffects();
    advanceRaceAnimations();
    if (draw) {
        drawRaceMainPass();
        finishRacePicture();
    }
    rankCars();
    if (draw) {
        drawRaceInterface();
        drawRecoveryOverlay();
    }

    // A frame of 65 ms or more ticks, and moves the countdown and the results on, as a frame of
    // 30 ms: the game slows down instead of taking large steps, and never stands still.
    // A frame of 55 ms up to that limit is simulated in two halves, which the car's suspension
    // takes calmly (longestStableTick).
    const float frameTime = frameClock.frameFactor;
    const float tickFactor = tickFrameFactor(frameTime);
    const int ticks = ticksForFrame(tickFactor);
    frameClock.frameFactor = tickFactor / float(ticks);
    for (int tick = 0; tick < ticks; ++tick) {
        raceTick();
        advanceRaceClocks();
        bookRaceRecords();
        advancePlayerRecovery(raceSession.playerControls, frameClock.frameFactor);
        updateWrongWay();
    }
    frameClock.frameFactor = tickFactor;
    const bool resultsDone = runRaceOverlays(draw);
    frameClock.frameFactor = frameTime;
    return resultsDone;
}

void endRace() {
    leaveResults();
    unloadRace();
    if (gameOptions.soundOn)
        soundMenuClick.play();
    menuClickFeedback();
}

static void placeAudioListener(const ListenerPose& pose) {
    const float position[3] = {pose.position.x, pose.position.y, pose.position.z};
    const float velocity[3] = {pose.velocity.x, pose.velocity.y, pose.velocity.z};
    const float orientation[6] = {pose.at.x, pose.at.y, pose.at.z, pose.up.x, pose.up.y, pose.up.z};
    setListener(position, velocity, orientation);
}

void connectListenerToCamera() { placeListener = placeAudioListener; }

void placeMenuSounds() {
    for (Sound* sound : {&soundMenuClick, &soundMenuHover})
        sound->setPositionVelocity(cameraView.spriteEye.x, cameraView.spriteEye.y + 2.0f, cameraView.spriteEye.z, 0.0f, 0.0f, 0.0f);
    // The listener stays where the race left it, but stands still: with the car's velocity the
    // clicks of a menu opened at speed would be shifted in pitch.
    if (placeListener) {
        ListenerPose still = cameraView.listenerPose;
        still.velocity = {};
        placeListener(still);
    }
}

static void drawMenuFrame() {
    clearFrame();
    resizeForResolutionIndex();
    setMenuLightPosition();
    placeMenuSounds();
    menuMusic.update();
    menuMusic.setGain(advanceMusicFade());
    runMenuFrame();
}

void finishFrame() {
    if (run.showFps)
        drawFrameRateCounter(frameClock.fps);
    if (gameOptions.musicOn && run.menuMusicRestart && frameClock.fps > 15.0f) {
        run.menuMusicRestart = false;
        menuMusic.play();
        run.musicGain = -1.5f;
    }
}

void drawFrame() {
    updateFrameTiming(timerMilliseconds());
    clearFrame();
    if (run.startupLoading) {
        runStartupPhase();
        return;
    }
    if (session.gameState == GameState::Race) {
        // In the game the keys drive the player's car; the headless runner's bot fills the
        // controls itself and runs the race frame directly.
        raceSession.playerControls = controlsFromKeys(input.keys, input.keysPressed);
        if (runRaceFrame(true))
            endRace();
    } else
        drawMenuFrame();
    finishFrame();
}
