// A virtual game controller drives the real game: the real loop, window procedure, message pump
// and race. It is plugged in at the main menu, a quick race starts, the right trigger is held past
// the countdown until the car gathers speed, Y steps the camera, and the pad is pulled out: the
// race pauses. Runs in a temporary copy of the run folder, in its own X server, with OpenAL Soft's
// null back end.
#include "frontend/menuLayout.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/padInput.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The script: one step per loop turn until it says it is done. A step that waits gives up after
// `limit` (a loaded machine runs the game in slow motion, so the limits are generous).
struct Step {
    std::string what;
    std::function<bool()> done;
    std::chrono::seconds limit{120};
};

std::vector<Step> script;
size_t current = 0;
Clock::time_point stepStart;
std::string failure;
int pad = -1;

// What the script saw, checked after the game has shut down.
float speedAtStart = -1.0f;
float speedWithThrottle = -1.0f;
bool throttleKeyHeld = false;
bool throttleKeyAfterRemoval = true;
int cameraModeBeforeY = -1;
int cameraModeAfterY = -1;
std::vector<std::string> boxes;

void runScript() {
    if (current == 0 && stepStart == Clock::time_point{})
        stepStart = Clock::now();
    if (current >= script.size())
        return;
    if (script[current].done()) {
        ++current;
        stepStart = Clock::now();
        if (current == script.size())
            postQuitMessage(0);
        return;
    }
    if (Clock::now() - stepStart > script[current].limit) {
        failure = "timed out waiting for " + script[current].what;
        current = script.size();
        postQuitMessage(0);
    }
}

void once(const std::string& what, std::function<void()> action) {
    script.push_back({what, [action] { action(); return true; }});
}
void waitFor(const std::string& what, std::function<bool()> condition) { script.push_back({what, condition}); }

float playerSpeed() {
    const RaceCar& car = raceSession.cars[0];
    if (!car.body)
        return 0.0f;
    const Vec3 v = bodyVelocity(car.body);
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A button pressed for a few loop turns, then let go.
void tap(PadButton button) {
    once("press", [button] { setVirtualPadButton(pad, button, true); });
    for (int turn = 0; turn < 3; ++turn)
        once("hold", [] {});
    once("release", [button] { setVirtualPadButton(pad, button, false); });
    for (int turn = 0; turn < 3; ++turn)
        once("settle", [] {});
}

int recordBox(const char* text, const char*, unsigned) {
    boxes.push_back(text);
    return IDOK;
}

void buildScript() {
    waitFor("the main menu", [] { return !run.startupLoading && session.gameState == GameState::MainMenu; });
    once("plugging the pad in", [] { pad = attachVirtualPad(); });
    waitFor("the pad to be opened", [] { return pad >= 0 && openPadCount() == 1; });
    // The quick race by pad alone: the first press of the d-pad shows the highlight on the first
    // item, the second moves it onto "Quick Race", and A chooses it as a click would.
    tap(PadButton::DpadDown);
    waitFor("the highlight on the menu", [] { return input.menuKeyboard && input.hoverFlags[mainMenuItems::racingSeries.hoverFlag]; });
    tap(PadButton::DpadDown);
    waitFor("the highlight on Quick Race", [] { return input.hoverFlags[mainMenuItems::quickRace.hoverFlag]; });
    tap(PadButton::A);
    waitFor("the race's countdown to end", [] {
        return session.gameState == GameState::Race && raceSession.cars[0].body && !raceSession.countdownActive;
    });
    once("the right trigger held", [] {
        speedAtStart = playerSpeed();
        setVirtualPadAxis(pad, PadAxis::RightTrigger, 32767);
    });
    waitFor("the car to gather speed", [] {
        throttleKeyHeld = throttleKeyHeld || input.keys[VK_UP];
        speedWithThrottle = playerSpeed();
        return speedWithThrottle > speedAtStart + 3.0f;
    });
    once("the camera before Y", [] { cameraModeBeforeY = run.cameraMode; });
    tap(PadButton::Y);
    once("the camera after Y", [] { cameraModeAfterY = run.cameraMode; });
    once("pulling the pad out", [] { detachVirtualPad(pad); });
    waitFor("the pause menu", [] { return session.gameState == GameState::Pause; });
    once("the keys after the pad went", [] { throttleKeyAfterRemoval = input.keys[VK_UP]; });
}

TEST(PadRace, PullingThePadOutMidRacePausesTheRace) {
    const char* runDir = std::getenv("QUELVANE_RUN_DIR");
    ASSERT_NE(runDir, nullptr);
    const fs::path folder = fs::temp_directory_path() / ("quelvane-pad-race-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(runDir) / "base", folder / "base", fs::copy_options::recursive);
    for (const char* save : {"menu.inf", "career.inf", "records.inf", "stats.html", "controls.txt"})
        fs::remove(folder / "base" / save);
    {
        // 640 x 480, 32-bit colour, 24-bit depth, sound and music on.
        const int32_t options[6] = {0, 32, 24, 1, 1, 0};
        std::ofstream(folder / "base" / "menu.inf", std::ios::binary)
            .write(reinterpret_cast<const char*>(options), sizeof options);
    }
    const fs::path old = fs::current_path();
    fs::current_path(folder);

    buildScript();
    setMessageBoxHandler(recordBox);
    setLoopTurnHook(runScript);
    const int exitCode = runGame();
    setLoopTurnHook(nullptr);
    setMessageBoxHandler(nullptr);

    const bool controlsWritten = fs::exists(folder / "base" / "controls.txt");
    fs::current_path(old);
    fs::remove_all(folder);

    EXPECT_EQ(failure, "");
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(throttleKeyHeld);
    EXPECT_GT(speedWithThrottle, speedAtStart + 3.0f);
    EXPECT_EQ(cameraModeAfterY, 1 - cameraModeBeforeY);
    EXPECT_FALSE(throttleKeyAfterRemoval);
    EXPECT_EQ(session.gameState, GameState::Pause);
    EXPECT_TRUE(controlsWritten);
}

} // namespace
