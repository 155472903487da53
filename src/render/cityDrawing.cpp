// The city through lean copies of the lighting program. A street lamp lights only what lies
// inside its cone, and the cone of a lamp hanging over the street misses most of the city's
// groups; yet the full program works out all four lamps for every pixel. So before each group the
// lamps whose cones can reach the group's box are found, and the copy of the program with just
// that many lamp slots draws it, with those lamps in its slots in their own order. A lamp whose
// cone misses a point adds exactly nothing there, so the picture stays the same.
//
// In the race's main pass the city's depth is laid down first by a program that shades nothing:
// the city's groups overlap on screen (a facade behind the one in front, the street behind a
// corner), and without that pass each pixel is lit once for every surface that is nearest so far.
#include "render/glFunctions.h"
#include "render/render.h"
#include "render/renderLocal.h"

#include "assets/assets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr LightUniform lampPosition[4] = {LightUniform::LightPos, LightUniform::Light2Pos, LightUniform::Light3Pos,
                                          LightUniform::Light4Pos};
constexpr LightUniform lampColour[4] = {LightUniform::LightColor, LightUniform::Light2Color,
                                        LightUniform::Light3Color, LightUniform::Light4Color};
constexpr LightUniform lampDirection[4] = {LightUniform::LightOri, LightUniform::Light2Ori, LightUniform::Light3Ori,
                                           LightUniform::Light4Ori};
constexpr LightUniform lampFocus[4] = {LightUniform::LightFocus, LightUniform::Light2Focus,
                                       LightUniform::Light3Focus, LightUniform::Light4Focus};
// The uniforms besides the lamps that the lean copies read.
constexpr LightUniform sharedVectors[] = {LightUniform::Light5Pos, LightUniform::Light5Color,
                                          LightUniform::AmbientColor, LightUniform::MatAmbient,
                                          LightUniform::MatDiffuse, LightUniform::Emissive};

struct Lamp {
    float position[4];
    float colour[4];
    float direction[3];
    int focus;
};

// One city draw: the full program's uniform values, read back once, and what each lean copy has
// been given so far.
struct CityDraw {
    Lamp lamps[4];
    float shared[std::size(sharedVectors)][4];
    float camera[3];
    int decal;
    int current = -1;                 // lean copy in use
    bool sharedGiven[5] = {};
    int lampInSlot[5][4];             // per copy and slot the lamp given to it, -1 none
};

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void readVector(int location, float out[4]) {
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    if (location >= 0)
        glGetUniformfvArb(lightProgram, location, out);
}

int readInteger(int location) {
    GLint value = 0;
    if (location >= 0)
        glGetUniformivArb(lightProgram, location, &value);
    return value;
}

float readFloat(int location) {
    float value[4] = {};
    if (location >= 0)
        glGetUniformfvArb(lightProgram, location, value);
    return value[0];
}

void useLeanCopy(CityDraw& draw, const int* lamps, int count) {
    const int* locations = cityLightUniforms[count];
    if (draw.current != count) {
        useProgram(cityLightPrograms[count]);
        draw.current = count;
    }
    if (!draw.sharedGiven[count]) {
        for (size_t i = 0; i < std::size(sharedVectors); ++i) {
            const float* v = draw.shared[i];
            glUniform4fArb(locations[int(sharedVectors[i])], v[0], v[1], v[2], v[3]);
        }
        glUniform3fArb(locations[int(LightUniform::CameraOri)], draw.camera[0], draw.camera[1], draw.camera[2]);
        glUniform1iArb(locations[int(LightUniform::Decal)], draw.decal);
        draw.sharedGiven[count] = true;
    }
    for (int slot = 0; slot < count; ++slot) {
        if (draw.lampInSlot[count][slot] == lamps[slot])
            continue;
        const Lamp& lamp = draw.lamps[lamps[slot]];
        glUniform4fArb(locations[int(lampPosition[slot])], lamp.position[0], lamp.position[1], lamp.position[2],
                       lamp.position[3]);
        glUniform4fArb(locations[int(lampColour[slot])], lamp.colour[0], lamp.colour[1], lamp.colour[2],
                       lamp.colour[3]);
        glUniform3fArb(locations[int(lampDirection[slot])], lamp.direction[0], lamp.direction[1],
                       lamp.direction[2]);
        glUniform1iArb(locations[int(lampFocus[slot])], lamp.focus);
        draw.lampInSlot[count][slot] = lamps[slot];
    }
}

void beforeCityGroup(const float* box, void* context) {
    CityDraw& draw = *static_cast<CityDraw*>(context);
    int lamps[4];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Lamp& lamp = draw.lamps[i];
        if (lampReachesBox(lamp.position, lamp.direction, lamp.focus, lamp.colour, box))
            lamps[count++] = i;
    }
    useLeanCopy(draw, lamps, count);
}

}  // namespace

bool lampReachesBox(const float position[3], const float direction[3], int focus, const float colour[3],
                    const float box[6]) {
    if (colour[0] == 0.0f && colour[1] == 0.0f && colour[2] == 0.0f)
        return false;
    // The shader lights a point p when cos(p - position, direction) > 1 - 0.13 focus, with the
    // direction as given (a longer one widens the cone, a shorter one narrows it).
    const float threshold = 1.0f - 0.13f * float(focus);
    const float length = std::sqrt(dot3(direction, direction));
    if (length < 1e-6f)
        return threshold < 0.0f;
    const float cosine = threshold / length;
    if (cosine <= 0.05f)
        return true;   // a cone this wide reaches nearly everything
    if (cosine >= 1.0f)
        return false;
    const float axis[3] = {direction[0] / length, direction[1] / length, direction[2] / length};
    const float sine = std::sqrt(1.0f - cosine * cosine);
    if (std::fabs(axis[0]) < 1e-6f && std::fabs(axis[2]) < 1e-6f) {
        // Straight down (or up), as street lamps hang: at a height the cone is a disc, widest at
        // the box's far end, and the box has the same footprint at every height.
        const float depth = axis[1] < 0.0f ? position[1] - box[1] : box[4] - position[1];
        if (depth <= 0.0f)
            return false;
        const float dx = std::max({box[0] - position[0], 0.0f, position[0] - box[3]});
        const float dz = std::max({box[2] - position[2], 0.0f, position[2] - box[5]});
        const float reach = depth * sine / cosine;
        return dx * dx + dz * dz <= reach * reach;
    }
    // The box's bounding sphere against the cone (the cone's apex pulled back by r / sin so that
    // the sphere meets the cone when its centre lies in the widened cone).
    const float centre[3] = {(box[0] + box[3]) * 0.5f, (box[1] + box[4]) * 0.5f, (box[2] + box[5]) * 0.5f};
    const float half[3] = {(box[3] - box[0]) * 0.5f, (box[4] - box[1]) * 0.5f, (box[5] - box[2]) * 0.5f};
    const float radius = std::sqrt(dot3(half, half));
    float d[3];
    for (int k = 0; k < 3; ++k)
        d[k] = centre[k] - (position[k] - axis[k] * radius / sine);
    float along = dot3(axis, d);
    if (along <= 0.0f || along * along < dot3(d, d) * cosine * cosine)
        return false;
    for (int k = 0; k < 3; ++k)
        d[k] = centre[k] - position[k];
    along = -dot3(axis, d);
    const float distance2 = dot3(d, d);
    if (along > 0.0f && along * along >= distance2 * sine * sine)
        return distance2 <= radius * radius;   // behind the apex: only a sphere around it
    return true;
}

void drawCityModel(MeshModel& city) {
    const int* full = lightUniforms;
    bool lean = cityLightPrograms[0] != 0 && glGetUniformfvArb && glGetUniformivArb;
    // The lean copies leave out the car paint and the highlight: only for a city drawn without.
    if (lean && (readFloat(full[int(LightUniform::RefInt)]) != 0.0f || readFloat(full[int(LightUniform::Shininess)]) > 0.0f))
        lean = false;
    if (!lean) {
        city.drawNearestFirst();
        return;
    }
    CityDraw draw;
    for (int i = 0; i < 4; ++i) {
        Lamp& lamp = draw.lamps[i];
        readVector(full[int(lampPosition[i])], lamp.position);
        readVector(full[int(lampColour[i])], lamp.colour);
        float direction[4];
        readVector(full[int(lampDirection[i])], direction);
        std::memcpy(lamp.direction, direction, sizeof lamp.direction);
        lamp.focus = readInteger(full[int(lampFocus[i])]);
    }
    for (size_t i = 0; i < std::size(sharedVectors); ++i)
        readVector(full[int(sharedVectors[i])], draw.shared[i]);
    float camera[4];
    readVector(full[int(LightUniform::CameraOri)], camera);
    std::memcpy(draw.camera, camera, sizeof draw.camera);
    draw.decal = readInteger(full[int(LightUniform::Decal)]);
    for (auto& slots : draw.lampInSlot)
        std::fill(std::begin(slots), std::end(slots), -1);
    city.drawNearestFirst(beforeCityGroup, &draw);
    useProgram(lightProgram);
}

void drawCityDepth(MeshModel& city) {
    if (cityDepthProgram == 0)
        return;
    GLboolean colourWrites[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    useProgram(cityDepthProgram);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    city.drawNearestFirst();
    glColorMask(colourWrites[0], colourWrites[1], colourWrites[2], colourWrites[3]);
    useProgram(lightProgram);
}
