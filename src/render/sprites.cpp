// Camera-facing sprites: the street-light glows and the pulsing checkpoint marker.
#include "render/render.h"

#include "assets/assets.h"
#include "game/gameState.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "race/streetLights.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Phase of the checkpoint marker's pulse. drawCheckpointMarker takes sin(0.05 × it), so a rise of
// about 126 (2π / 0.05) makes one full cycle of the marker's colour.
float checkpointPulse = 0.0f;

namespace {

// r and u span the sprite's plane; neither is normalised, so the quad narrows as the line of
// sight steepens and vanishes when looking straight down on it.
void spriteAxes(const double eye[3], const double centre[3], double r[3], double u[3]) {
    // If eye and centre coincide, the length is zero and n stays all zero, so r and u come out
    // zero and the quad collapses to a point.
    double n[3] = {eye[0] - centre[0], eye[1] - centre[1], eye[2] - centre[2]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0.0)
        for (double& v : n)
            v /= length;
    // r = n x (0, 1, 0); u = n x r
    r[0] = -n[2];
    r[1] = 0.0;
    r[2] = n[0];
    // Since r is perpendicular to n, |u| equals |r|, so the two axes always shrink together.
    u[0] = n[1] * r[2] - n[2] * r[1];
    u[1] = n[2] * r[0] - n[0] * r[2];
    u[2] = n[0] * r[1] - n[1] * r[0];
}

// Wound clockwise as seen from the eye, so it survives the culling of front faces.
void spriteQuad(const double c[3], const double r[3], const double u[3]) {
    // The corners lie on the axes themselves, at c ± r and c ± u. The quad is therefore a square
    // standing on a corner, with half-diagonal |r|, and the texture's four corners are laid on
    // those points in turn.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex3d(c[0] + r[0], c[1] + r[1], c[2] + r[2]);
    glTexCoord2f(1.0f, 0.0f); glVertex3d(c[0] - u[0], c[1] - u[1], c[2] - u[2]);
    glTexCoord2f(1.0f, 1.0f); glVertex3d(c[0] - r[0], c[1] - r[1], c[2] - r[2]);
    glTexCoord2f(0.0f, 1.0f); glVertex3d(c[0] + u[0], c[1] + u[1], c[2] + u[2]);
    glEnd();
}

}  // namespace

void drawSprite(const double eye[3], const double centre[3], double size) {
    double r[3], u[3];
    spriteAxes(eye, centre, r, u);
    // Sizes below 0.2 are raised to 0.2, so the smallest half-diagonal is 1. The street lights'
    // size of 2.0 gives k = 10.
    const double k = 5.0 * std::max(size, 0.2);
    for (int i = 0; i < 3; ++i) {
        r[i] *= k;
        u[i] *= k;
    }
    spriteQuad(centre, r, u);
}

void drawStretchedSprite(const double eye[3], const double centre[3], double sizeX, double sizeY, double sizeZ) {
    double r[3], u[3];
    spriteAxes(eye, centre, r, u);
    // The scale is per world axis, not per sprite axis, so the quad's shape depends on the view.
    // With the marker's 22, 18, 22, u's vertical part is scaled by 18 and its horizontal parts by
    // 22.
    const double scale[3] = {sizeX, sizeY, sizeZ};
    for (int i = 0; i < 3; ++i) {
        r[i] *= scale[i];
        u[i] *= scale[i];
    }
    spriteQuad(centre, r, u);
}

void drawLightGlows() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    // The blend is additive and depth writes are off, so overlapping glows brighten each other
    // instead of hiding one another.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, bmpTexture(BmpSlot::LampGlow));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const double eye[3] = {cameraView.spriteEye.x, cameraView.spriteEye.y, cameraView.spriteEye.z};
    // Only the first 30 lights of sceneLights.streetLights are drawn, however many there are.
    const int shown = std::min(sceneLights.streetLightCount, 30);
    for (int i = 0; i < shown; ++i) {
        const StreetLight& light = sceneLights.streetLights[i];
        // The alpha of 0.4 scales how much of each light's colour the glow adds.
        glColor4f(light.color[0], light.color[1], light.color[2], 0.4f);
        const double centre[3] = {light.position[0], light.position[1], light.position[2]};
        drawSprite(eye, centre, 2.0);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void drawCheckpointMarker() {
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    const RaceCar& player = raceSession.cars[0];
    // The marker is shown only between the end of the countdown and the finish, and only when the
    // player's lapWaypoint is a valid index into aiPath.
    if (!raceSession.countdownActive && !raceSession.raceFinished && player.lapWaypoint >= 0 && player.lapWaypoint < aiPathCount) {
        const float s = std::sin(0.05f * checkpointPulse);
        // As s runs from -1 to 1, green goes from 0.2 to 0.5 and blue from 0.4 to 1.0.
        glColor4f(0.0f, 0.35f + 0.15f * s, 0.7f + 0.3f * s, 1.0f);
        glBindTexture(GL_TEXTURE_2D, bmpTexture(BmpSlot::CheckpointMarker));
        const AiPathPoint& point = aiPath[player.lapWaypoint];
        const double eye[3] = {cameraView.spriteEye.x, cameraView.spriteEye.y, cameraView.spriteEye.z};
        // The marker hangs 4 units below the path point.
        const double centre[3] = {point.x, point.y - 4.0, point.z};
        drawStretchedSprite(eye, centre, 22.0, 18.0, 22.0);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}
