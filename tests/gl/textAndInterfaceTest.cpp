// Text printing and the race interface under Mesa, with front faces culled as in the game: which
// glyph cell each character lands on, where the pen goes, the colour and state left behind, and
// that every interface element survives the culling at its place on the 800 x 600 screen.
#include "assets/assets.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/raceInterfaceLocal.h"
#include "render/render.h"
#include "shell/shell.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// The glyph sheet's stand-in: every 16 x 16 cell one colour that names it. Cell (column c,
// row r from the top) is (16c + 8, 16r + 8, 200). Uploaded with t = 0 at the bottom row, as the
// game's Targa loader does for a bottom-left origin file.
GLuint codedGlyphSheet() {
    constexpr int size = 256;
    std::vector<uint8_t> pixels(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = (size - 1 - y) / 16, column = x / 16;   // y counts up from the bottom
            uint8_t* p = &pixels[(size_t(y) * size + size_t(x)) * 4];
            p[0] = uint8_t(column * 16 + 8);
            p[1] = uint8_t(row * 16 + 8);
            p[2] = 200;
            p[3] = 255;
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

Rgb cellColour(int glyph) { return {(glyph % 16) * 16 + 8, (glyph / 16) * 16 + 8, 200}; }

// Textures made once for the whole suite.
GLuint glyphs = 0, white = 0, black = 0, clear = 0;

class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("interface", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        glyphs = codedGlyphSheet();
        white = solidTexture(255, 255, 255, 255);
        black = solidTexture(0, 0, 0, 255);
        clear = solidTexture(0, 0, 0, 0);
        buildFonts();
        ASSERT_NE(smallFont, 0u);
        ASSERT_NE(largeFont, 0u);
    }
    static void TearDownTestSuite() {
        deleteFonts();
        destroyGLContext();
        destroyWindow();
    }

    void SetUp() override {
        // The game's fixed state: front faces culled, depth test on, 2D texturing on.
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
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        tgaTexture(TgaSlot::GlyphSheet).id = glyphs;
        textColor = 0;
        textAlpha = 1.0f;
    }
    void TearDown() override { tgaTexture(TgaSlot::GlyphSheet).id = TgaTexture::notLoaded; }

    static Rgb pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

void expectColour(Rgb seen, Rgb expected, const std::string& where) {
    EXPECT_NEAR(seen.r, expected.r, 3) << where;
    EXPECT_NEAR(seen.g, expected.g, 3) << where;
    EXPECT_NEAR(seen.b, expected.b, 3) << where;
}

// A character printed at (x, y): the glyph cell that must show at a point inside its quad.
struct GlyphCase {
    const char* name;
    bool large;
    int set;
    const char* text;
    int sampleX, sampleY;   // relative to (x, y)
    int glyph;
};
class GlyphCells : public ScreenTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(GlyphCells, CharacterLandsOnItsCell) {
    const GlyphCase& c = GetParam();
    const int x = 200, y = 300;
    if (c.large)
        printLarge(x, y, c.set, "%s", c.text);
    else
        printSmall(x, y, c.set, "%s", c.text);
    expectColour(pixel(x + c.sampleX, y + c.sampleY), cellColour(c.glyph), c.name);
}
INSTANTIATE_TEST_SUITE_P(
    Fonts, GlyphCells,
    ::testing::Values(
        // 'A' is glyph 33 of set 0 and glyph 161 of set 1.
        GlyphCase{"SmallSet0", false, 0, "A", 9, 7, 'A' - 32},
        GlyphCase{"SmallSet1", false, 1, "A", 9, 7, 'A' + 96},
        GlyphCase{"LargeSet0", true, 0, "0", 12, 13, '0' - 32},
        GlyphCase{"SetAboveOneCountsAsOne", true, 5, "z", 12, 13, 'z' + 96},
        // The small font sits 3 below y: its quad spans y - 3 .. y + 17.
        GlyphCase{"SmallBaselineBelowY", false, 0, "W", 9, -2, 'W' - 32},
        // The pen advances 10 (small) and 13 (large): the second quad alone covers these points.
        GlyphCase{"SmallAdvance", false, 0, "AB", 10 + 15, 7, 'B' - 32},
        GlyphCase{"LargeAdvance", true, 1, "AB", 13 + 20, 13, 'B' + 96},
        // Blanks move the pen too: a number drawn after a label's width of blanks.
        GlyphCase{"LeadingBlanks", true, 0, "    7", 4 * 13 + 12, 13, '7' - 32}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScreenTest, GlyphQuadEndsAtItsSize) {
    printSmall(200, 300, 0, "A");
    expectColour(pixel(200 + 18, 300 + 16), cellColour('A' - 32), "inside the small quad's corner");
    expectColour(pixel(200 + 20, 300 + 7), {0, 0, 0}, "right of the small quad");
    expectColour(pixel(200 + 9, 300 + 18), {0, 0, 0}, "above the small quad");
    printLarge(400, 300, 0, "A");
    expectColour(pixel(400 + 24, 300 + 26), cellColour('A' - 32), "inside the large quad's corner");
    expectColour(pixel(400 + 26, 300 + 13), {0, 0, 0}, "right of the large quad");
}

struct ColourCase {
    unsigned textColor;
    float alpha;
    Rgb factor;   // per channel, in 1/255
};
class TextColours : public ScreenTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TextColours, TintAndFade) {
    const Rgb cell = cellColour('H' - 32);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);   // what a colour the print does not set keeps
    textColor = GetParam().textColor;
    textAlpha = GetParam().alpha;
    printLarge(100, 100, 0, "H");
    const Rgb f = GetParam().factor;
    const float a = GetParam().alpha;
    expectColour(pixel(112, 113), {int(std::lround(cell.r * f.r / 255.0 * a)), int(std::lround(cell.g * f.g / 255.0 * a)),
                                   int(std::lround(cell.b * f.b / 255.0 * a))},
                 "tinted glyph");
}
INSTANTIATE_TEST_SUITE_P(Colours, TextColours,
                         ::testing::Values(ColourCase{0, 1.0f, {255, 255, 255}}, ColourCase{1, 1.0f, {255, 0, 0}},
                                           ColourCase{2, 1.0f, {0, 255, 0}}, ColourCase{2, 0.5f, {0, 255, 0}},
                                           ColourCase{7, 1.0f, {0, 0, 255}}));

TEST_F(ScreenTest, PrintingLeavesTheDesignedStateAndMatrices) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5, 5, -5, 5, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3, 4, 0);
    GLfloat projectionBefore[16], modelViewBefore[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewBefore);

    textColor = 1;
    printLarge(10, 10, 0, "Lap %d", 3);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f) << "printLarge keeps the text's colour";

    printSmall(10, 10, 0, "km/h");
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 1.0f) << "printSmall ends with opaque white";
    EXPECT_FLOAT_EQ(colour[3], 1.0f);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat projectionAfter[16], modelViewAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(projectionAfter[i], projectionBefore[i]);
        EXPECT_FLOAT_EQ(modelViewAfter[i], modelViewBefore[i]);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ScreenTest, NullFormatAndOverlongTextAreSafe) {
    printSmall(100, 100, 0, nullptr);
    printLarge(100, 100, 0, nullptr);
    expectColour(pixel(109, 107), {0, 0, 0}, "a null format prints nothing");
    const std::string longText(1000, 'X');
    printSmall(0, 300, 0, "%s", longText.c_str());
    // 255 characters fit the buffer; the last is far off the screen, the first is drawn.
    expectColour(pixel(9, 307), cellColour('X' - 32), "first character of a cut text");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---- Interface elements ------------------------------------------------------------------------

// Each element with white pictures on a black screen: it must light its own place (so it
// survived the culling and sits where the texts expect it) and leave a point outside it dark.
struct ElementCase {
    const char* name;
    void (*draw)();
    int insideX, insideY, outsideX, outsideY;
};
class InterfaceScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (uint32_t& name : bmpTextures)
            name = white;
        tgaTexture(TgaSlot::NitroFrame).id = white;
        tgaTexture(TgaSlot::NitroFill).id = white;
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, 800, 0, 600, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override {
        for (uint32_t& name : bmpTextures)
            name = 0;
        tgaTexture(TgaSlot::NitroFrame).id = tgaTexture(TgaSlot::NitroFill).id = TgaTexture::notLoaded;
        ScreenTest::TearDown();
    }
};

class InterfaceElements : public InterfaceScreen, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(InterfaceElements, LightsItsPlaceWithCullingOn) {
    const ElementCase& c = GetParam();
    c.draw();
    const Rgb inside = pixel(c.insideX, c.insideY);
    EXPECT_GT(std::max({inside.r, inside.g, inside.b}), 200) << c.name << " drew nothing at its place";
    expectColour(pixel(c.outsideX, c.outsideY), {0, 0, 0}, std::string(c.name) + " outside its place");
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
INSTANTIATE_TEST_SUITE_P(
    Elements, InterfaceElements,
    ::testing::Values(
        // The dial covers (606, -6)..(806, 194); the needle turns about (706, 94).
        ElementCase{"Speedometer", [] { drawSpeedometer(3000.0f); }, 640, 20, 590, 100},
        ElementCase{"TopBar", [] { drawTopBar(); }, 100, 560, 100, 460},
        ElementCase{"TurnArrow", [] { raceSession.arrowAngle = 0; drawTurnArrow(0.0f, 1.0f, 0.0f); }, 400, 580, 400, 480},
        // The gauge is shifted 12 to the left: (-12, 0)..(188, 200), filled to half height.
        ElementCase{"NitroGauge", [] {
            tgaTexture(TgaSlot::NitroFrame).id = clear;
            drawNitroGauge(50.0f);
        }, 180, 90, 180, 110},
        ElementCase{"NitroGaugeFull", [] {
            tgaTexture(TgaSlot::NitroFrame).id = clear;
            drawNitroGauge(150.0f);
        }, 180, 195, 195, 100}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The needle alone (the dial's layer black, its mask white): it points where the engine speed
// says, and not the other way.
struct NeedleCase {
    float rpm;
    float degrees;
};
class SpeedometerNeedle : public InterfaceScreen, public ::testing::WithParamInterface<NeedleCase> {};

TEST_P(SpeedometerNeedle, PointsAtTheEngineSpeed) {
    bmpTexture(BmpSlot::DialLayer) = black;
    drawSpeedometer(GetParam().rpm);
    const double a = GetParam().degrees * M_PI / 180.0;
    const double dx = -std::sin(a), dy = std::cos(a);
    const Rgb along = pixel(int(std::lround(706 + 70 * dx)), int(std::lround(94 + 70 * dy)));
    EXPECT_GT(along.r, 200) << "no needle at " << GetParam().degrees << " degrees";
    expectColour(pixel(int(std::lround(706 - 70 * dx)), int(std::lround(94 - 70 * dy))), {0, 0, 0}, "behind the pivot");
}
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedometerNeedle,
                         ::testing::Values(NeedleCase{500.0f, 152.5f}, NeedleCase{4000.0f, 47.5f},
                                           NeedleCase{9000.0f, -90.5f}));

// The arrow's colour: green on a straight, turning red in a sharp bend.
TEST_F(InterfaceScreen, TurnArrowIsGreenOnStraightsAndRedInSharpBends) {
    raceSession.arrowAngle = 0;
    drawTurnArrow(0.0f, 1.0f, 0.0f);
    const Rgb straight = pixel(400, 542);
    EXPECT_LT(straight.r, 5);
    EXPECT_GT(straight.g, 250);

    glClear(GL_COLOR_BUFFER_BIT);
    raceSession.arrowAngle = 0;
    drawTurnArrow(1.2f, 1.0f, 0.0f);
    const Rgb bend = pixel(400, 542);
    EXPECT_NEAR(bend.r, int(255 * 0.637 * 1.2), 3);
    EXPECT_NEAR(bend.g, int(255 * (1 - 0.637 * 1.2)), 3);
    EXPECT_FLOAT_EQ(raceSession.arrowAngle, 0.0f) << "drawing only reads the arrow's angle";
}

// The finished frame goes on the screen with the post-processed picture added over it. Outside
// the post-processing corner the frame buffer still holds the frame; the corner, which the passes
// drew into, is put back from screenTexture, right up to its edge.
TEST_F(InterfaceScreen, CompositeAddsThePostPictureToTheFrame) {
    const unsigned savedScreen = screenTexture, savedPost = postTexture;
    const int savedWidth = gameOptions.screenWidth, savedHeight = gameOptions.screenHeight;
    gameOptions.screenWidth = 800;
    gameOptions.screenHeight = 600;
    screenTexture = solidTexture(200, 0, 0, 255);
    postTexture = solidTexture(0, 100, 40, 255);
    // The frame, and the scribble of the post-processing passes in the 256 x 256 corner.
    glClearColor(200.0f / 255.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, gameOptions.postTexWidth, gameOptions.postTexHeight);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    drawInterfaceComposite();
    glMatrixMode(GL_MODELVIEW);
    for (const auto& [x, y, where] : {std::tuple{5, 5, "lower left"}, std::tuple{255, 255, "corner's last pixel"},
                                      std::tuple{255, 3, "corner's right edge"}, std::tuple{3, 255, "corner's top edge"},
                                      std::tuple{256, 256, "just past the corner"}, std::tuple{795, 595, "upper right"}})
        expectColour(pixel(x, y), {200, 100, 40}, where);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLuint names[2] = {screenTexture, postTexture};
    glDeleteTextures(2, names);
    screenTexture = savedScreen;
    postTexture = savedPost;
    gameOptions.screenWidth = savedWidth;
    gameOptions.screenHeight = savedHeight;
}

}
