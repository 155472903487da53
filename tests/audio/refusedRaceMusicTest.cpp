// The menus' music after a race that cannot start, on OpenAL Soft's null device: "Restart" in the
// pause menu unloads the race (which had stopped the menu music) and the new load is refused; the
// menus that come back play their music again.
#include "audio/audio.h"
#include "formats.h"
#include "nullAudio.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> boxes;
int recordBox(const char* text, const char*, unsigned) {
    boxes.push_back(text);
    return IDOK;
}

TEST(RefusedRace, TheMenusGetTheirMusicBack) {
    NullAudio audio;
    ASSERT_TRUE(audio.open()) << "OpenAL Soft's null device";
    setMessageBoxHandler(recordBox);
    // A folder without any map: every race load is refused.
    const fs::path old = fs::current_path();
    const fs::path folder = fs::temp_directory_path() / ("quelvane-refused-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);
    std::vector<float> samples;
    for (int i = 0; i < 44100 * 2; ++i)
        samples.push_back(float(0.3 * std::sin(2 * M_PI * 220 * i / 44100.0)));
    ASSERT_TRUE(writeOgg("menu.ogg", samples, 2, 3));
    ASSERT_TRUE(menuMusic.open("menu.ogg", true, true));

    const struct {
        const char* name;
        bool career;
    } cases[] = {{"quick race", false}, {"career race", true}};
    for (const auto& c : cases) {
        // In the pause menu of a race: the race stopped the menu music when it loaded.
        menuMusic.stopAndRewind();
        gameOptions.musicOn = true;
        run.menuMusicRestart = false;
        session.gameState = GameState::Pause;
        session.careerRace = c.career;
        session.raceNumber = session.currentMap = 3;
        input.mouseX = 600;
        input.mouseY = 536;   // "Restart"
        boxes.clear();
        handleMenuClick();
        ASSERT_EQ(boxes.size(), 1u) << c.name << ": the refused race is told";
        EXPECT_NE(session.gameState, GameState::Race) << c.name;

        // The next frame's end starts the music once the frame rate has settled.
        frameClock.fps = 60.0f;
        run.showFps = false;
        finishFrame();
        EXPECT_TRUE(menuMusic.isPlaying()) << c.name << ": the menus came back silent";
    }

    menuMusic.close();
    fs::current_path(old);
    fs::remove_all(folder);
    setMessageBoxHandler(nullptr);
    audio.close();
}

} // namespace
