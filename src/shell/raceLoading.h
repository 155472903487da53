// Building and tearing down a race, and the street lights nearest the camera.
#pragma once

#include <cstdint>
#include <string>

class MeshModel;

// ---- Built by loadRace, destroyed by unloadRace ---------------------------------------------
extern MeshModel* collisionModel;   // "map.ms3d": what the cars touch
extern MeshModel* visualModel;      // "mapvisual.ms3d": what is drawn
extern MeshModel* lightModel;       // "light.ms3d": one triangle per street lamp

// Builds race N (the map number, 1..20) in one call. A race whose AI path or map files are
// missing or invalid is refused before anything is built: a message box names the file, the game
// goes back to the screen the click came from (the race choice in the career, else the main
// menu) and false is returned. Needs the GL context for the map's textures.
bool loadRace(int N);
// Tears the current race down; nothing happens without one.
void unloadRace();

// The part of loadRace that needs neither a window nor an audio device: AI path, the three map
// models (without textures), the light table and the physics world with the four cars. On
// failure nothing is left built and `failedFile` names the file. The headless race runner uses it.
bool loadRaceWorld(int N, std::string& failedFile);
// The race values that every load resets: places, laps, countdown, timer, the camera's start.
void resetRaceValues();
// Destroys what loadRaceWorld built.
void unloadRaceWorld();

// The map file `name` ("map.ms3d", "points/level.ai", ...) of map N.
std::string mapFileName(int N, const char* name);

// ---- Street lights ----------------------------------------------------------------------------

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
extern StreetLight streetLights[maxStreetLights];
extern int streetLightCount;

// The five lights of the lighting program: 1..4 the chosen lamps, 5 the fixed light.
struct ShaderLight {
    float position[4];
    float color[4];
    float orientation[3];
    int32_t focus;
};
constexpr int shaderLightCount = 5;
extern ShaderLight shaderLights[shaderLightCount];

// The camera the light selection looks from; in a race the chase camera's cameraPoint and
// viewDirection, in the menus the showroom's fixed values.
struct LightViewer {
    float point[3];
    float direction[3];
};

// Rebuilds the light table from a light model whose flatTriangles were filled.
void buildLightTable(const MeshModel& model);
// Sorts the table by horizontal distance from `viewer`, fills lights 1..4 with the nearest lamps
// in front of it (or within 40 units), sets light 5, then hands the colours and focus values to
// the lighting program through uploadShaderLights.
void selectLights(const LightViewer& viewer);
// The chase camera's viewer (race frames).
LightViewer raceLightViewer();
// Set by the renderer: hands shaderLights to the lighting program. Null does nothing.
extern void (*uploadShaderLights)();

// The garage's light model, made at start-up; unloadRace lights the menus with it again.
extern MeshModel* garageLightModel;
