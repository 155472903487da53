// The menu's widgets under Mesa with front faces culled as in the game: the performance bar's
// fill ends where its value says, the tuning packet is tinted and badged by its offer, and a
// button's highlight follows its glow.
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// Solid-colour textures are made once per suite and shared by every test. SetUp points the game's
// texture slots at them so each widget part shows a colour of its own.
GLuint white = 0, grey = 0, red = 0, green = 0, orange = 0;

class MenuWidgets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("menu widgets", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        white = solidTexture(255, 255, 255, 255);
        grey = solidTexture(100, 100, 100, 255);
        red = solidTexture(255, 0, 0, 255);
        green = solidTexture(0, 255, 0, 255);
        orange = solidTexture(255, 128, 0, 255);
    }
    static void TearDownTestSuite() {
        destroyGLContext();
        destroyWindow();
    }

    // The orthographic projection maps one unit to one window pixel with y up from the bottom, so
    // drawing coordinates and glReadPixels coordinates match directly. Front faces are culled as
    // in the game, so a widget wound the wrong way would not appear.
    void SetUp() override {
        glViewport(0, 0, 800, 600);
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
        menuAnimation.screenAlpha = 1.0f;
        frameClock.frameFactor = 1.0f;
        run.menuClock = 0.0f;   // no pulse
        // Glow carries over between calls, so it is zeroed here and every test starts from an
        // unlit button.
        for (float& g : menuAnimation.buttonGlow)
            g = 0.0f;
        // Strip grey (100) and fill white, locked badge red and bought badge green, base grey and
        // highlight orange: each part is told apart by colour alone.
        bmpTexture(BmpSlot::StatBarStrip) = grey;
        bmpTexture(BmpSlot::StatBarFill) = white;
        tgaTexture(TgaSlot::PacketIcon).id = white;
        tgaTexture(TgaSlot::LockedBadge).id = red;
        tgaTexture(TgaSlot::BoughtBadge).id = green;
        tgaTexture(TgaSlot::Button).id = grey;
        tgaTexture(TgaSlot::ButtonHighlight).id = orange;
    }
    // Returns the slots to their unloaded values so the textures set in SetUp are not left in the
    // game's tables after the test.
    void TearDown() override {
        bmpTexture(BmpSlot::StatBarStrip) = bmpTexture(BmpSlot::StatBarFill) = 0;
        for (TgaSlot slot : {TgaSlot::ButtonHighlight, TgaSlot::Button, TgaSlot::PacketIcon, TgaSlot::LockedBadge,
                             TgaSlot::BoughtBadge})
            tgaTexture(slot).id = TgaTexture::notLoaded;
    }

    // Reads one pixel in window coordinates (origin bottom left, as the projection draws) and
    // drops alpha.
    static Rgb pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

// Allows a difference of up to 4 per channel either way.
void expectColour(Rgb seen, Rgb expected, const std::string& where) {
    EXPECT_NEAR(seen.r, expected.r, 4) << where;
    EXPECT_NEAR(seen.g, expected.g, 4) << where;
    EXPECT_NEAR(seen.b, expected.b, 4) << where;
}

struct BarCase {
    float value;
    int fillEnd;   // first x (from the bar's origin) past the fill; 1 for no fill
};
class StatBar : public MenuWidgets, public ::testing::WithParamInterface<BarCase> {};

// The bar's origin is at (30, 69) and it is sampled along the row 7 above it. The fill checks are
// skipped when fillEnd is 1, the strip-after check when the fill reaches 347 or beyond, and the
// right end at x = 348 shows fill only for fillEnd 349.
TEST_P(StatBar, FillEndsWhereTheValueSays) {
    const BarCase& c = GetParam();
    glTranslatef(30.0f, 69.0f, 0.0f);
    drawStatBar(c.value);
    const int y = 69 + 7;
    const Rgb strip{100, 100, 100}, fill{255, 255, 255};
    if (c.fillEnd > 3) {
        expectColour(pixel(30 + 2, y), fill, "start of the fill");
        expectColour(pixel(30 + c.fillEnd - 2, y), fill, "end of the fill");
    }
    if (c.fillEnd < 347)
        expectColour(pixel(30 + c.fillEnd + 2, y), strip, "strip after the fill");
    expectColour(pixel(30 + 348, 69 + 5), c.fillEnd >= 349 ? fill : strip, "right end");
    expectColour(pixel(30 + 352, y), {0, 0, 0}, "beyond the strip");
    expectColour(pixel(30 + 100, 69 + 2), {0, 0, 0}, "below the strip");
}

INSTANTIATE_TEST_SUITE_P(Cases, StatBar,
                         ::testing::Values(BarCase{0.4f, 1}, BarCase{0.3f, 1}, BarCase{0.5f, 58},
                                           BarCase{0.7f, 175}, BarCase{1.0f, 349}));

// offer picks the icon's tint and badge. icon is the expected colour, which on the white icon
// texture equals the tint itself.
struct PacketCase {
    int offer;
    Rgb icon;
    bool badge;
    Rgb badgeColour;
};
class PacketIcon : public MenuWidgets, public ::testing::WithParamInterface<PacketCase> {};

// Around (170, 420), (-20, -20) is plain icon and (+30, +30) is where the badge covers the icon.
// (+43, +43) lies past the icon's edge, so it is badge or black, and (+60, 0) is clear of both.
TEST_P(PacketIcon, TintAndBadgeFollowTheOffer) {
    const PacketCase& c = GetParam();
    glTranslatef(170.0f, 420.0f, 0.0f);
    drawPacketIcon(false, 1, c.offer);
    expectColour(pixel(170 - 20, 420 - 20), c.icon, "icon");
    expectColour(pixel(170 + 30, 420 + 30), c.badge ? c.badgeColour : c.icon, "badge corner");
    expectColour(pixel(170 + 43, 420 + 43), c.badge ? c.badgeColour : Rgb{0, 0, 0}, "badge beyond the icon");
    expectColour(pixel(170 + 60, 420), {0, 0, 0}, "beside the icon");
}

// Offer 0 tints the icon dark red with the red badge, 1 leaves it white without a badge, and 2
// greys it to half with the green badge.
INSTANTIATE_TEST_SUITE_P(Cases, PacketIcon,
                         ::testing::Values(PacketCase{0, {128, 26, 26}, true, {255, 0, 0}},
                                           PacketCase{1, {255, 255, 255}, false, {}},
                                           PacketCase{2, {128, 128, 128}, true, {0, 255, 0}}));

TEST_F(MenuWidgets, ButtonHighlightFollowsItsGlow) {
    // Hovered long enough, the highlight covers the base; once the cursor has gone it fades.
    for (int frame = 0; frame < 20; ++frame) {
        // Each frame clears and resets the matrix so the button is drawn at the same point, with
        // its glow stepping once per call.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(550.0f, 150.0f, 0.0f);
        drawMenuButton(true, 2);
    }
    expectColour(pixel(650, 160), {255, 128, 0}, "full highlight");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(550.0f, 150.0f, 0.0f);
    drawMenuButton(false, 2);   // one frame after leaving: glow 0.98
    const Rgb seen = pixel(650, 160);
    // Base and highlight share red 255 but differ in green (100 against 128), so a nearly full
    // glow keeps red high and green no higher than the highlight's.
    EXPECT_GT(seen.r, 240);
    EXPECT_LT(seen.g, 135);
    for (int frame = 0; frame < 60; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(550.0f, 150.0f, 0.0f);
        drawMenuButton(false, 2);
    }
    // After 60 more frames the glow has gone and only the grey base shows.
    expectColour(pixel(650, 160), {100, 100, 100}, "base alone");
    // The quad spans 550..790 and 125..185 once the caller's translation is undone.
    expectColour(pixel(552, 127), {100, 100, 100}, "lower left");
    expectColour(pixel(788, 183), {100, 100, 100}, "upper right");
    // One pixel left of the quad's edge at 550 and two above its top at 185 stay black.
    expectColour(pixel(548, 150), {0, 0, 0}, "left of the button");
    expectColour(pixel(650, 187), {0, 0, 0}, "above the button");
}

} // namespace
