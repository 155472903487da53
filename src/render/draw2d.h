// Flat drawing in the 800 x 600 virtual screen for the menus and the race overlays: textured
// quads with a colour and a blend mode, placed by moving an origin. Each call is one step of GL
// state or drawing, so a caller keeps the exact order of its state changes (the depth buffer
// still holds the scene under the quads, and what a step leaves on stays on for the next one).
#pragma once

#include "assets/textureSlots.h"

// Whether a quad mixes with what lies under it, and how.
enum class Blend2d {
    Off,        // replaces it
    Alpha,      // source alpha over it
    Add,        // adds its colour (one, one)
    AlphaAdd,   // adds its colour weighted by its alpha: brightens what lies under it
};

// The virtual screen (0, 0) lower left to (800, 600), y counted up, for the quads that follow:
// the projection is pushed and the origin put at (0, 0). endScreen2d pops the projection and puts
// the origin back; the model-view matrix is then the identity. In desktop full screen the virtual
// screen is a centred area of the window (gameState.h centredVirtualScreenArea) and the window
// reaches past 0..800 and 0..600 on two sides.
void beginScreen2d();
void endScreen2d();
// Multiplies the current matrix by the virtual screen's orthographic projection (see
// beginScreen2d); the caller has loaded the identity. For code that sets up its own matrices.
void orthoVirtualScreen();
// A quad over the whole window, texture (0, 0) to (1, 1): in the virtual screen's coordinates
// (0, 0)-(800, 600), or the wider bounds of desktop full screen. For pictures of the whole frame
// (the showroom copied to screenTexture) and whole-screen fades.
void windowQuad2d();

// Lighting off for the flat quads.
void unlit2d();
// Whether quads are hidden behind what the depth buffer holds (they lie at depth 0.5).
void depthTest2d(bool on);
// Whether quads take their texture's colours; without it they are plain.
void texturing2d(bool on);
// The blend of the quads that follow; Off leaves the last blend function set.
void blend2d(Blend2d mode);
// The colour (0..1) the texture is multiplied by; alpha above 1 acts as 1.
void color2d(float r, float g, float b, float a);

// Texture of the quads that follow: a picture of the Targa or BMP table (an entry that did not
// load binds no texture), or a GL texture name of render's own (screenTexture...).
void bindTgaPicture(TgaSlot slot);
void bindBmpPicture(BmpSlot slot);
void bindTexture2d(unsigned texture);

// An axis-aligned quad around the current origin, texture (0, 0) at its lower left and (s1, t1)
// at its upper right, wound clockwise as seen so that it survives the culling of front faces.
void quad2d(float x0, float y0, float x1, float y1, float s1 = 1.0f, float t1 = 1.0f);

// The origin of later quads: moved by (x, y), scaled about itself; pushOrigin2d keeps the current
// one for popOrigin2d.
void translate2d(float x, float y);
void scale2d(float sx, float sy);
void pushOrigin2d();
void popOrigin2d();
