// The street lights: the lamp table of the scene and the choice of the lamps nearest the camera
// that the lighting program gets.
#pragma once

#include <cstdint>

class MeshModel;

// One lamp of the light model: its triangle's centroid and its material's emissive colour.
struct StreetLight {
    float position[3];
    float color[3];
    float orientation[3];   // 0, -1, 0
    int32_t focus;          // 5
    float spare;            // 0
    float distanceSq;       // horizontal distance to the camera, squared; refreshed every frame
    float angle;            // horizontal angle from the view direction, 0..pi; refreshed every frame
};
constexpr int maxStreetLights = 5000;

// The five lights of the lighting program: 1..4 the chosen lamps, 5 the fixed light.
struct ShaderLight {
    float position[4];
    float color[4];
    float orientation[3];
    int32_t focus;
};
constexpr int shaderLightCount = 5;

// The lamps of the scene being drawn (a race's city or the showroom's garage) and the five the
// lighting program gets. They live for the whole run: a race load rebuilds the table from its
// light model and the race's end from the garage's.
struct SceneLights {
    StreetLight streetLights[maxStreetLights];
    int streetLightCount = 0;
    ShaderLight shaderLights[shaderLightCount] = {
        // Before the first light selection: a row of lamps over the first start grid.
        {{-70.0f, 7.5f, -107.0f, 1.0f}, {0, 0, 0, 1}, {0.0f, -1.0f, 0.0f}, 5},
        {{-35.0f, 7.5f, -107.0f, 1.0f}, {0, 0, 0, 1}, {0.0f, -1.0f, 0.0f}, 5},
        {{0.0f, 7.5f, -107.0f, 1.0f}, {0, 0, 0, 1}, {0.0f, -1.0f, 0.0f}, 5},
        {{-4.0f, 7.5f, -107.0f, 1.0f}, {0, 0, 0, 1}, {0.0f, -1.0f, 0.0f}, 5},
        {{-4.0f, 7.5f, -107.0f, 1.0f}, {0, 0, 0, 1}, {0.0f, -1.0f, 0.0f}, 0},
    };
};
extern SceneLights sceneLights;

// The camera the light selection looks from; in a race the chase camera's cameraPoint and
// viewDirection, in the menus the showroom's fixed values.
struct LightViewer {
    float point[3];
    float direction[3];
};

// Rebuilds the light table from a light model whose flatTriangles were filled.
void buildLightTable(const MeshModel& model);
// Sorts the table by horizontal distance from `viewer`, fills lights 1..4 with the nearest lamps
// in front of it (or within 40 units) and sets light 5. The renderer hands them to the lighting
// program (uploadLightSelection).
void selectLights(const LightViewer& viewer);
// The chase camera's viewer (race frames).
LightViewer raceLightViewer();

// The garage's light model, made at start-up; unloadRace lights the menus with it again.
extern MeshModel* garageLightModel;
