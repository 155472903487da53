// One frame: the timing step, then the start-up screens, a race frame or a menu frame.
#include "assets/assets.h"
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

void updateFrameTiming(double milliseconds) {
    // fps divides ten frames by the time from the first to the tenth frame of each group.
    ++frameCounter;
    if (frameCounter == 1)
        fpsFirstTime = float(milliseconds / 1000.0);
    if (frameCounter == 10) {
        fpsLastTime = float(milliseconds / 1000.0);
        fps = 10.0f / (fpsLastTime - fpsFirstTime);
        frameCounter = 0;
    }

    const float now = float(milliseconds * 0.01);
    frameDelta = std::fabs(now - previousFrameTime);
    previousFrameTime = now;

    // frameFactor walks towards the last frame's time by 0.1 per frame, so one long frame
    // (a load) is not taken as a long step; frames under 1 ms set it at once.
    const float target = frameDelta * 10.0f;
    if (frameFactor < target)
        frameFactor += 0.1f;
    if (target < frameFactor)
        frameFactor -= 0.1f;
    if (target < 0.1f)
        frameFactor = target;
}

// The shared assets load in the frame that ends the start-up phase.
static void finishStartupPhase() {
    startupLoading = false;
    loadBmpTextureTable();
    loadCarModels();
    loadGarageModels();
    if (musicOn)
        menuMusic.play();
    musicGain = -1.5f;
    menuMusicRestart = true;
    std::srand(unsigned(std::time(nullptr)));
}

static void runStartupPhase() {
    loadProgress += frameFactor * 0.01f;
    drawLoadingScreen(loadProgress < 7.0f ? 0 : 1);
    if (loadProgress > 8.0f)
        finishStartupPhase();
}

// The projection of the current game state for the resolution the game was started with.
static void resizeForResolutionIndex() {
    int width = 0, height = 0;
    if (resolutionSize(resolutionIndex, width, height))
        ResizeScene(width, height);
}

// The music fades in from -1.5: silent for 3.75 s at frameFactor 1, then up to full over 2.5 s.
static float advanceMusicFade() {
    musicGain += frameFactor * 0.004f;
    return std::clamp(musicGain, 0.0f, 1.0f);
}

static void drawRaceFrame() {
    resizeForResolutionIndex();
    renderReflection(true);
    clearFrame();
    raceMusic.update();
    const float gain = advanceMusicFade();
    raceMusic.setGain(gain);
    soundPoint.setGain(gain);
    drawRaceScene();
    // A frame of 65 ms or more ticks, and moves the countdown and the results on, as a frame of
    // 30 ms: the game slows down instead of taking large steps, and never stands still.
    const float frameTime = frameFactor;
    frameFactor = tickFrameFactor(frameTime);
    raceTick();
    runRaceOverlays();
    frameFactor = frameTime;
}

void runRaceOverlays() {
    if (countdownRuns())
        runStartCountdown();
    if (raceFinished) {
        const bool bookingDue = resultsPending;
        runResultsScreen();
        // A career race is saved the moment its result is booked, not only at shutdown: a race
        // won, the money and a car it opened are kept even if the game never closes normally.
        if (bookingDue && !resultsPending)
            saveCareer();
    }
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
        sound->setPositionVelocity(spriteEye.x, spriteEye.y + 2.0f, spriteEye.z, 0.0f, 0.0f, 0.0f);
    // The listener stays where the race left it, but stands still: with the car's velocity the
    // clicks of a menu opened at speed would be shifted in pitch.
    if (placeListener) {
        ListenerPose still = listenerPose;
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
    if (showFps)
        drawFrameRateCounter(fps);
    if (musicOn && menuMusicRestart && fps > 15.0f) {
        menuMusicRestart = false;
        menuMusic.play();
        musicGain = -1.5f;
    }
}

void drawFrame() {
    updateFrameTiming(timerMilliseconds());
    clearFrame();
    if (startupLoading) {
        runStartupPhase();
        return;
    }
    if (gameState == Race)
        drawRaceFrame();
    else
        drawMenuFrame();
    finishFrame();
}
