// Bitmap fonts: two blocks of 256 display lists over the glyph sheet, and printf-style printing
// into the 800 x 600 virtual screen.
#include "render/draw2d.h"
#include "render/render.h"

#include "assets/assets.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

unsigned smallFont = 0;
unsigned largeFont = 0;
float textAlpha = 1.0f;
unsigned textColor = 0;

namespace {

struct FontShape {
    float width, height;   // glyph quad, virtual pixels
    float advance;         // pen step after each glyph
};

constexpr FontShape smallShape = {19.0f, 20.0f, 10.0f};
constexpr FontShape largeShape = {25.0f, 27.0f, 13.0f};

unsigned buildFont(const FontShape& shape) {
    const unsigned base = glGenLists(256);
    if (base == 0)
        return 0;
    constexpr float cell = 1.0f / 16.0f;
    for (int g = 0; g < 256; ++g) {
        // Row 0 of the sheet is the top of the picture; t runs upward.
        const float cx = float(g % 16) / 16.0f;
        const float cy = float(g / 16) / 16.0f;
        glNewList(base + unsigned(g), GL_COMPILE);
        // Clockwise as seen on screen, so the glyph survives the culling of front faces.
        glBegin(GL_QUADS);
        glTexCoord2f(cx, 1.0f - cy - cell);        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(cx, 1.0f - cy);               glVertex2f(0.0f, shape.height);
        glTexCoord2f(cx + cell, 1.0f - cy);        glVertex2f(shape.width, shape.height);
        glTexCoord2f(cx + cell, 1.0f - cy - cell); glVertex2f(shape.width, 0.0f);
        glEnd();
        glTranslatef(shape.advance, 0.0f, 0.0f);
        glEndList();
    }
    return base;
}

void applyTextColor() {
    switch (textColor) {
    case 0: glColor4f(1.0f, 1.0f, 1.0f, textAlpha); break;
    case 1: glColor4f(1.0f, 0.0f, 0.0f, textAlpha); break;
    case 2: glColor4f(0.0f, 1.0f, 0.0f, textAlpha); break;
    default: break;   // any other value keeps the colour that is set
    }
}

void printText(unsigned fontBase, int x, int y, int set, const char* text) {
    if (fontBase == 0)
        return;   // fonts not built: no lists to call
    if (set > 1)
        set = 1;
    if (set < 0)
        set = 0;

    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    orthoVirtualScreen();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(float(x), float(y), 0.0f);

    // Characters are signed bytes: printable character c lands on glyph c - 32 of set 0 or
    // glyph c + 96 of set 1.
    glListBase(fontBase + 128u * unsigned(set) - 32u);
    glEnable(GL_BLEND);
    applyTextColor();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tgaTextureName(TgaSlot::GlyphSheet));
    glCallLists(GLsizei(std::strlen(text)), GL_BYTE, text);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE);
}

void formatAndPrint(unsigned fontBase, int x, int y, int set, const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);   // longer texts are cut at 255 characters
    printText(fontBase, x, y, set, text);
}

}

void buildFonts() {
    smallFont = buildFont(smallShape);
    largeFont = buildFont(largeShape);
}

void deleteFonts() {
    if (smallFont != 0)
        glDeleteLists(smallFont, 256);
    if (largeFont != 0)
        glDeleteLists(largeFont, 256);
    smallFont = 0;
    largeFont = 0;
}

void printSmall(int x, int y, int set, const char* format, ...) {
    if (!format)
        return;
    va_list arguments;
    va_start(arguments, format);
    formatAndPrint(smallFont, x, y - 3, set, format, arguments);
    va_end(arguments);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void printLarge(int x, int y, int set, const char* format, ...) {
    if (!format)
        return;
    va_list arguments;
    va_start(arguments, format);
    formatAndPrint(largeFont, x, y, set, format, arguments);
    va_end(arguments);
}

void drawFrameRateCounter(float framesPerSecond) {
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    // The text's colour comes from textColor: red for the counter, then back as it was.
    const unsigned shownColor = textColor;
    textColor = 1;
    printSmall(670, 500, 1, "FPS:%2i", int(framesPerSecond));
    textColor = shownColor;
    glDisable(GL_BLEND);
}
