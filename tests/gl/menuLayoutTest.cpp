// The menu layout's one table under Mesa: on every screen, the cursor on an item lights that
// item's own picture and no other, where the table places it. Stand-in pictures: each column
// button is opaque only on its face, so a highlight shows exactly where the face is drawn.
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "frontend/menuLocal.h"
#include "platform/platform.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// A picture of the button's 240 x 60 size: `face` colour where the table's face lies (6 right
// of the left edge, 18 below the top, 234 x 27), transparent elsewhere.
GLuint buttonPicture(uint8_t r, uint8_t g, uint8_t b) {
    constexpr int w = 240, h = 60;
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int fromTop = h - 1 - y;   // rows are uploaded bottom first
            if (x >= 6 && x < 240 && fromTop >= 18 && fromTop < 45) {
                uint8_t* p = &pixels[(size_t(y) * w + size_t(x)) * 4];
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

constexpr Rgb black{0, 0, 0}, base{100, 100, 100}, lit{255, 128, 0};

class MenuLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("menu layout", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        clear = solidTexture(0, 0, 0, 0);
        white = solidTexture(255, 255, 255, 255);
        buttonBase = buttonPicture(100, 100, 100);
        buttonLit = buttonPicture(255, 128, 0);
    }
    static void TearDownTestSuite() {
        destroyGLContext();
        destroyWindow();
    }

    void SetUp() override {
        glViewport(0, 0, 800, 600);
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        menuAnimation.screenAlpha = 1.0f;
        menuAnimation.screenZoom = 1.0f;
        frameClock.frameFactor = 1.0f;
        run.menuClock = 0.0f;
        gameOptions.soundOn = false;
        // Everything but the buttons and the packets is see-through.
        for (int i = 0; i < tgaTextureCount; ++i)
            tgaTextures[i].id = clear;
        tgaTextures[17].id = buttonBase;
        tgaTextures[3].id = buttonLit;
        tgaTextures[18].id = white;
        for (int i : {10, 33})
            bmpTextures[i] = clear;
        session.playerCar = 0;
        session.raceNumber = 1;
    }
    void TearDown() override {
        for (int i = 0; i < tgaTextureCount; ++i)
            tgaTextures[i].id = TgaTexture::notLoaded;
        bmpTextures[10] = bmpTextures[33] = 0;
    }

    // The cursor at (x, y), then enough frames of `screen` for a highlight to rise fully.
    static void hoverAndDraw(GameState screen, void (*draw)(), int x, int y) {
        session.gameState = session.shownState = screen;
        input.mouseX = x;
        input.mouseY = y;
        for (bool& flag : input.hoverFlags)
            flag = false;
        for (float& glow : menuAnimation.buttonGlow)
            glow = 0.0f;
        for (int frame = 0; frame < 15; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glLoadIdentity();
            updateHoverFlags();
            draw();
        }
    }
    // The colour at a point of the virtual screen given as the cursor counts (y down).
    static Rgb pixelAt(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, 599 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    static inline GLuint clear = 0, white = 0, buttonBase = 0, buttonLit = 0;
};

void expectColour(Rgb seen, Rgb expected, const std::string& where) {
    EXPECT_NEAR(seen.r, expected.r, 4) << where;
    EXPECT_NEAR(seen.g, expected.g, 4) << where;
    EXPECT_NEAR(seen.b, expected.b, 4) << where;
}

struct ScreenCase {
    const char* name;
    GameState screen;
    void (*draw)();
};

class ScreenLayout : public MenuLayout, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenLayout, TheCursorLightsTheButtonUnderIt) {
    const ScreenCase& c = GetParam();
    const auto items = hoverItems(c.screen);
    ASSERT_FALSE(items.empty());
    for (const MenuItem& hovered : items) {
        const Rect& r = hovered.rect;
        hoverAndDraw(c.screen, c.draw, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const std::string where = std::string(c.name) + ", cursor on item " + std::to_string(hovered.hoverFlag);
        ASSERT_TRUE(input.hoverFlags[hovered.hoverFlag]) << where;
        EXPECT_FLOAT_EQ(menuAnimation.buttonGlow[hovered.hoverFlag], 1.0f) << where;
        for (const MenuItem& item : items) {
            if (item.caption == nullptr)
                continue;   // a tuning packet grows when lit rather than changing colour
            EXPECT_EQ(input.hoverFlags[item.hoverFlag], &item == &hovered) << where;
            // The face's corners and centre, as the click test sees them, show the button.
            const Rect& f = item.rect;
            const Rgb expected = &item == &hovered ? lit : base;
            for (const auto& [x, y] : {std::pair{f.left, f.top}, std::pair{f.right, f.bottom},
                                       std::pair{(f.left + f.right) / 2, (f.top + f.bottom) / 2}})
                expectColour(pixelAt(x, y), expected,
                             where + ", button " + item.caption + " at " + std::to_string(x) + "," + std::to_string(y));
            expectColour(pixelAt(f.left - 1, (f.top + f.bottom) / 2), black, where + ", left of " + item.caption);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(ScreenCase{"main menu", GameState::MainMenu, drawMainMenu},
                                           ScreenCase{"quit", GameState::QuitConfirm, drawQuitConfirm},
                                           ScreenCase{"racing series", GameState::RacingSeries, drawRacingSeries},
                                           ScreenCase{"garage", GameState::Garage, drawGarageScreen},
                                           ScreenCase{"tuning", GameState::Tuning, drawTuningScreen},
                                           ScreenCase{"race choice", GameState::SelectRace, drawRaceChoiceScreen},
                                           ScreenCase{"pause", GameState::Pause, drawPauseMenu},
                                           ScreenCase{"options", GameState::Options, drawOptionsScreen}),
                         [](const auto& testCase) {
                             std::string name = testCase.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(MenuLayout, ATuningPacketIsDrawnAroundItsRectangle) {
    // The icon (80 x 80 around the rectangle's centre) lies inside the rectangle the click tests.
    for (int k = 0; k < packetsPerCar; ++k) {
        const Rect& r = tuningItems::packets[k].rect;
        hoverAndDraw(GameState::Tuning, drawTuningScreen, 20, 20);
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const std::string where = "packet " + std::to_string(k + 1);
        EXPECT_GT(pixelAt(cx, cy).r, 50) << where;
        EXPECT_GT(pixelAt(cx - 38, cy - 38).r, 50) << where << " upper left";
        EXPECT_GT(pixelAt(cx + 38, cy + 38).r, 50) << where << " lower right";
        expectColour(pixelAt(r.left - 1, cy), black, where + " left of the rectangle");
        expectColour(pixelAt(cx, r.bottom + 1), black, where + " below the rectangle");
    }
}

}  // namespace
