// Rendering: the GL initialisation and the frame's drawing steps that the shell calls.
#pragma once

#include <cstdint>
#include "game/gameState.h"
#include <string>
#include <vector>

// Frame-buffer textures, made by initGL.
extern unsigned screenTexture;      // window size
extern unsigned postTexture;        // postTexWidth x postTexHeight
extern unsigned glowTexture;        // postTexWidth x postTexHeight
extern unsigned reflectionTexture;  // 256 x 256

// The GL state and resources, once the context is current. False ends the program.
bool initGL();
// Why the last initGL failed, for the player's message: the shader file and what was wrong with
// it ("base/shaders/LightPS.glsl did not compile: <the compiler's first line>"), or what the
// driver lacks. Empty after a success.
extern std::string initGLFailure;
// True when the driver has multitexturing with texture-environment combining.
bool hasMultitexture();
// Clears colour and depth and loads the identity model-view matrix.
void clearFrame();
// Viewport (0, 0, width, height) and a perspective projection; the model-view matrix is reset.
void setPerspectiveView(int width, int height, double fieldOfViewY, double nearPlane, double farPlane);
// The start-up screens: 0 the splash picture, 1 the loading picture.
void drawLoadingScreen(int mode);
// Viewport and projection for the current game state: 35 degrees in the menus, 80 plus half
// the player's speed in a race. Nothing without a GL context.
void ResizeScene(int width, int height);
// Light 1 at the eye, as the menus' showroom wants it.
void setMenuLightPosition();

// ---- Text ---------------------------------------------------------------------------------------
// Every text of the game (menus, race interface, countdown, results) is printed with these. Two
// bitmap fonts share the glyph sheet of the Targa table (TgaSlot::GlyphSheet): a 16 x 16 grid of cells, glyph set 0 in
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

// The interface over the finished frame, once per race frame after the post-processing passes
// and the ranking: the frame and its glow put on the screen, speedometer, turn arrow, top bar,
// nitro gauge, speed, drift, lap and place; then the race aids beside them: the "WRONG WAY" sign
// and the minimap (render/minimap.h). Leaves textAlpha at 1 and textColor at 0, blending
// off.
void drawRaceInterface();

// The way back on the road, drawn after the interface: "Press R to get back on the road" once the
// player's car has been stuck or off its wheels long enough, "Release and hold Down to reverse"
// while it stands with Down held and reverse not engaged, and the fade under which the car is put
// back. Draws nothing otherwise. Leaves blending off, depth test on and the colour white.
void drawRecoveryOverlay();
extern const char* const recoveryHintText;
extern const char* const reverseHintText;
// Where hint `line` (0 the key, 1 reverse) is printed: its text's box in the 800 x 600 virtual
// screen, y counted upward.
void recoveryHintBox(int line, int& x0, int& y0, int& x1, int& y1);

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
// The race frame's particles, once per frame before the scene is drawn: takes what the drivers
// set for each car's emitters and updates the twelve pools. Cars without a body are skipped.
void updateCarEffects();
// The race frame's car effects, after the sky: dust at the four wheels (not during the
// countdown) and smoke and fire at the two exhaust pipes. Cars without a body are skipped.
void drawCarEffects();

// ---- Shader programs ----------------------------------------------------------------------------
// Program handles, made by initGL from base/shaders/*.glsl and kept for the whole run.
extern unsigned lightProgram;   // LightVS/LightPS: every model
extern unsigned blurProgram;    // BlurVS/BlurPS
extern unsigned hdrProgram;     // HDRVS/HDRPS: the combine with exposure, gamma and glow

// The lighting program's uniforms, in the order they are looked up.
enum class LightUniform {
    LightPos, LightColor, LightOri, LightFocus,
    Light2Pos, Light2Color, Light2Ori, Light2Focus,
    Light3Pos, Light3Color, Light3Ori, Light3Focus,
    Light4Pos, Light4Color, Light4Ori, Light4Focus,
    Light5Pos, Light5Color,
    AmbientColor, MatAmbient, MatDiffuse, MatSpecular, Emissive, Shininess,
    CameraPos, CameraOri, Decal, Decal2, RefInt,
    LightUniformCount
};
// Locations found after linking; -1 for a uniform the shader does not declare (setting it does nothing).
extern int lightUniforms[int(LightUniform::LightUniformCount)];

// The whole text of a shader file as one NUL-terminated heap string (the caller frees it with
// delete[]), or null when it cannot be opened or read. Lines of 128 characters or more are not
// supported.
char* readShaderSource(const char* path);

// Binds a program; 0 returns to fixed-function drawing.
void useProgram(unsigned program);
// The lighting program's uniforms (it must be bound).
void setLightUniform(LightUniform uniform, float x, float y, float z, float w);
void setLightUniform(LightUniform uniform, float value);
void setLightUniformInt(LightUniform uniform, int value);
// The material uniforms of a race or showroom frame: ambientColor (a, a, a, 1) for the given level,
// matAmbient 0.5, matDiffuse 1, matSpecular 0, emissive 0, shininess 0.
void setMaterialUniforms(float ambientLevel);
// Selects texture unit 0 or 1 for the following texture calls.
void selectTextureUnit(int unit);

// ---- Lights of the lighting program -------------------------------------------------------------
// The five shader light slots (sceneLights.shaderLights of race/streetLights.h, world space) are
// written by the light selection.

// Hands the light selection to the lighting program (bound): samplers decal 0 and decal2 1, the
// five colours (alpha 1) and the four focus values. Called after each light selection.
void uploadLightSelection();

// The lights in the drawn object's own coordinates, as captureObjectLights leaves them.
struct ObjectLights {
    float positions[5][3];
    float directions[4][3];
    float camera[3];
};
extern ObjectLights objectLights;
// Takes the current model-view matrix as the drawn object's model matrix (the caller has loaded
// the identity and applied only the object's placement) and moves the slots and the camera point
// into the object's coordinates.
void captureObjectLights();
// The same for a given column-major model matrix and camera point in world coordinates.
void transformObjectLights(const float modelMatrix[16], const float cameraWorld[3]);
// Sends the captured positions, directions and camera point to the bound lighting program.
void uploadObjectLights();

class MeshModel;
// Draws the city model nearest group first with the bound lighting program's uniforms (lights
// uploaded for it), each group through the lean copy of the program that has just the lamps whose
// cones reach the group: the same picture for far less work per pixel. Leaves lightProgram bound.
void drawCityModel(MeshModel& city);
// Writes the city's depth alone, with the lighting program's vertex stage (the same depth to the
// bit) and no colour. With the depth test passing equal depths (GL_LEQUAL, as set up), the lit
// drawing that follows then shades each pixel once, for the surface that shows, and leaves the
// same picture as without it. Nothing when the depth program was not built. Leaves lightProgram bound.
void drawCityDepth(MeshModel& city);
// Whether lamp slot light (position, unit direction, focus, colour) can light any point of a box
// (min x, y, z, max x, y, z), all in one coordinate system: false only when every point of the
// box lies outside the lamp's cone, or the lamp has no colour.
bool lampReachesBox(const float position[3], const float direction[3], int focus, const float colour[3],
                    const float box[6]);

// ---- Post-processing ----------------------------------------------------------------------------
// pass 2 = blur (step 1: along y, step 2: along x, then kept as next frame's glow), pass 3 = combine.
// The race frame calls (3, 0), (3, 1), (2, 1), (2, 2): the picture shrinks into a 256 x 256
// corner, takes the previous glow, is blurred and kept in postTexture and glowTexture.
void postProcess(int pass, int step);
// Copies the finished picture of the window's size into screenTexture.
void copyFrameToScreenTexture(int width, int height);
// How screenTexture is sampled: linear for the shrink of the first post-processing step, nearest
// where it is drawn back pixel for pixel (the same picture for less work).
void setScreenTextureFilter(bool linear);

// ---- The race scene -----------------------------------------------------------------------------
extern float skyScroll;         // cloud offset, grows from start-up
extern float checkpointPulse;   // pulse phase of the checkpoint marker, grows from start-up

// The race frame's animations for one frame, before its drawing: the clouds drift, the
// checkpoint marker pulses and the turn arrow eases towards the bend ahead.
void advanceRaceAnimations();

// The dark dome with two cloud layers, then the skyline band; leaves culling on.
void drawSky();
// The city silhouettes on the walls of a 5000-unit box around the city.
void drawSkylineBand();
// The five night faces around the reflection pass's view (no bottom).
void drawReflectionSkyBox();
// Glow sprites on the 30 street lights nearest the camera (the table is sorted nearest first).
void drawLightGlows();
// The pulsing marker over the player's next path point; hidden in the countdown and after the finish.
void drawCheckpointMarker();
// A quad facing `eye` around `centre`, 5 x size across (at least 1); shrinks as the view steepens.
void drawSprite(const double eye[3], const double centre[3], double size);
// The same quad without the factor 5 or the minimum, stretched per axis.
void drawStretchedSprite(const double eye[3], const double centre[3], double sizeX, double sizeY, double sizeZ);
// The showroom's garage, loaded at the end of the start-up phase; the menus draw it behind every
// screen and the reflection pass draws it for the car on the turntable. Null before.
extern MeshModel* garageModel;
// The showroom's garage model and the garage's light model, at the end of the start-up loading.
void loadGarageModels();
// Renders the turning showroom with the chosen car (session.playerCar) at run.menuClock and
// captures it into screenTexture, post-processed; the menu frame puts it behind every screen.
void drawGarageBackdrop();
// The off-screen pass into reflectionTexture: the city seen from the player's car towards the
// camera, mirrored left to right (race true), or the garage seen from the showroom's centre,
// turning with menuClock, for the car on the turntable (race false).
void renderReflection(bool race);
// After a race or a menu frame while the F latch is on: "FPS:%2i" in red at (670, 500) of the
// virtual screen.
void drawFrameRateCounter(float framesPerSecond);
// Cars, city, sky, particles, checkpoint marker and glows under the chase camera, with the lights
// the selection chose this frame.
void drawRaceMainPass();
// The copy into screenTexture and the four post-processing passes.
void finishRacePicture();

// ---- Cars ---------------------------------------------------------------------------------------
class MeshModel;
constexpr int carModelTypes = 12;
struct CarModelSet {
    MeshModel* bodyModel = nullptr;    // base/cars/<type + 1>/car.ms3d
    MeshModel* wheelModel = nullptr;   // base/cars/<type + 1>/wheel.ms3d, centred on its hub
};
// Loaded once after the start-up screens, kept for the whole run.
extern CarModelSet carModels[carModelTypes];
// Creates and loads the 24 car models with their textures (GL context needed).
void loadCarModels();
// The four race cars, with the lighting program bound and its colours set; leaves texture unit 0
// active with texturing on, unit 1 off, RefInt 0 and culling off.
void drawCars();
