// Loading a race's world: the AI path, the three map models, the light table and the physics
// world with the four cars, in a fresh session; and taking it down again.
#include "race/race.h"

#include "assets/assets.h"
#include "race/aiPath.h"
#include "race/startPositions.h"
#include "race/streetLights.h"

#include <string>
#include <vector>

namespace {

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

void startRaceSession() {
    unloadRaceWorld();
    RaceSession fresh;
    for (int k = 0; k < raceCarCount; ++k)
        fresh.cars[k].carryFrom(raceSession.cars[k]);
    // The turn arrow eases on from where the last race left it, and the exhaust of the first frame
    // is what the last frame's drivers (or, in the first race, the effect files) set.
    fresh.arrowAngle = raceSession.arrowAngle;
    for (int k = 0; k < raceCarCount; ++k) {
        fresh.dustEmitterControl[k] = raceSession.dustEmitterControl[k];
        fresh.fireEmitterControl[k] = raceSession.fireEmitterControl[k];
        fresh.smokeEmitterControl[k] = raceSession.smokeEmitterControl[k];
    }
    raceSession = fresh;
}

std::string mapFileName(int N, const char* name) { return "base/maps/" + std::to_string(N) + "/" + name; }

bool loadRaceWorld(int N, std::string& failedFile) {
    startRaceSession();
    raceSession.map = N;
    if (!loadAiPath(N)) {
        failedFile = aiPathFileName(N);
        return false;
    }
    float sx, sy, sz;
    if (!startPosition(N, sx, sy, sz)) {
        failedFile = mapFileName(N, "map.ms3d");
        return false;
    }
    raceSession.collisionModel = loadMapModel(N, "map.ms3d", failedFile);
    if (raceSession.collisionModel)
        raceSession.visualModel = loadMapModel(N, "mapvisual.ms3d", failedFile);
    if (raceSession.visualModel)
        raceSession.lightModel = loadMapModel(N, "light.ms3d", failedFile);
    if (!raceSession.lightModel || !raceSession.lightModel->flattenTriangles()) {
        if (raceSession.lightModel)
            failedFile = mapFileName(N, "light.ms3d");
        deleteModel(raceSession.collisionModel);
        deleteModel(raceSession.visualModel);
        deleteModel(raceSession.lightModel);
        return false;
    }
    buildLightTable(*raceSession.lightModel);

    std::vector<float> vertices;
    std::vector<int32_t> triangles;
    trackArrays(*raceSession.collisionModel, vertices, triangles);
    setUpRaceWorld(N, vertices.data(), int(vertices.size() / 3), triangles.data(), int(triangles.size() / 3));
    rankCars();
    return true;
}

void unloadRaceWorld() {
    destroyRaceWorld();
    deleteModel(raceSession.collisionModel);
    deleteModel(raceSession.visualModel);
    deleteModel(raceSession.lightModel);
}

