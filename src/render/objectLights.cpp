// The lighting program works in the drawn object's own coordinates: before each model the light
// slots and the camera point are moved into the model's space by its inverted model matrix.
#include "render/glFunctions.h"
#include "render/render.h"

#include "race/race.h"
#include "race/streetLights.h"

#include <cmath>
#include <cstring>

// Written by transformObjectLights and read by uploadObjectLights, so a capture for the current
// model has to come before the upload.
ObjectLights objectLights;

namespace {

// General 4 x 4 inverse (cofactors), column-major. A singular matrix is left as it was.
void invertMatrix(float m[16]) {
    // Each inv entry is a signed cofactor, so inv holds the adjugate (transposed cofactors). For a
    // pure translation with m[12..14] = (tx, ty, tz), the result is the translation by (-tx, -ty,
    // -tz).
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expanded along m[0..3], the first column in column-major order. Only an exactly zero value
    // leaves m unchanged.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0f)
        return;
    for (int i = 0; i < 16; ++i)
        m[i] = inv[i] / det;
}

void transformPoint(const float m[16], const float in[3], float out[3]) {
    // Uses the upper three rows with w taken as 1, so the fourth row is ignored. A translation by
    // (5, 0, 0) maps (1, 2, 3) to (6, 2, 3).
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r];
}

void transformVector(const float m[16], const float in[3], float out[3]) {
    // No translation term, so directions are only rotated and scaled; the result is not
    // renormalised.
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2];
}

}  // namespace

void transformObjectLights(const float modelMatrix[16], const float cameraWorld[3]) {
    float inverse[16];
    // The inversion works on a copy, so the caller's matrix is left unchanged.
    std::memcpy(inverse, modelMatrix, sizeof inverse);
    invertMatrix(inverse);
    // Five light slots have positions but only the first four have orientations; light 5 gets no
    // direction.
    for (int i = 0; i < 5; ++i)
        transformPoint(inverse, sceneLights.shaderLights[i].position, objectLights.positions[i]);
    for (int i = 0; i < 4; ++i)
        transformVector(inverse, sceneLights.shaderLights[i].orientation, objectLights.directions[i]);
    transformPoint(inverse, cameraWorld, objectLights.camera);
}

void captureObjectLights() {
    float modelMatrix[16];
    // Reads the modelview matrix current at the call, so this must run after the model's own
    // transforms have been applied.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelMatrix);
    const float camera[3] = {cameraView.cameraPoint.x, cameraView.cameraPoint.y, cameraView.cameraPoint.z};
    transformObjectLights(modelMatrix, camera);
}

void uploadObjectLights() {
    // These tables map slot index i to its uniform enumerator, whose integer value indexes
    // lightUniforms.
    static const LightUniform positions[5] = {LightUniform::LightPos, LightUniform::Light2Pos, LightUniform::Light3Pos,
                                              LightUniform::Light4Pos, LightUniform::Light5Pos};
    static const LightUniform directions[4] = {LightUniform::LightOri, LightUniform::Light2Ori,
                                               LightUniform::Light3Ori, LightUniform::Light4Ori};
    for (int i = 0; i < 5; ++i) {
        const float* p = objectLights.positions[i];
        // glUniform writes to the program object in use, so the lighting program must be bound
        // first. Positions go out with w = 1.
        glUniform4fArb(lightUniforms[int(positions[i])], p[0], p[1], p[2], 1.0f);
    }
    for (int i = 0; i < 4; ++i) {
        const float* d = objectLights.directions[i];
        glUniform3fArb(lightUniforms[int(directions[i])], d[0], d[1], d[2]);
    }
    const float* c = objectLights.camera;
    glUniform3fArb(lightUniforms[int(LightUniform::CameraOri)], c[0], c[1], c[2]);
}

void uploadLightSelection() {
    static const LightUniform colors[5] = {LightUniform::LightColor, LightUniform::Light2Color,
                                           LightUniform::Light3Color, LightUniform::Light4Color,
                                           LightUniform::Light5Color};
    static const LightUniform focus[4] = {LightUniform::LightFocus, LightUniform::Light2Focus,
                                          LightUniform::Light3Focus, LightUniform::Light4Focus};
    // The Decal and Decal2 samplers are tied to texture units 0 and 1.
    setLightUniformInt(LightUniform::Decal, 0);
    setLightUniformInt(LightUniform::Decal2, 1);
    for (int i = 0; i < 5; ++i) {
        // Read straight from sceneLights rather than objectLights, so this needs no capture
        // beforehand.
        const float* c = sceneLights.shaderLights[i].color;
        setLightUniform(colors[i], c[0], c[1], c[2], 1.0f);
    }
    for (int i = 0; i < 4; ++i)
        setLightUniformInt(focus[i], sceneLights.shaderLights[i].focus);
}
