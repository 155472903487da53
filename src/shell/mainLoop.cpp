// The program: start-up order, message loop, the loop's own keys and the shutdown order.
#include "assets/assets.h"
#include "audio/audio.h"
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "frontend/raceRecords.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/commandLine.h"
#include "shell/keyBindings.h"
#include "shell/padInput.h"
#include "shell/shell.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

void menuClickFeedback() {
    for (bool& flag : input.hoverFlags)
        flag = false;
    std::srand(unsigned(std::time(nullptr)));
}

bool pauseRace() {
    if (session.gameState != GameState::Race || raceSession.countdownActive || raceSession.raceFinished)
        return false;
    raceMusic.stop();   // a stop, not a pause: "Continue" plays it again
    session.gameState = GameState::Pause;
    session.shownState = GameState::Pause;
    session.stateFade = 0.0f;
    return true;
}

void runLoopKeys() {
    // Held now, or pressed since the last pass (a quick tap on a slow frame).
    const auto down = [](int key) { return input.keys[key] || input.keysPressed[key]; };
    // Escape is not latched: after the first pass the state is no longer Race. Only an Escape that
    // just chose "Continue" in the pause menu waits to be released before it can pause again.
    if (down(VK_ESCAPE) && !input.escapeSwallowed)
        pauseRace();
    if (!input.keys[VK_ESCAPE])
        input.escapeSwallowed = false;
    if (down('C') && !input.keyLatch && session.gameState == GameState::Race) {
        input.keyLatch = true;
        if (++run.cameraMode > 1)
            run.cameraMode = 0;
    }
    if (down('F') && !input.keyLatch) {
        run.showFps = !run.showFps;
        input.keyLatch = true;
    }
    if (down('M') && !input.keyLatch && session.gameState == GameState::Race) {
        input.keyLatch = true;
        run.showMinimap = !run.showMinimap;
    }
    static const int latchKeys[] = {VK_SPACE, 'C', 'F', 'I', 'K', 'L', 'M', 'O', 'P', 'R', 'U', 'X', 'Y', 'Z'};
    bool anyDown = false;
    for (int key : latchKeys)
        anyDown = anyDown || input.keys[key];
    if (!anyDown)
        input.keyLatch = false;
    for (bool& pressed : input.keysPressed)
        pressed = false;
}

// For tests of slow machines only: QUELVANE_TEST_FRAME_DELAY_MS in the environment lengthens
// every drawn frame by that many milliseconds (0 to 1000).
static int testFrameDelayMs() {
    const char* value = std::getenv("QUELVANE_TEST_FRAME_DELAY_MS");
    const int ms = value ? std::atoi(value) : 0;
    return ms > 0 && ms <= 1000 ? ms : 0;
}

static void (*loopTurnHook)() = nullptr;

void setLoopTurnHook(void (*hook)()) { loopTurnHook = hook; }

static int runMessageLoop() {
    const int frameDelayMs = testFrameDelayMs();
    WindowMessage message;
    for (;;) {
        if (peekMessage(message)) {
            if (message.message == WM_QUIT)
                return int(message.wParam);
            dispatchMessage(message);
            continue;
        }
        if (loopTurnHook)
            loopTurnHook();
        updatePads(millisecondClock());
        if (run.windowActive) {
            drawFrame();
            if (frameDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(frameDelayMs));
        } else
            // A window in the background swaps without drawing; it need not spin a core doing so.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (run.quitRequested)
            return 0;
        swapBuffers();
        runLoopKeys();
    }
}

static void shutDownGame() {
    destroyEffectSounds();
    menuMusic.close();
    closeAudio();
    // The window is still there: a save that fails is told in a box over it.
    std::string why;
    if (!saveFileProtected(optionsFilePath) && !saveOptionsAtShutdown(&why))
        tellSaveFailure(optionsFilePath, why);
    saveCareer();
    DestroyGameWindow();
    const std::string address = writeStatsPage();
    if (!address.empty())
        openAddress(address.c_str());
    platformShutdown();
}

namespace {

// What the layers below hand up for the player (a damaged texture, an OpenAL error) is shown in
// the "Error" box.
void showErrorBox(const char* text) { messageBox(text, "Error", MB_OK | MB_ICONEXCLAMATION); }

}

int runGame(int argc, const char* const* argv) {
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.action == CommandLine::Action::Help) {
        std::fputs(commandLineUsage().c_str(), stdout);
        return 0;
    }
    if (commandLine.action == CommandLine::Action::Error) {
        std::fprintf(stderr, "quelvane: unknown argument '%s'\n%s", commandLine.unknownArgument.c_str(), commandLineUsage().c_str());
        return 2;
    }
    run.displayMode = commandLine.displayMode;
    showImageError = showErrorBox;
    showAudioError = showErrorBox;
    watchForDisplayLoss();
    removeInterruptedSaves();
    const SaveFileCheck options = applyOptionsAtStartup();
    loadKeyBindings(gamePath(".\\base\\controls.txt"));
    gameOptions.postTexWidth = 256;
    gameOptions.postTexHeight = 256;
    const SaveFileCheck careerCheck = readCareerFile();
    keepDamagedSaves(options, careerCheck);
    std::string audioError;
    if (!openAudio(&audioError)) {
        // The game cannot run without sound: no window, nothing saved, and the one line that says
        // why is the only one.
        std::fprintf(stderr, "%s\n", audioError.c_str());
        std::exit(-1);
    }
    readRecordsFile();
    connectListenerToCamera();
    loadEffectSounds();
    menuMusic.open(gamePath(".\\base\\music\\menu.ogg"), true, true);   // started after the start-up phase
    setInverseDistanceModel();
    if (!createGameWindowFromOptions("Quelvane")) {
        platformShutdown();
        return 0;
    }
    const int exitCode = runMessageLoop();
    shutDownGame();
    return exitCode;
}
