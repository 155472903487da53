// The street-light table of the scene and the choice of the lights nearest the camera.
#include "race/streetLights.h"

#include "assets/assets.h"
#include "common/axes.h"
#include "game/gameState.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>
#include <utility>

SceneLights sceneLights;
MeshModel* garageLightModel = nullptr;

// The count is reset before the loop, so a model with no flat triangles leaves an empty table.
// Triangles past maxStreetLights (5000) are dropped.
void buildLightTable(const MeshModel& model) {
    sceneLights.streetLightCount = 0;
    const int count = std::min<int>(int(model.flatTriangles.size()), maxStreetLights);
    for (int i = 0; i < count; ++i) {
        const FlatTriangle& tri = model.flatTriangles[i];
        StreetLight& light = sceneLights.streetLights[i];
        for (int c = 0; c < 3; ++c)
            light.position[c] =
                (tri.corners[0].position[c] + tri.corners[1].position[c] + tri.corners[2].position[c]) * 0.33333f;
        // A triangle whose material index is out of range gives a black lamp instead of reading
        // past the materials.
        const bool hasMaterial = tri.materialIndex >= 0 && tri.materialIndex < model.materialCount;
        for (int c = 0; c < 3; ++c)
            light.color[c] = hasMaterial ? model.materials[tri.materialIndex].emissive[c] : 0.0f;
        light.orientation[0] = 0.0f;
        light.orientation[1] = -1.0f;
        light.orientation[2] = 0.0f;
        light.focus = 5;
        light.spare = 0.0f;
        light.distanceSq = 0.0f;
        light.angle = 0.0f;
        // The count is raised only after the lamp is fully written, so it always ends equal to
        // count.
        sceneLights.streetLightCount = i + 1;
    }
}

LightViewer raceLightViewer() {
    return {{cameraView.cameraPoint.x, cameraView.cameraPoint.y, cameraView.cameraPoint.z}, {cameraView.viewDirection.x, cameraView.viewDirection.y, cameraView.viewDirection.z}};
}

// Works on the current table, so it needs buildLightTable first; with an empty table it only parks
// slots 1..4 and sets slot 5. Height is ignored: the view direction is flattened and distances use
// x and z only.
void selectLights(const LightViewer& viewer) {
    const Vec3 d = unitVector({viewer.direction[0], 0.0f, viewer.direction[2]});
    const float px = viewer.point[0], pz = viewer.point[2];
    for (int i = 0; i < sceneLights.streetLightCount; ++i) {
        StreetLight& l = sceneLights.streetLights[i];
        const float dx = l.position[0] - px, dz = l.position[2] - pz;
        l.distanceSq = dz * dz + dx * dx;
        l.angle = std::fabs(headingDifference(d, unitVector({dx, 0.0f, dz})));
    }
    // Exchange sort; the table keeps its order from frame to frame, so it is nearly sorted.
    for (int i = 0; i + 1 < sceneLights.streetLightCount; ++i)
        for (int j = i + 1; j < sceneLights.streetLightCount; ++j)
            if (sceneLights.streetLights[j].distanceSq < sceneLights.streetLights[i].distanceSq)
                std::swap(sceneLights.streetLights[i], sceneLights.streetLights[j]);

    // Slots fill in distance order, so the four nearest qualifying lamps win. With angle in
    // radians, 1.7 is about 97 degrees, and 1600 is 40 squared. For example, a lamp 30 units
    // straight behind has angle near pi, but 900 <= 1600, so it is still taken.
    int slot = 0;
    for (int i = 0; i < sceneLights.streetLightCount && slot < 4; ++i) {
        const StreetLight& l = sceneLights.streetLights[i];
        // In front of the camera, or within 40 units whatever the angle.
        if (!(l.angle <= 1.7f || l.distanceSq <= 1600.0f))
            continue;
        ShaderLight& s = sceneLights.shaderLights[slot++];
        for (int c = 0; c < 3; ++c) {
            s.position[c] = l.position[c];
            s.color[c] = l.color[c];
            s.orientation[c] = l.orientation[c];
        }
        s.color[3] = 1.0f;
        s.focus = l.focus;
    }
    // Unfilled slots are moved to (0, -10000, 0); their colour, orientation and focus keep
    // whatever they held before.
    for (; slot < 4; ++slot) {
        sceneLights.shaderLights[slot].position[0] = 0.0f;
        sceneLights.shaderLights[slot].position[1] = -10000.0f;
        sceneLights.shaderLights[slot].position[2] = 0.0f;
    }
    // Slot 5 is rewritten every call: pure blue at (0, 10, 0) while paused, otherwise grey 0.25 at
    // (600, 600, 0). Its orientation and focus are left as they are.
    ShaderLight& fixed = sceneLights.shaderLights[4];
    const bool paused = session.gameState == GameState::Pause;
    fixed.position[0] = paused ? 0.0f : 600.0f;
    fixed.position[1] = paused ? 10.0f : 600.0f;
    fixed.position[2] = 0.0f;
    fixed.color[0] = paused ? 0.0f : 0.25f;
    fixed.color[1] = paused ? 0.0f : 0.25f;
    fixed.color[2] = paused ? 1.0f : 0.25f;
    fixed.color[3] = 1.0f;
}
