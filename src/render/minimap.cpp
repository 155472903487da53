// The minimap of the race interface: panel, circuit line and car dots in the virtual screen.
// Plain coloured geometry without textures; culling is off while it draws (discs and the panel
// need no particular winding) and the GL state is put back afterwards.
#include "render/minimap.h"
#include "render/draw2d.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float margin = 10.0f;   // screen units between the path's extent and the panel's edge

void disc(float x, float y, float radius) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(x, y);
    for (int i = 0; i <= 16; ++i) {
        const float a = float(i) * 6.2831853f / 16.0f;
        glVertex2f(x + radius * std::cos(a), y + radius * std::sin(a));
    }
    glEnd();
}

void rectangle(GLenum mode, float x0, float y0, float x1, float y1) {
    glBegin(mode);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

}  // namespace

const float minimapCarColors[4][3] = {
    {1.0f, 0.9f, 0.1f},   // the player
    {1.0f, 0.25f, 0.2f},
    {0.2f, 0.6f, 1.0f},
    {0.3f, 1.0f, 0.4f},
};

MinimapFit fitMinimap(const AiPathPoint* points, int count) {
    MinimapFit fit;
    if (count <= 0)
        return fit;
    float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minZ = std::min(minZ, points[i].z);
        maxZ = std::max(maxZ, points[i].z);
    }
    const float width = minimapRight - minimapLeft - 2.0f * margin;
    const float height = minimapTop - minimapBottom - 2.0f * margin;
    const float extent = std::max({(maxX - minX) / width, (maxZ - minZ) / height, 1e-3f});
    fit.scale = 1.0f / extent;
    fit.centreX = 0.5f * (minX + maxX);
    fit.centreZ = 0.5f * (minZ + maxZ);
    return fit;
}

void minimapScreenPoint(const MinimapFit& fit, const Vec3& p, float& x, float& y) {
    const float cx = 0.5f * (minimapLeft + minimapRight), cy = 0.5f * (minimapBottom + minimapTop);
    x = std::clamp(cx + (p.x - fit.centreX) * fit.scale, minimapLeft + margin, minimapRight - margin);
    y = std::clamp(cy - (p.z - fit.centreZ) * fit.scale, minimapBottom + margin, minimapTop - margin);
}

void drawMinimap(const AiPathPoint* points, int count, const Vec3 cars[4], const bool present[4]) {
    if (count < 2)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    orthoVirtualScreen();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // A dark glass panel with a faint frame: the street shows through.
    glColor4f(0.0f, 0.0f, 0.0f, 0.45f);
    rectangle(GL_QUADS, minimapLeft, minimapBottom, minimapRight, minimapTop);
    glLineWidth(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.35f);
    rectangle(GL_LINE_LOOP, minimapLeft + 0.5f, minimapBottom + 0.5f, minimapRight - 0.5f, minimapTop - 0.5f);

    const MinimapFit fit = fitMinimap(points, count);
    float x = 0.0f, y = 0.0f;
    glLineWidth(2.0f);
    glColor4f(0.85f, 0.9f, 1.0f, 0.8f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < count; ++i) {
        minimapScreenPoint(fit, {points[i].x, points[i].y, points[i].z}, x, y);
        glVertex2f(x, y);
    }
    glEnd();
    // The start/finish point: a short white mark.
    minimapScreenPoint(fit, {points[0].x, points[0].y, points[0].z}, x, y);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    rectangle(GL_QUADS, x - 1.5f, y - 1.5f, x + 1.5f, y + 1.5f);

    // Opponents first, the player over them: a larger dot in a dark ring.
    for (int car = raceCarCount - 1; car >= 0; --car) {
        if (!present[car])
            continue;
        minimapScreenPoint(fit, cars[car], x, y);
        const float* c = minimapCarColors[car];
        if (car == 0) {
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
            disc(x, y, 6.5f);
        }
        glColor4f(c[0], c[1], c[2], 1.0f);
        disc(x, y, car == 0 ? 4.5f : 3.5f);
    }

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void drawRaceMinimap() {
    if (!run.showMinimap)
        return;
    Vec3 cars[raceCarCount];
    bool present[raceCarCount] = {};
    for (int i = 0; i < raceCarCount; ++i) {
        const PhysicsBody* body = raceSession.cars[i].body;
        present[i] = body != nullptr;
        if (body)
            cars[i] = bodyPosition(body);
    }
    drawMinimap(aiPath, aiPathCount, cars, present);
}
