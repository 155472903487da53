// The three GLSL programs: reading the source files, compiling and linking through the ARB
// shader objects, the uniform look-ups, and the small setters the drawing code uses.
#include "render/glFunctions.h"
#include "render/render.h"
#include "render/renderLocal.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

PFNGLCREATEPROGRAMOBJECTARBPROC glCreateProgramObjectArb = nullptr;
PFNGLCREATESHADEROBJECTARBPROC glCreateShaderObjectArb = nullptr;
PFNGLCOMPILESHADERARBPROC glCompileShaderArb = nullptr;
PFNGLLINKPROGRAMARBPROC glLinkProgramArb = nullptr;
PFNGLGETINFOLOGARBPROC glGetInfoLogArb = nullptr;
PFNGLDELETEOBJECTARBPROC glDeleteObjectArb = nullptr;
PFNGLUSEPROGRAMOBJECTARBPROC glUseProgramObjectArb = nullptr;
PFNGLSHADERSOURCEARBPROC glShaderSourceArb = nullptr;
PFNGLATTACHOBJECTARBPROC glAttachObjectArb = nullptr;
PFNGLGETOBJECTPARAMETERIVARBPROC glGetObjectParameterivArb = nullptr;
PFNGLGETUNIFORMLOCATIONARBPROC glGetUniformLocationArb = nullptr;
PFNGLUNIFORM4FARBPROC glUniform4fArb = nullptr;
PFNGLUNIFORM3FARBPROC glUniform3fArb = nullptr;
PFNGLUNIFORM2FARBPROC glUniform2fArb = nullptr;
PFNGLUNIFORM1FARBPROC glUniform1fArb = nullptr;
PFNGLUNIFORM1IARBPROC glUniform1iArb = nullptr;
PFNGLUNIFORMMATRIX4FVARBPROC glUniformMatrix4fvArb = nullptr;
PFNGLGETUNIFORMFVARBPROC glGetUniformfvArb = nullptr;
PFNGLGETUNIFORMIVARBPROC glGetUniformivArb = nullptr;

unsigned lightProgram = 0;
unsigned blurProgram = 0;
unsigned hdrProgram = 0;
unsigned cityLightPrograms[5] = {};
unsigned cityDepthProgram = 0;
int cityLightUniforms[5][int(LightUniform::LightUniformCount)];
int lightUniforms[int(LightUniform::LightUniformCount)];
int blurUniforms[int(BlurUniform::Count)];
int hdrUniforms[int(HdrUniform::Count)];

namespace {

const char* const lightUniformNames[int(LightUniform::LightUniformCount)] = {
    "lightPos", "lightColor", "lightOri", "lightFocus",
    "light2Pos", "light2Color", "light2Ori", "light2Focus",
    "light3Pos", "light3Color", "light3Ori", "light3Focus",
    "light4Pos", "light4Color", "light4Ori", "light4Focus",
    "light5Pos", "light5Color",
    "ambientColor", "matAmbient", "matDiffuse", "matSpecular", "emissive", "shininess",
    "cameraPos", "cameraOri", "decal", "decal2", "RefInt",
};
const char* const blurUniformNames[int(BlurUniform::Count)] = {"texOffset", "decal"};
const char* const hdrUniformNames[int(HdrUniform::Count)] = {"exposure", "gamma", "decal", "decal2"};

template <typename Fn>
bool fetch(Fn& entry, const char* name) {
    entry = reinterpret_cast<Fn>(getGLProcAddress(name));
    return entry != nullptr;
}

bool fetchShaderEntryPoints() {
    bool all = true;
    all &= fetch(glCreateProgramObjectArb, "glCreateProgramObjectARB");
    all &= fetch(glCreateShaderObjectArb, "glCreateShaderObjectARB");
    all &= fetch(glCompileShaderArb, "glCompileShaderARB");
    all &= fetch(glLinkProgramArb, "glLinkProgramARB");
    all &= fetch(glGetInfoLogArb, "glGetInfoLogARB");
    all &= fetch(glDeleteObjectArb, "glDeleteObjectARB");
    all &= fetch(glUseProgramObjectArb, "glUseProgramObjectARB");
    all &= fetch(glShaderSourceArb, "glShaderSourceARB");
    all &= fetch(glAttachObjectArb, "glAttachObjectARB");
    all &= fetch(glGetObjectParameterivArb, "glGetObjectParameterivARB");
    all &= fetch(glGetUniformLocationArb, "glGetUniformLocationARB");
    all &= fetch(glUniform4fArb, "glUniform4fARB");
    all &= fetch(glUniform3fArb, "glUniform3fARB");
    all &= fetch(glUniform2fArb, "glUniform2fARB");
    all &= fetch(glUniform1fArb, "glUniform1fARB");
    all &= fetch(glUniform1iArb, "glUniform1iARB");
    all &= fetch(glUniformMatrix4fvArb, "glUniformMatrix4fvARB");
    // Not among the required ones: only the city's lean programs read uniforms back.
    fetch(glGetUniformfvArb, "glGetUniformfvARB");
    fetch(glGetUniformivArb, "glGetUniformivARB");
    return all;
}

void lookUp(unsigned program, const char* const* names, int* locations, int count) {
    for (int i = 0; i < count; ++i)
        locations[i] = glGetUniformLocationArb(program, names[i]);
}

// The first line of a compiler's log, without the line break.
std::string firstLine(const char* log) {
    std::string line(log, std::strcspn(log, "\r\n"));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// Compiles one stage and attaches it. False when the file is missing, cannot be read or does not
// compile; `failure` then says which file and what was wrong, and the whole log goes to standard
// error. `defines`, when given, go in right after the source's #version line.
bool attachStage(GLhandleARB program, GLenum kind, const char* path, std::string& failure,
                 const char* defines = nullptr) {
    char* source = readShaderSource(path);
    if (!source) {
        std::error_code error;
        failure = std::string(path) + (std::filesystem::exists(path, error) ? " cannot be read" : " is missing");
        std::fprintf(stderr, "Shader file %s\n", failure.c_str());
        return false;
    }
    std::string text = source;
    delete[] source;
    if (defines) {
        const size_t version = text.find("#version");
        const size_t lineEnd = version == std::string::npos ? std::string::npos : text.find('\n', version);
        text.insert(lineEnd == std::string::npos ? 0 : lineEnd + 1, defines);
    }
    const GLhandleARB shader = glCreateShaderObjectArb(kind);
    const GLcharARB* pointer = text.c_str();
    glShaderSourceArb(shader, 1, &pointer, nullptr);
    glCompileShaderArb(shader);
    GLint compiled = 0;
    glGetObjectParameterivArb(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled) {
        char log[4096] = "";
        glGetInfoLogArb(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "Shader %s does not compile:\n%s\n", path, log);
        failure = std::string(path) + " did not compile";
        if (const std::string line = firstLine(log); !line.empty())
            failure += ": " + line;
        glDeleteObjectArb(shader);
        return false;
    }
    glAttachObjectArb(program, shader);
    return true;
}

// The city's lean copies of the lighting program, with 0 to 4 lamp slots, without car paint and
// highlight. Optional: when one does not build, none is used and the city takes lightProgram.
void buildCityLightPrograms() {
    if (!glGetUniformfvArb || !glGetUniformivArb)
        return;
    for (int lamps = 0; lamps < 5; ++lamps) {
        char defines[64];
        std::snprintf(defines, sizeof defines, "#define LAMPS %d\n#define PAINT 0\n#define SHINE 0\n", lamps);
        const GLhandleARB program = glCreateProgramObjectArb();
        GLint linked = 0;
        std::string failure;
        if (attachStage(program, GL_VERTEX_SHADER_ARB, "base/shaders/LightVS.glsl", failure) &&
            attachStage(program, GL_FRAGMENT_SHADER_ARB, "base/shaders/LightPS.glsl", failure, defines)) {
            glLinkProgramArb(program);
            glGetObjectParameterivArb(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        }
        if (!linked) {
            std::fprintf(stderr, "The city's copy of the lighting program with %d lamps does not link\n", lamps);
            glDeleteObjectArb(program);
            for (int k = 0; k < lamps; ++k)
                glDeleteObjectArb(cityLightPrograms[k]);
            std::memset(cityLightPrograms, 0, sizeof cityLightPrograms);
            return;
        }
        cityLightPrograms[lamps] = program;
        lookUp(program, lightUniformNames, cityLightUniforms[lamps], int(LightUniform::LightUniformCount));
    }
}

// The city's depth program: the lighting program's own vertex stage, so that every pixel gets
// exactly the depth the lit drawing will give it, and a fragment stage that works out nothing
// (the colour writes are off while it draws). Optional: without it the city has no depth pass.
void buildCityDepthProgram() {
    cityDepthProgram = 0;   // a program of an earlier context is gone with it
    const GLcharARB* fragmentStage = "#version 110\nvoid main()\n{\n    gl_FragColor = vec4(0.0);\n}\n";
    const GLhandleARB program = glCreateProgramObjectArb();
    std::string failure;
    GLint linked = 0;
    if (attachStage(program, GL_VERTEX_SHADER_ARB, "base/shaders/LightVS.glsl", failure)) {
        const GLhandleARB shader = glCreateShaderObjectArb(GL_FRAGMENT_SHADER_ARB);
        glShaderSourceArb(shader, 1, &fragmentStage, nullptr);
        glCompileShaderArb(shader);
        GLint compiled = 0;
        glGetObjectParameterivArb(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
        glAttachObjectArb(program, shader);
        if (compiled) {
            glLinkProgramArb(program);
            glGetObjectParameterivArb(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        }
    }
    if (!linked) {
        std::fprintf(stderr, "The city's depth program does not link\n");
        glDeleteObjectArb(program);
        return;
    }
    cityDepthProgram = program;
}

// Builds one program; false when a file is missing, cannot be read or does not compile, or the
// program does not link (the log is then shown in a box that names both files). initGLFailure
// says which.
bool buildProgram(unsigned& program, const char* vertexPath, const char* fragmentPath) {
    program = glCreateProgramObjectArb();
    if (!attachStage(program, GL_VERTEX_SHADER_ARB, vertexPath, initGLFailure) ||
        !attachStage(program, GL_FRAGMENT_SHADER_ARB, fragmentPath, initGLFailure))
        return false;
    glLinkProgramArb(program);
    GLint linked = 0;
    glGetObjectParameterivArb(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (linked == 0) {
        char log[4096] = "";
        glGetInfoLogArb(program, sizeof log, nullptr, log);
        initGLFailure = std::string(vertexPath) + " and " + fragmentPath + " did not link";
        const std::string text = initGLFailure + ":\n" + log;
        messageBox(text.c_str(), "Error linking shaders...", MB_OK);
        return false;
    }
    return true;
}


}  // namespace

char* readShaderSource(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return nullptr;
    // Room for 128 characters per line, as the lines are counted.
    long lines = 0;
    char line[128];
    while (std::fgets(line, sizeof line, file))
        ++lines;
    // A folder opens like a file but gives a read error, as does a failing disk.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return nullptr;

    const long size = lines * 128;
    char* text = new char[size > 0 ? size : 1];
    text[0] = '\0';
    file = std::fopen(path, "r");
    if (!file)
        return text;
    const size_t length = size > 0 ? std::fread(text, 1, size_t(size - 1), file) : 0;
    text[length] = '\0';
    std::fclose(file);
    return text;
}

bool buildShaderPrograms() {
    if (!fetchShaderEntryPoints()) {
        initGLFailure = "the graphics driver lacks a shader entry point";
        return false;
    }
    if (!buildProgram(lightProgram, "base/shaders/LightVS.glsl", "base/shaders/LightPS.glsl"))
        return false;
    lookUp(lightProgram, lightUniformNames, lightUniforms, int(LightUniform::LightUniformCount));
    buildCityLightPrograms();
    buildCityDepthProgram();
    if (!buildProgram(blurProgram, "base/shaders/BlurVS.glsl", "base/shaders/BlurPS.glsl"))
        return false;
    lookUp(blurProgram, blurUniformNames, blurUniforms, int(BlurUniform::Count));
    if (!buildProgram(hdrProgram, "base/shaders/HDRVS.glsl", "base/shaders/HDRPS.glsl"))
        return false;
    lookUp(hdrProgram, hdrUniformNames, hdrUniforms, int(HdrUniform::Count));
    return true;
}

void useProgram(unsigned program) {
    if (glUseProgramObjectArb)
        glUseProgramObjectArb(program);
}

void setLightUniform(LightUniform uniform, float x, float y, float z, float w) {
    glUniform4fArb(lightUniforms[int(uniform)], x, y, z, w);
}

void setLightUniform(LightUniform uniform, float value) { glUniform1fArb(lightUniforms[int(uniform)], value); }

void setLightUniformInt(LightUniform uniform, int value) { glUniform1iArb(lightUniforms[int(uniform)], value); }

void setMaterialUniforms(float ambientLevel) {
    setLightUniform(LightUniform::AmbientColor, ambientLevel, ambientLevel, ambientLevel, 1.0f);
    setLightUniform(LightUniform::MatAmbient, 0.5f, 0.5f, 0.5f, 1.0f);
    setLightUniform(LightUniform::MatDiffuse, 1.0f, 1.0f, 1.0f, 1.0f);
    setLightUniform(LightUniform::MatSpecular, 0.0f, 0.0f, 0.0f, 1.0f);
    setLightUniform(LightUniform::Emissive, 0.0f, 0.0f, 0.0f, 1.0f);
    setLightUniform(LightUniform::Shininess, 0.0f);
}

void selectTextureUnit(int unit) {
    if (glActiveTextureArb)
        glActiveTextureArb(unit == 0 ? GL_TEXTURE0_ARB : GL_TEXTURE1_ARB);
}
