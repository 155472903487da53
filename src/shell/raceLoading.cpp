// Race loading and teardown, the street-light table and the choice of the lights nearest the
// camera.
#include "shell/raceLoading.h"

#include "assets/assets.h"
#include "audio/audio.h"
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "race/startPositions.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

MeshModel* collisionModel = nullptr;
MeshModel* visualModel = nullptr;
MeshModel* lightModel = nullptr;
MeshModel* garageLightModel = nullptr;

StreetLight streetLights[maxStreetLights];
int streetLightCount = 0;
// shaderLights and uploadShaderLights belong to the lighting program's code (render/).

namespace {

constexpr int musicTracks = 4;

void deleteModel(MeshModel*& model) {
    delete model;
    model = nullptr;
}

// A model that must hold triangles to be of use: a missing or unreadable file is refused.
MeshModel* loadMapModel(int N, const char* name, std::string& failedFile) {
    const std::string path = mapFileName(N, name);
    auto* model = new Ms3dModel;
    if (!model->load(path.c_str()) || model->triangleCount <= 0) {
        delete model;
        failedFile = path;
        return nullptr;
    }
    return model;
}

// The collision model's vertices and triangles as the physics world takes them.
void trackArrays(const MeshModel& model, std::vector<float>& vertices, std::vector<int32_t>& triangles) {
    vertices.resize(size_t(model.vertexCount) * 3);
    for (int i = 0; i < model.vertexCount; ++i)
        for (int c = 0; c < 3; ++c)
            vertices[size_t(i) * 3 + c] = model.vertices[i].position[c];
    triangles.resize(size_t(model.triangleCount) * 3);
    for (int t = 0; t < model.triangleCount; ++t)
        for (int c = 0; c < 3; ++c)
            triangles[size_t(t) * 3 + c] = int32_t(model.triangles[t].vertexIndices[c]);
}

}  // namespace

std::string mapFileName(int N, const char* name) { return "base/maps/" + std::to_string(N) + "/" + name; }

void resetRaceValues() {
    playerPlace = 4;
    lapCount = 4;
    countdownActive = true;
    raceFinished = false;
    raceTimer = 0.0f;
    newCarUnlocked = false;
    resetChaseCamera();
    rankCars();
}

bool loadRaceWorld(int N, std::string& failedFile) {
    if (!loadAiPath(N)) {
        failedFile = aiPathFileName(N);
        return false;
    }
    float sx, sy, sz;
    if (!startPosition(N, sx, sy, sz)) {
        failedFile = mapFileName(N, "map.ms3d");
        return false;
    }
    collisionModel = loadMapModel(N, "map.ms3d", failedFile);
    if (collisionModel)
        visualModel = loadMapModel(N, "mapvisual.ms3d", failedFile);
    if (visualModel)
        lightModel = loadMapModel(N, "light.ms3d", failedFile);
    if (!lightModel || !lightModel->flattenTriangles()) {
        if (lightModel)
            failedFile = mapFileName(N, "light.ms3d");
        deleteModel(collisionModel);
        deleteModel(visualModel);
        deleteModel(lightModel);
        return false;
    }
    buildLightTable(*lightModel);

    std::vector<float> vertices;
    std::vector<int32_t> triangles;
    trackArrays(*collisionModel, vertices, triangles);
    setUpRaceWorld(N, vertices.data(), int(vertices.size() / 3), triangles.data(), int(triangles.size() / 3));
    return true;
}

void unloadRaceWorld() {
    destroyRaceWorld();
    deleteModel(collisionModel);
    deleteModel(visualModel);
    deleteModel(lightModel);
}

bool loadRace(int N) {
    std::string failedFile;
    if (!loadRaceWorld(N, failedFile)) {
        const std::string text = "The race cannot start: " + failedFile + " is missing or damaged.";
        std::fprintf(stderr, "%s\n", text.c_str());
        messageBox(text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
        gameState = careerRace ? SelectRace : MainMenu;
        // Back in the menus: their music again, unless it never stopped (a refused "Restart"
        // comes after the race it unloaded had stopped it).
        if (musicOn && !menuMusic.isPlaying())
            menuMusicRestart = true;
        return false;
    }
    if (musicOn)
        menuMusic.stopAndRewind();
    visualModel->loadTextures();

    const int track = std::rand() % musicTracks;
    raceMusic.open(gamePath((".\\base\\music\\" + std::to_string(track + 1) + ".ogg").c_str()), true, true);
    if (musicOn)
        raceMusic.play();
    musicGain = -1.5f;
    raceMusicRestart = true;

    resetRaceValues();
    return true;
}

void unloadRace() {
    for (Sound* sound : {&soundSkid, &soundEnginePass, &soundEngine1, &soundEngine2, &soundEngine3, &soundEngine4,
                         &soundWind, &soundNitro})
        sound->stop();
    unloadRaceWorld();
    if (musicOn)
        raceMusic.stopAndRewind();
    raceMusic.close();
    if (gameState > 0 && musicOn)
        menuMusicRestart = true;
    raceTimer = 0.0f;
    countdownActive = true;
    raceFinished = false;
    if (garageLightModel) {
        garageLightModel->flattenTriangles();
        buildLightTable(*garageLightModel);
    }
}

void buildLightTable(const MeshModel& model) {
    streetLightCount = 0;
    const int count = std::min<int>(int(model.flatTriangles.size()), maxStreetLights);
    for (int i = 0; i < count; ++i) {
        const FlatTriangle& tri = model.flatTriangles[i];
        StreetLight& light = streetLights[i];
        for (int c = 0; c < 3; ++c)
            light.position[c] =
                (tri.corners[0].position[c] + tri.corners[1].position[c] + tri.corners[2].position[c]) * 0.33333f;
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
        streetLightCount = i + 1;
    }
}

LightViewer raceLightViewer() {
    return {{cameraPoint.x, cameraPoint.y, cameraPoint.z}, {viewDirection.x, viewDirection.y, viewDirection.z}};
}

void selectLights(const LightViewer& viewer) {
    const Vec3 d = unitVector({viewer.direction[0], 0.0f, viewer.direction[2]});
    const float px = viewer.point[0], pz = viewer.point[2];
    for (int i = 0; i < streetLightCount; ++i) {
        StreetLight& l = streetLights[i];
        const float dx = l.position[0] - px, dz = l.position[2] - pz;
        l.distanceSq = dz * dz + dx * dx;
        l.angle = std::fabs(headingDifference(d, unitVector({dx, 0.0f, dz})));
    }
    // Exchange sort; the table keeps its order from frame to frame, so it is nearly sorted.
    for (int i = 0; i + 1 < streetLightCount; ++i)
        for (int j = i + 1; j < streetLightCount; ++j)
            if (streetLights[j].distanceSq < streetLights[i].distanceSq)
                std::swap(streetLights[i], streetLights[j]);

    int slot = 0;
    for (int i = 0; i < streetLightCount && slot < 4; ++i) {
        const StreetLight& l = streetLights[i];
        // In front of the camera, or within 40 units whatever the angle.
        if (!(l.angle <= 1.7f || l.distanceSq <= 1600.0f))
            continue;
        ShaderLight& s = shaderLights[slot++];
        for (int c = 0; c < 3; ++c) {
            s.position[c] = l.position[c];
            s.color[c] = l.color[c];
            s.orientation[c] = l.orientation[c];
        }
        s.color[3] = 1.0f;
        s.focus = l.focus;
    }
    for (; slot < 4; ++slot) {
        shaderLights[slot].position[0] = 0.0f;
        shaderLights[slot].position[1] = -10000.0f;
        shaderLights[slot].position[2] = 0.0f;
    }
    ShaderLight& fixed = shaderLights[4];
    const bool paused = gameState == Pause;
    fixed.position[0] = paused ? 0.0f : 600.0f;
    fixed.position[1] = paused ? 10.0f : 600.0f;
    fixed.position[2] = 0.0f;
    fixed.color[0] = paused ? 0.0f : 0.25f;
    fixed.color[1] = paused ? 0.0f : 0.25f;
    fixed.color[2] = paused ? 1.0f : 0.25f;
    fixed.color[3] = 1.0f;
    if (uploadShaderLights)
        uploadShaderLights();
}
