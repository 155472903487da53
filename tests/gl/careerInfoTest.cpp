// The career's rules on the career screens, read back from the frame: each screen drawn as
// designed, then again with the career-info step. The step must print every line the rules'
// texts give, only in the free space chosen for it, and never over a button or a packet.
// Runs in the run folder, on the generated data (the glyph sheet and the screens' pictures).
#include "frontend/careerInfo.h"
#include "frontend/frontend.h"
#include "frontend/menuLocal.h"
#include "render/draw2d.h"
#include "gameWindowFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

// A rectangle of the virtual screen, y counted up, inclusive.
struct Area {
    int left, bottom, right, top;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// Where the step may print: the right column between the title and the title artwork, and the
// tuning panel under the second row of packets.
constexpr Area columnArea{560, 280, 799, 525}, panelArea{70, 125, 545, 185};
// The money in the large font, and the column's small lines (first baseline 455, 21 apart).
constexpr Area moneyArea{568, 490, 760, 517};
Area columnLine(int i) { return {568, 452 - 21 * i, 760, 452 - 21 * i + 18}; }
Area panelLine(int i) { return {80, 157 - 21 * i, 400, 157 - 21 * i + 18}; }

struct Frame {
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * 800 + size_t(x)) * 3]; }
};

class CareerInfoFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openGameWindow("career info")); }
    static void TearDownTestSuite() { closeGameWindow(); }
    void SetUp() override {
        glViewport(0, 0, 800, 600);
        // Cars 0..4 open, 250 points, 700 money, car 2 with its first packet, race 3 won.
        resetCareerRecord();
        career.carUnlocked[4] = true;
        career.careerPoints = 250;
        career.money = 700;
        career.packetBought[2][0] = 1;
        career.openRaces = 5;
        career.racePlace[2] = 1;
        menuAnimation.screenAlpha = 1.0f;
        menuAnimation.screenZoom = 1.0f;
        frameClock.frameFactor = 1.0f;
        for (bool& flag : input.hoverFlags)
            flag = false;
    }
    void TearDown() override {
        for (bool& flag : input.hoverFlags)
            flag = false;
    }

    // The screen as the design draws it, then the career-info step if `withInfo`, read back.
    static Frame draw(GameState screen, bool withInfo) {
        // The same clock, marker pulse and glow for both pictures.
        run.menuClock = 3.0f;
        menuAnimation.mapMarkerPhase = 0.0f;
        for (float& glow : menuAnimation.buttonGlow)
            glow = 0.0f;
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginScreen2d();
        switch (screen) {
        case GameState::Garage: drawGarageScreen(); break;
        case GameState::Tuning: drawTuningScreen(); break;
        case GameState::SelectRace: drawRaceChoiceScreen(); break;
        case GameState::Options: drawOptionsScreen(); break;
        default: drawMainMenu(); break;
        }
        if (withInfo)
            drawCareerInfo(screen);
        endScreen2d();
        Frame frame{std::vector<uint8_t>(800 * 600 * 3)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
        return frame;
    }
};

bool differs(const Frame& a, const Frame& b, int x, int y) {
    const uint8_t *p = a.at(x, y), *q = b.at(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
}

int changedIn(const Frame& a, const Frame& b, const Area& area) {
    int n = 0;
    for (int y = area.bottom; y <= area.top; ++y)
        for (int x = area.left; x <= area.right; ++x)
            n += differs(a, b, x, y);
    return n;
}

struct InfoCase {
    const char* name;
    GameState screen;
    int car, race;
    int hoveredPacket;   // -1 none
    bool money;          // the money line is printed
};
void PrintTo(const InfoCase& c, std::ostream* out) { *out << c.name; }
class CareerInfoScreens : public CareerInfoFrame, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(CareerInfoScreens, PrintEveryLineInFreeSpaceOnly) {
    const InfoCase& c = GetParam();
    session.playerCar = c.car;
    session.raceNumber = c.race;
    if (c.hoveredPacket >= 0)
        input.hoverFlags[tuningItems::packets[c.hoveredPacket].hoverFlag] = true;
    const Frame design = draw(c.screen, false), shown = draw(c.screen, true);

    // Nothing outside the chosen space, and nothing on any item that answers the cursor.
    const std::span<const MenuItem> items = hoverItems(c.screen);
    int outside = 0, onItems = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (!differs(design, shown, x, y))
                continue;
            outside += !columnArea.contains(x, y) && !panelArea.contains(x, y);
            for (const MenuItem& item : items)
                onItems += item.rect.contains(x, 599 - y);
        }
    EXPECT_EQ(outside, 0) << c.name;
    EXPECT_EQ(onItems, 0) << c.name;

    EXPECT_EQ(changedIn(design, shown, moneyArea) > 40, c.money) << c.name << ": money";
    // Every line the rules' texts give, and none beyond them.
    std::vector<std::string> column, panel;
    if (c.screen == GameState::Garage)
        column = lockedCarLines(c.car);
    else if (c.screen == GameState::SelectRace)
        column = racePrizeLines(c.race);
    else if (c.screen == GameState::Tuning && c.hoveredPacket >= 0)
        panel = packetInfoLines(c.car, c.hoveredPacket);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(changedIn(design, shown, columnLine(i)) > 20, i < int(column.size())) << c.name << ": column line " << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(changedIn(design, shown, panelLine(i)) > 20, i < int(panel.size())) << c.name << ": panel line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CareerInfoScreens,
    ::testing::Values(InfoCase{"garage, next car open", GameState::Garage, 2, 1, -1, true},
                      InfoCase{"garage, next car locked", GameState::Garage, 4, 1, -1, true},
                      InfoCase{"garage, car shown locked", GameState::Garage, 6, 1, -1, true},
                      InfoCase{"tuning, nothing under the cursor", GameState::Tuning, 2, 1, -1, true},
                      InfoCase{"tuning, packet on offer", GameState::Tuning, 2, 1, 1, true},
                      InfoCase{"tuning, locked packet", GameState::Tuning, 2, 1, 5, true},
                      InfoCase{"city map, race won", GameState::SelectRace, 2, 3, -1, true},
                      InfoCase{"city map, new race", GameState::SelectRace, 2, 5, -1, true},
                      InfoCase{"options", GameState::Options, 2, 1, -1, false},
                      InfoCase{"main menu", GameState::MainMenu, 2, 1, -1, false}));

TEST_F(CareerInfoFrame, TheTextFadesInWithTheScreen) {
    session.playerCar = 4;
    menuAnimation.screenAlpha = 0.0f;
    const Frame hiddenDesign = draw(GameState::Garage, false), hiddenShown = draw(GameState::Garage, true);
    EXPECT_EQ(changedIn(hiddenDesign, hiddenShown, columnArea), 0);
    menuAnimation.screenAlpha = 1.0f;
    const Frame design = draw(GameState::Garage, false), shown = draw(GameState::Garage, true);
    EXPECT_GT(changedIn(design, shown, columnArea), 200);
}

} // namespace
