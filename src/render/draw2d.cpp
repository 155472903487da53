// Flat drawing in the virtual screen: the menus' and the race overlays' quads.
#include "render/draw2d.h"

#include "assets/assets.h"
#include "common/virtualScreen.h"
#include "game/gameState.h"

#include <GL/gl.h>

namespace {
// Falls back to the plain 0..800 by 0..600 rectangle when no centred area can be had; otherwise
// the bounds come from the area and the desktop's size, which may reach past 0..800 and 0..600.
VirtualScreenBounds windowBounds() {
    VirtualScreenArea area;
    if (!centredVirtualScreenArea(area))
        return {0.0, 800.0, 0.0, 600.0};
    return virtualScreenBounds(area, run.desktopWidth, run.desktopHeight);
}
}  // namespace

void orthoVirtualScreen() {
    const VirtualScreenBounds b = windowBounds();
    glOrtho(b.left, b.right, b.bottom, b.top, -1.0, 1.0);
}

void windowQuad2d() {
    const VirtualScreenBounds b = windowBounds();
    quad2d(float(b.left), float(b.bottom), float(b.right), float(b.top));
}

// The projection is pushed before the identity is loaded, so endScreen2d can give the scene back
// its own projection. The model-view matrix is reset, not pushed.
void beginScreen2d() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    orthoVirtualScreen();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Only the projection comes back. The model-view matrix stays at the identity rather than
// returning to what it held before beginScreen2d.
void endScreen2d() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void unlit2d() { glDisable(GL_LIGHTING); }

void depthTest2d(bool on) {
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void texturing2d(bool on) {
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

// Off only disables blending. The blend function stays as the last mode set it, so a later
// glEnable(GL_BLEND) elsewhere blends with that function.
void blend2d(Blend2d mode) {
    switch (mode) {
    case Blend2d::Off:
        glDisable(GL_BLEND);
        return;
    case Blend2d::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return;
    case Blend2d::Add:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        return;
    case Blend2d::AlphaAdd:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        return;
    }
}

void color2d(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void bindTgaPicture(TgaSlot slot) { glBindTexture(GL_TEXTURE_2D, tgaTextureName(slot)); }

void bindBmpPicture(BmpSlot slot) { glBindTexture(GL_TEXTURE_2D, bmpTexture(slot)); }

void bindTexture2d(unsigned texture) { glBindTexture(GL_TEXTURE_2D, texture); }

// Corners go (x0, y0), (x0, y1), (x1, y1), (x1, y0). With y counted up, that runs clockwise on
// screen. s1 and t1 below 1 show part of the texture: s1 = 0.5 maps its left half over the whole
// quad.
void quad2d(float x0, float y0, float x1, float y1, float s1, float t1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(x0, y0);
    glTexCoord2f(0.0f, t1);   glVertex2f(x0, y1);
    glTexCoord2f(s1, t1);     glVertex2f(x1, y1);
    glTexCoord2f(s1, 0.0f);   glVertex2f(x1, y0);
    glEnd();
}

void translate2d(float x, float y) { glTranslatef(x, y, 0.0f); }
void scale2d(float sx, float sy) { glScalef(sx, sy, 1.0f); }
void pushOrigin2d() { glPushMatrix(); }
void popOrigin2d() { glPopMatrix(); }
