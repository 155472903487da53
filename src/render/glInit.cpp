// GL initialisation: the fixed state every frame relies on and the frame-buffer textures.
#include "render/glFunctions.h"
#include "render/render.h"
#include "render/renderLocal.h"

#include "assets/assets.h"
#include "game/gameState.h"
#include "platform/platform.h"
#include "race/race.h"
#include "race/streetLights.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

// Names of the frame-buffer textures made by initGL; each stays 0 until initGL reaches its
// makeFrameBufferTexture call.
unsigned screenTexture = 0;
unsigned postTexture = 0;
unsigned glowTexture = 0;
unsigned reflectionTexture = 0;

// These stay null unless hasMultitexture finds both of the extensions it checks for.
PFNGLMULTITEXCOORD1FARBPROC glMultiTexCoord1fArb = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fArb = nullptr;
PFNGLMULTITEXCOORD3FARBPROC glMultiTexCoord3fArb = nullptr;
PFNGLMULTITEXCOORD4FARBPROC glMultiTexCoord4fArb = nullptr;
PFNGLACTIVETEXTUREARBPROC glActiveTextureArb = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureArb = nullptr;
// Filled only after both extensions are found; otherwise it stays 0.
static int maxTextureUnits = 0;

template <typename Fn>
static void fetchEntry(Fn& entry, const char* name) {
    // The untyped address from getGLProcAddress is cast to the pointer's own type, which is
    // deduced from the variable, so each call site names an entry only once.
    entry = reinterpret_cast<Fn>(getGLProcAddress(name));
}

// Compares whole space-separated words, so a name that is only the start of a longer extension
// name does not count as present, as it would in a substring search.
static bool hasExtensionName(const std::string& extensions, const char* name) {
    std::istringstream words(extensions);
    std::string word;
    while (words >> word)
        if (word == name)
            return true;
    return false;
}

bool hasMultitexture() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A null extension string becomes an empty list, so every check below fails.
    const std::string extensions = text ? text : "";
    if (!hasExtensionName(extensions, "GL_ARB_multitexture") ||
        !hasExtensionName(extensions, "GL_EXT_texture_env_combine"))
        return false;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &maxTextureUnits);
    fetchEntry(glMultiTexCoord1fArb, "glMultiTexCoord1fARB");
    fetchEntry(glMultiTexCoord2fArb, "glMultiTexCoord2fARB");
    fetchEntry(glMultiTexCoord3fArb, "glMultiTexCoord3fARB");
    fetchEntry(glMultiTexCoord4fArb, "glMultiTexCoord4fARB");
    fetchEntry(glActiveTextureArb, "glActiveTextureARB");
    fetchEntry(glClientActiveTextureArb, "glClientActiveTextureARB");
    return true;
}

// Only storage is allocated (null data); the contents are written later. Clamp-to-edge keeps
// samples at the border from wrapping to the opposite side. The unpack alignment of 1 stays set
// for later uploads as well.
static unsigned makeFrameBufferTexture(int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return name;
}

// Cleared at the start of initGL and set here only when the GLSL extensions are missing; a false
// return from buildShaderPrograms leaves it to that call.
std::string initGLFailure;

bool initGL() {
    initGLFailure.clear();
    // Must come before loadCarEmitters below, whose emitters draw their decay and spread values
    // from std::rand.
    std::srand(unsigned(std::time(nullptr)));
    timerStart();
    // The result is ignored: without the extensions the multitexture pointers stay null and
    // start-up carries on.
    hasMultitexture();
    loadTgaTextureTable();

    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    // Once blending is enabled, it is additive: the source is scaled by its alpha and added to the
    // destination.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    const GLfloat ambient[] = {0.15f, 0.15f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A w of 1 makes light 1 positional. The position is transformed by the modelview matrix
    // current at the glLightfv call.
    const GLfloat position[] = {200.0f, 600.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
    // With colour material on specular, later glColor calls set the specular material rather than
    // the diffuse one.
    glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);

    // Without a retrace wait the frame rate is the machine's; Xvfb refuses, which is fine.
    setSwapInterval(0);

    // Front faces are culled: every model and 2D quad is wound so that its visible side survives.
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);

    const GLfloat fogColor[] = {0.07f, 0.07f, 0.07f, 0.55f};
    // In EXP2 mode only the density is used, and start and end apply only to linear fog. At a
    // distance of 100 the fog factor is exp(-(0.012*100)^2) = exp(-1.44), about 0.24.
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 0.012f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 20.0f);
    glFogf(GL_FOG_END, 250.0f);
    glEnable(GL_FOG);

    loadStartTextures();
    buildFonts();

    session.gameState = GameState::MainMenu;
    session.playerCar = 0;
    session.raceNumber = 1;
    run.menuClock = 40.0f;

    int screenWidth = 0, screenHeight = 0;
    layerScreenSize(screenWidth, screenHeight);
    // The screen texture matches the layer's screen size. The post and glow textures share the
    // option size, and the reflection texture is fixed at 256 x 256.
    screenTexture = makeFrameBufferTexture(screenWidth, screenHeight);
    setScreenTextureFilter(false);
    postTexture = makeFrameBufferTexture(gameOptions.postTexWidth, gameOptions.postTexHeight);
    glowTexture = makeFrameBufferTexture(gameOptions.postTexWidth, gameOptions.postTexHeight);
    reflectionTexture = makeFrameBufferTexture(256, 256);
    loadCarEmitters();

    // No fixed-function fall-back: every model is drawn by the lighting program.
    const char* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string extensions = text ? text : "";
    // Checked only after the textures, fonts and emitters are built, so on failure those remain
    // allocated when false is returned.
    if (!hasExtensionName(extensions, "GL_ARB_shading_language_100") ||
        !hasExtensionName(extensions, "GL_ARB_shader_objects")) {
        initGLFailure = "the graphics driver has no GLSL shader objects";
        std::fprintf(stderr, "The GL driver has no GLSL shader objects\n");
        return false;
    }
    if (!buildShaderPrograms())
        return false;
    return true;
}

void clearFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // This resets whichever matrix mode is current at the call.
    glLoadIdentity();
}

void setPerspectiveView(int width, int height, double fieldOfViewY, double nearPlane, double farPlane) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The aspect ratio divides by height, so callers must not pass 0; ResizeScene clamps it first.
    gluPerspective(fieldOfViewY, double(width) / double(height), nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void setMenuLightPosition() {
    const GLfloat position[] = {0.0f, 0.0f, 0.0f, 1.0f};
    // This places the light at the origin of whatever modelview matrix is current at the call.
    glLightfv(GL_LIGHT1, GL_POSITION, position);
}

void ResizeScene(int width, int height) {
    // Clamped before the aspect division in setPerspectiveView.
    if (height == 0)
        height = 1;
    if (!glContextExists())
        return;
    // The race field of view widens with speed; a playerSpeed of 20 gives 80 + 10 = 90 degrees.
    // The race far plane is 15000, against 100 for the menus.
    if (session.gameState == GameState::Race)
        setPerspectiveView(width, height, 80.0 + 0.5 * raceSession.playerSpeed, 0.1, 15000.0);
    else
        setPerspectiveView(width, height, 35.0, 0.1, 100.0);
}
