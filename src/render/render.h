// Rendering: the GL initialisation and the frame's drawing steps that the shell calls.
#pragma once

#include <cstdint>
#include <vector>

// Frame-buffer textures, made by initGL.
extern unsigned screenTexture;      // window size
extern unsigned postTexture;        // postTexWidth x postTexHeight
extern unsigned glowTexture;        // postTexWidth x postTexHeight
extern unsigned reflectionTexture;  // 256 x 256

// The GL state and resources, once the context is current. False ends the program.
bool initGL();
// True when the driver has multitexturing with texture-environment combining.
bool hasMultitexture();
// Clears colour and depth and loads the identity model-view matrix.
void clearFrame();
// Viewport (0, 0, width, height) and a perspective projection; the model-view matrix is reset.
void setPerspectiveView(int width, int height, double fieldOfViewY, double nearPlane, double farPlane);
// The start-up screens: 0 the splash picture, 1 the loading picture.
void drawLoadingScreen(int mode);
// Light 1 at the eye, as the menus' showroom wants it.
void setMenuLightPosition();

// ---- Text ---------------------------------------------------------------------------------------
// Every text of the game (menus, race interface, countdown, results) is printed with these. Two
// bitmap fonts share the glyph sheet tgaTextures[1]: a 16 x 16 grid of cells, glyph set 0 in
// cells 0..127 and a bolder set 1 in cells 128..255, each holding characters 32..159.
//
//   font        glyph quad   pen advance   baseline
//   printSmall  19 x 20      10            y - 3
//   printLarge  25 x 27      13            y
//
// (x, y) is the text's lower-left corner in the 800 x 600 virtual screen, y counted upward.
// `set` is 0 or 1 (above 1 counts as 1). `format` works as for printf; the formatted text is cut
// at 255 characters; a null format prints nothing. Printing needs no particular state: it sets
// its own projection (pushed and popped), binds the glyph sheet, blends by source alpha, and
// leaves depth test on, blending off and the blend function at (one, one). printSmall then sets
// the colour to opaque white; printLarge leaves the text's colour set.
// Blanks in the format move the pen: a label and its number can share one position.
extern unsigned smallFont;   // first of 256 display lists, 0 before buildFonts
extern unsigned largeFont;
extern float textAlpha;      // alpha of printed text; 1 unless a caller fades text (set it back)
extern unsigned textColor;   // 0 white, 1 red, 2 green; any other value keeps the current colour

// Builds both fonts (small first); needs the GL context. Called by initGL.
void buildFonts();
// Frees both blocks of display lists (at shutdown, before the context goes).
void deleteFonts();
void printSmall(int x, int y, int set, const char* format, ...) __attribute__((format(printf, 4, 5)));
void printLarge(int x, int y, int set, const char* format, ...) __attribute__((format(printf, 4, 5)));

// ---- Race interface -----------------------------------------------------------------------------
extern float arrowAngle;     // the turn arrow's shown angle, degrees; runs on from frame to frame

// The interface over the finished frame, once per race frame after the post-processing passes:
// the frame and its glow put on the screen, speedometer, turn arrow, top bar, nitro gauge, speed,
// drift, lap and place; ranks the cars on the way (rankCars). Leaves textAlpha at 1 and
// textColor at 0, blending off.
void drawRaceInterface();

// ---- Particle effects ---------------------------------------------------------------------------
// A fixed pool of particles whose behaviour comes from an effect file (24 little-endian 4-byte
// fields). Particles live in the emitter's own frame: positions are offsets from the point given
// to draw. The car code sets `emitting`, `startLife` and `color` every frame.
class ParticleEmitter {
public:
    // From the effect file. Sizes are the sprite's half-width in map units.
    int count = 0;                   // particles in the pool; 0 when no file is loaded
    float maxSize = 0.0f;            // particles grow until this size
    float acceleration[3] = {};      // added to the velocity every step
    float velocityScale[3] = {};     // per axis, velocity to movement
    float lifeScale = 0.0f;          // factor on each particle's life decrement
    int spreadRange[3] = {1, 1, 1};  // modulus of the random part of the respawn velocity
    float spreadOffset[3] = {};      // subtracted from the random part
    int decayRange = 1;              // modulus of the random life decrement
    float decayDivisor = 1.0f;       // divisor of the random life decrement
    float decayBase = 0.0f;          // added to the random life decrement
    float sizeGrowth = 0.0f;         // size increase per step
    float startSize = 0.0f;          // size at (re)spawn
    float speedDecay = 0.0f;         // decrease of the speed factor per step
    float startLife = 0.0f;          // life (and alpha) at respawn; the first speed factor
    int blendMode = 0;               // 1 additive, anything else alpha blending

    float color[3] = {1.0f, 1.0f, 1.0f};
    bool emitting = true;            // whether dead particles respawn

    // Per particle. `life` is also its alpha; below 0 it is invisible until it respawns.
    std::vector<uint8_t> alive;
    std::vector<float> life, lifeDecay;
    std::vector<float> position[3];  // offset from the draw origin
    std::vector<float> velocity[3];
    std::vector<float> size, speedFactor;

    // Reads the effect file (a game path such as "base/effects/dust.eff") and fills the pool.
    // A file the effect reader refuses (missing, short, a pool, range or divisor it cannot use)
    // leaves an empty pool (count 0) and gives false.
    bool load(const char* path);
    // Advances the pool by one to six whole steps (the integer part of frameFactor, at most 5,
    // plus one); `base` is added to the random velocity of every respawned particle.
    void update(float frameFactor, float baseX, float baseY, float baseZ);
    // Camera-facing sprites around the origin, turned towards the eye, with `texture`. Sets its
    // own state and leaves depth test on, blending off, culling on and depth writes on.
    void draw(float originX, float originY, float originZ, float eyeX, float eyeY, float eyeZ,
              unsigned texture) const;
    // How many steps one update runs for this frame factor.
    static int stepsFor(float frameFactor);

private:
    void clear();
};

// The twelve emitters of a race, index = car index (0 the player's). They live for the whole run
// and their particles run on from race to race.
extern ParticleEmitter fireEmitters[4];    // base/effects/firepipe.eff
extern ParticleEmitter smokeEmitters[4];   // base/effects/smokepipe.eff
extern ParticleEmitter dustEmitters[4];    // base/effects/dust.eff

// Loads the twelve emitters (fire, then smoke, then dust); called by initGL.
void loadCarEmitters();
// The race frame's car effects, after the sky: takes what the drivers set for each car's
// emitters, updates the twelve pools and draws dust at the four wheels (not during the countdown)
// and smoke and fire at the two exhaust pipes. Cars without a body (no race) are skipped.
void drawCarEffects();
