// The six GLSL files of data/shaders under Mesa: each program compiles and links through the ARB
// shader objects the game uses, takes the uniforms the renderer feeds, and draws what the
// renderer relies on (a blur that keeps a flat picture flat, a combine that keeps only the bright
// parts, lights that light the side they face).
#include "platform/platform.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Built from __FILE__, the source's path as the compiler saw it, going two folders up and then
// into data/shaders.
const std::filesystem::path shaderFolder = std::filesystem::path(__FILE__).parent_path() / "../../data/shaders";

// These ARB entry points stay null until SetUpTestSuite fetches them, so every helper below needs
// the suite's window and GL context to exist first.
PFNGLCREATEPROGRAMOBJECTARBPROC createProgram;
PFNGLCREATESHADEROBJECTARBPROC createShader;
PFNGLSHADERSOURCEARBPROC shaderSource;
PFNGLCOMPILESHADERARBPROC compileShader;
PFNGLATTACHOBJECTARBPROC attachObject;
PFNGLLINKPROGRAMARBPROC linkProgram;
PFNGLGETOBJECTPARAMETERIVARBPROC getParameter;
PFNGLGETINFOLOGARBPROC getInfoLog;
PFNGLUSEPROGRAMOBJECTARBPROC useProgram;
PFNGLGETUNIFORMLOCATIONARBPROC uniformLocation;
PFNGLUNIFORM1IARBPROC uniform1i;
PFNGLUNIFORM1FARBPROC uniform1f;
PFNGLUNIFORM3FARBPROC uniform3f;
PFNGLUNIFORM4FARBPROC uniform4f;
PFNGLDELETEOBJECTARBPROC deleteObject;

// Reads the whole file into one string. A missing file gives an empty string, and buildProgram
// then reports the problem as a failed link.
std::string readSource(const char* name) {
    std::ifstream in(shaderFolder / (std::string(name) + ".glsl"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a program as the game does; an empty log means it linked.
GLhandleARB buildProgram(const char* vertexName, const char* fragmentName, std::string& log) {
    // The compile status of each shader is never queried. A shader that fails to compile only
    // shows up as a failed link, carrying the program's info log.
    const GLhandleARB program = createProgram();
    const char* names[2] = {vertexName, fragmentName};
    const GLenum kinds[2] = {GL_VERTEX_SHADER_ARB, GL_FRAGMENT_SHADER_ARB};
    for (int i = 0; i < 2; ++i) {
        const std::string source = readSource(names[i]);
        const char* text = source.c_str();
        const GLhandleARB shader = createShader(kinds[i]);
        shaderSource(shader, 1, &text, nullptr);
        compileShader(shader);
        attachObject(program, shader);
        deleteObject(shader);   // flagged; freed with the program
    }
    linkProgram(program);
    GLint linked = 0;
    // A linked program leaves `log` empty. Otherwise the log holds at most 4095 characters of the
    // driver's text after the "link failed: " prefix, and the prefix alone if the driver gives no
    // text.
    getParameter(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    log.clear();
    if (!linked) {
        char text[4096] = "";
        getInfoLog(program, sizeof text, nullptr, text);
        log = std::string("link failed: ") + text;
    }
    // The program is returned even when it failed to link, so the caller still owns it and deletes
    // it with deleteObject.
    return program;
}

class ShaderPrograms : public ::testing::Test {
protected:
    // Only createProgram and uniform4f are asserted non-null; the other pointers are used as
    // fetched.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("shaders", 64, 64, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
// decltype casts the untyped address to each variable's own pointer type, so one macro serves
// every entry point.
#define FETCH(variable, name) variable = reinterpret_cast<decltype(variable)>(getGLProcAddress(name))
        FETCH(createProgram, "glCreateProgramObjectARB");
        FETCH(createShader, "glCreateShaderObjectARB");
        FETCH(shaderSource, "glShaderSourceARB");
        FETCH(compileShader, "glCompileShaderARB");
        FETCH(attachObject, "glAttachObjectARB");
        FETCH(linkProgram, "glLinkProgramARB");
        FETCH(getParameter, "glGetObjectParameterivARB");
        FETCH(getInfoLog, "glGetInfoLogARB");
        FETCH(useProgram, "glUseProgramObjectARB");
        FETCH(uniformLocation, "glGetUniformLocationARB");
        FETCH(uniform1i, "glUniform1iARB");
        FETCH(uniform1f, "glUniform1fARB");
        FETCH(uniform3f, "glUniform3fARB");
        FETCH(uniform4f, "glUniform4fARB");
        FETCH(deleteObject, "glDeleteObjectARB");
#undef FETCH
        ASSERT_NE(createProgram, nullptr);
        ASSERT_NE(uniform4f, nullptr);
    }
    static void TearDownTestSuite() {
        destroyGLContext();
        destroyWindow();
    }

    // The orthographic box from -1 to 1 matches drawQuad's corners, so the quad fills the whole 64
    // × 64 view. With depth test, culling and blending off, every draw overwrites every pixel, so
    // the tests can draw again without clearing.
    void SetUp() override {
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A 4 × 4 texture of one colour, bound on `unit`.
    static GLuint flatTexture(float r, float g, float b) {
        // Sixteen RGB texels, each rounded to the nearest byte. For example, 0.5 gives 128, 0.25
        // gives 64, and 0.75 gives 191, all within the 0.01 the blur test allows.
        std::vector<GLubyte> pixels;
        for (int i = 0; i < 16; ++i)
            for (float v : {r, g, b})
                pixels.push_back(GLubyte(v * 255 + 0.5f));
        GLuint name;
        glGenTextures(1, &name);
        // Binds on whichever texture unit is active at the time. CombineKeepsOnlyTheBrightParts
        // relies on this to place its glow texture on unit 1.
        glBindTexture(GL_TEXTURE_2D, name);
        // Linear filtering with clamped edges means that any sample of a one-colour texture, at
        // any offset, returns that colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return name;
    }

    // A quad over the whole view in the plane z = 0, facing +z, in white.
    static void drawQuad() {
        // Texture coordinates run from 0 to 1 across the quad, so the whole texture covers the
        // view.
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glNormal3f(0, 0, 1);
        glTexCoord2f(0, 0), glVertex3f(-1, -1, 0);
        glTexCoord2f(1, 0), glVertex3f(1, -1, 0);
        glTexCoord2f(1, 1), glVertex3f(1, 1, 0);
        glTexCoord2f(0, 1), glVertex3f(-1, 1, 0);
        glEnd();
    }

    static std::vector<float> centrePixel() {
        GLubyte p[4];
        // (32, 32) is the middle of the 64 × 64 window. Alpha is read but dropped, and the
        // channels come back scaled to the range 0 to 1.
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

struct ProgramFiles {
    const char* vertex;
    const char* fragment;
    std::vector<const char*> uniforms;   // each must be active in the linked program
};

// The renderer's uniform names for each program pair, looked up after linking.
const ProgramFiles programs[] = {
    {"LightVS", "LightPS",
     {"lightPos", "lightColor", "lightOri", "lightFocus", "light2Pos", "light2Color", "light2Ori", "light2Focus",
      "light3Pos", "light3Color", "light3Ori", "light3Focus", "light4Pos", "light4Color", "light4Ori", "light4Focus",
      "light5Pos", "light5Color", "ambientColor", "matAmbient", "matDiffuse", "matSpecular", "emissive", "shininess",
      "cameraOri", "decal", "decal2", "RefInt"}},
    {"BlurVS", "BlurPS", {"texOffset", "decal"}},
    {"HDRVS", "HDRPS", {"exposure", "gamma", "decal", "decal2"}},
};

// uniformLocation answers -1 for a misspelled name or for a uniform the linker dropped because the
// shader never uses it. EXPECT_GE 0 therefore fails in both cases.
TEST_F(ShaderPrograms, EachLinksAndTakesTheRenderersUniforms) {
    for (const ProgramFiles& files : programs) {
        std::string log;
        const GLhandleARB program = buildProgram(files.vertex, files.fragment, log);
        EXPECT_EQ(log, "") << files.vertex << " + " << files.fragment;
        for (const char* uniform : files.uniforms)
            EXPECT_GE(uniformLocation(program, uniform), 0) << files.fragment << " does not use " << uniform;
        deleteObject(program);
    }
}

TEST_F(ShaderPrograms, BlurKeepsAFlatPictureFlat) {
    std::string log;
    const GLhandleARB program = buildProgram("BlurVS", "BlurPS", log);
    ASSERT_EQ(log, "");
    const GLuint texture = flatTexture(0.5f, 0.25f, 0.75f);
    glEnable(GL_TEXTURE_2D);
    useProgram(program);
    uniform1i(uniformLocation(program, "decal"), 0);
    // Two draws, with the last two components of texOffset set to (1, 0) and then (0, 1). The test
    // holds the shader to weights that sum to one, so a flat input of 0.5, 0.25, 0.75 comes back
    // unchanged each time.
    for (float axis : {0.0f, 1.0f}) {
        uniform4f(uniformLocation(program, "texOffset"), 0.0039f, 0.0039f, 1 - axis, axis);
        drawQuad();
        const std::vector<float> p = centrePixel();
        EXPECT_NEAR(p[0], 0.5f, 0.01f) << "axis " << axis;
        EXPECT_NEAR(p[1], 0.25f, 0.01f);
        EXPECT_NEAR(p[2], 0.75f, 0.01f);
    }
    useProgram(0);
    glDeleteTextures(1, &texture);
    deleteObject(program);
}

TEST_F(ShaderPrograms, CombineKeepsOnlyTheBrightParts) {
    std::string log;
    const GLhandleARB program = buildProgram("HDRVS", "HDRPS", log);
    ASSERT_EQ(log, "");
    glEnable(GL_TEXTURE_2D);
    useProgram(program);
    uniform1i(uniformLocation(program, "decal"), 0);
    uniform1i(uniformLocation(program, "decal2"), 1);
    uniform1f(uniformLocation(program, "exposure"), 0.31f);
    uniform1f(uniformLocation(program, "gamma"), 1.4f);
    // No glow on unit 1: a black texture.
    PFNGLACTIVETEXTUREARBPROC activeTexture = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(getGLProcAddress("glActiveTextureARB"));
    ASSERT_NE(activeTexture, nullptr);
    // Switching to unit 1 before flatTexture puts the black glow there. Switching back to unit 0
    // makes the dim and then the bright texture each replace the scene texture that the next quad
    // samples.
    activeTexture(GL_TEXTURE1_ARB);
    const GLuint glow = flatTexture(0, 0, 0);
    activeTexture(GL_TEXTURE0_ARB);

    const GLuint dim = flatTexture(0.1f, 0.1f, 0.1f);
    drawQuad();
    // Only the red channel is compared; the flat grey textures make all three channels equal.
    const float dimOut = centrePixel()[0];
    const GLuint bright = flatTexture(1, 1, 1);
    drawQuad();
    const float brightOut = centrePixel()[0];
    // The scene value 0.1 must come out below 0.03, while white must come out above 0.2.
    EXPECT_LT(dimOut, 0.03f) << "added over the whole frame, a dim scene must give nearly nothing";
    EXPECT_GT(brightOut, 0.2f);
    useProgram(0);
    const GLuint textures[3] = {glow, dim, bright};
    glDeleteTextures(3, textures);
    deleteObject(program);
}

TEST_F(ShaderPrograms, LightsLightTheSideTheyFace) {
    std::string log;
    const GLhandleARB program = buildProgram("LightVS", "LightPS", log);
    ASSERT_EQ(log, "");
    const GLuint white = flatTexture(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    useProgram(program);
    // set4 looks up the location on every call. A name the program lacks gives -1, and the uniform
    // call then does nothing.
    auto set4 = [&](const char* name, float x, float y, float z, float w) { uniform4f(uniformLocation(program, name), x, y, z, w); };
    uniform1i(uniformLocation(program, "decal"), 0);
    uniform1i(uniformLocation(program, "decal2"), 1);
    set4("ambientColor", 0.2f, 0.2f, 0.2f, 1);
    set4("matAmbient", 0.5f, 0.5f, 0.5f, 1);
    set4("matDiffuse", 1, 1, 1, 1);
    // A zero specular colour with zero shininess, and zero emission, leave ambient and diffuse as
    // the only terms.
    set4("matSpecular", 0, 0, 0, 1);
    set4("emissive", 0, 0, 0, 1);
    uniform1f(uniformLocation(program, "shininess"), 0);
    uniform1f(uniformLocation(program, "RefInt"), 0);
    // cameraOri is set on the +z side of the quad, the side the quad faces.
    uniform3f(uniformLocation(program, "cameraOri"), 0, 0, 10);
    const char* slots[4][4] = {{"lightPos", "lightColor", "lightOri", "lightFocus"},
                               {"light2Pos", "light2Color", "light2Ori", "light2Focus"},
                               {"light3Pos", "light3Color", "light3Ori", "light3Focus"},
                               {"light4Pos", "light4Color", "light4Ori", "light4Focus"}};
    for (const auto& slot : slots) {   // unused slots far below, as the light selection leaves them
        set4(slot[0], 0, -10000, 0, 1);
        set4(slot[1], 1, 0.6f, 0.2f, 1);
        uniform3f(uniformLocation(program, slot[2]), 0, -1, 0);
        uniform1i(uniformLocation(program, slot[3]), 5);
    }
    // With light5 black and the four slots far below, the first draw measures ambient alone: 0.2 ×
    // 0.5 = 0.1.
    set4("light5Color", 0, 0, 0, 1);

    drawQuad();
    const float ambientOnly = centrePixel()[0];
    EXPECT_NEAR(ambientOnly, 0.1f, 0.02f) << "ambient 0.2 × material ambient 0.5";

    // The fixed light in front of the quad, then behind it.
    set4("light5Color", 0.25f, 0.25f, 0.25f, 1);
    // The fixed light is placed 600 units out on the +z side, the side the quad faces. Its colour
    // of 0.25 times matDiffuse of 1 should add 0.25; the same light moved behind the quad must add
    // nothing.
    set4("light5Pos", 0, 0, 600, 1);
    drawQuad();
    EXPECT_NEAR(centrePixel()[0], ambientOnly + 0.25f, 0.02f);
    set4("light5Pos", 0, 0, -600, 1);
    drawQuad();
    EXPECT_NEAR(centrePixel()[0], ambientOnly, 0.02f);
    // Turned off again so the lamp check below measures only the lamp.
    set4("light5Color", 0, 0, 0, 1);

    // A street lamp 7 units in front of the quad shining at it lights it, warm; shining away it does not.
    set4("lightPos", 0, 0, 7, 1);
    uniform3f(uniformLocation(program, "lightOri"), 0, 0, -1);
    drawQuad();
    const std::vector<float> lit = centrePixel();
    EXPECT_GT(lit[0], ambientOnly + 0.3f);
    EXPECT_GT(lit[0], lit[2]) << "the lamp's colour";
    // Turned to face away from the quad, the lamp must leave only the ambient value.
    uniform3f(uniformLocation(program, "lightOri"), 0, 0, 1);
    drawQuad();
    EXPECT_NEAR(centrePixel()[0], ambientOnly, 0.02f);

    // Unbinding the program before deleting it returns the shared context to fixed-function
    // drawing for the next test.
    useProgram(0);
    glDeleteTextures(1, &white);
    deleteObject(program);
}

}
