// Small worlds for the car and facade tests: flat ground in 10-unit squares, optional walls.
#pragma once

#include "game/gameState.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifdef QUELVANE_RUN_DIR
// Map `map` of the generated data loaded as the game loads a race, without a window: the car
// emitters, no keys, sound off, car 0 at power 0.5, the opponents' types from seed 1. Returns the
// file that failed, or "" once the race world is built (unloadRaceWorld takes it down).
inline std::string loadHeadlessRace(int map) {
    std::filesystem::current_path(QUELVANE_RUN_DIR);
    loadCarEmitters();
    std::memset(input.keys, 0, sizeof(input.keys));
    gameOptions.soundOn = false;
    session.gameState = GameState::Race;
    session.playerCar = 0;
    session.playerPower = 0.5f;
    std::srand(1);
    std::string failed;
    return loadRaceWorld(map, failed) ? std::string() : "refused: " + failed;
}
#endif

struct TestMesh {
    std::vector<float> vertices;
    std::vector<int32_t> triangles;

    int vertexCount() const { return int(vertices.size() / 3); }
    int triangleCount() const { return int(triangles.size() / 3); }
    int addVertex(float x, float y, float z) {
        vertices.insert(vertices.end(), {x, y, z});
        return vertexCount() - 1;
    }
    // A quad a-b-c-d wound counter-clockwise seen from the side it faces.
    void addQuad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

    // Ground at height y from -half to +half in x and z, in cells of `cell` units (many triangle
    // edges for a car to slide over).
    void addGround(float half, float y, float cell = 10.0f) {
        const int n = int(2.0f * half / cell);
        const int base = vertexCount();
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                addVertex(-half + i * cell, y, -half + j * cell);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int a = base + i * (n + 1) + j;
                addQuad(a, a + 1, a + n + 2, a + n + 1);
            }
    }
    // A wall across the x axis at x = `x`, facing -x, from z -half to +half, 6 units high.
    void addWallAcrossX(float x, float y, float half) {
        const int a = addVertex(x, y, -half), b = addVertex(x, y + 6.0f, -half);
        const int c = addVertex(x, y + 6.0f, half), d = addVertex(x, y, half);
        addQuad(a, b, c, d);
    }
};

// One car on a test mesh, ticked like a race but with the test's own driver values.
class CarWorld {
public:
    explicit CarWorld(const TestMesh& mesh, int carIndex = 1) {
        physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, -8.0f, 0.0f});
        for (int m = 0; m <= 4; ++m)
            setMaterial(physics, m, 0.0f, 0.1f);
        setTerrainMesh(physics, mesh.vertices.data(), mesh.vertexCount(), mesh.triangles.data(), mesh.triangleCount());
        car = RaceCar{};
        car.index = carIndex;
    }
    ~CarWorld() { destroyPhysicsWorld(physics); }
    CarWorld(const CarWorld&) = delete;
    CarWorld& operator=(const CarWorld&) = delete;

    void placeCar(const Vec3& position, const Mat3& rotation = Mat3{}) {
        createCarBody(car, physics, position);
        setBodyRotation(car.body, rotation);
        car.startRotation = rotation;
    }
    // One race tick of physics at frame factor ff (no driver): wheels' heading, then four sub-steps.
    void tick(float ff) {
        frameClock.frameFactor = ff;
        updateFrontWheelHeading(car);
        advance(physics, ff * 0.028f, 4);
    }
    // One of those four sub-steps alone: the car controller runs once.
    void subStep(float ff) {
        frameClock.frameFactor = ff;
        updateFrontWheelHeading(car);
        advance(physics, ff * 0.028f / 4.0f, 1);
    }
    // Ticks until `seconds` of engine time have passed.
    void run(float seconds, float ff) {
        const int ticks = int(seconds / (ff * 0.028f) + 0.5f);
        for (int i = 0; i < ticks; ++i)
            tick(ff);
    }

    PhysicsWorld* physics = nullptr;
    RaceCar car;
};
