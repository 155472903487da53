// The generated cars as the game sees them: each body and wheel is built, written and read back
// through the game's model reader, then placed the way the race draws it and held against the
// physics (ground under the tyres, arches clear of the wheels, outline, exhaust points).
#include "assets/assets.h"
#include "carShapes.h"
#include "formats.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct P3 {
    float x, y, z;
};
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 crossP(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dotP(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 at(const MeshModel& m, uint32_t v) { return {m.vertices[v].position[0], m.vertices[v].position[1], m.vertices[v].position[2]}; }

class CarModel : public ::testing::TestWithParam<int> {
protected:
    std::filesystem::path folder;
    std::unique_ptr<Ms3dModel> body = std::make_unique<Ms3dModel>();
    std::unique_ptr<Ms3dModel> wheel = std::make_unique<Ms3dModel>();
    CarShape shape;

    void SetUp() override {
        const int type = GetParam();
        folder = std::filesystem::temp_directory_path() /
                 ("car_model_tests_" + std::to_string(::getpid()) + "_" + std::to_string(type));
        std::filesystem::create_directories(folder);
        CarTextureNames names{"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "g.bmp", "h.bmp"};
        shape = carShape(type);
        ASSERT_TRUE(writeMs3d((folder / "car.ms3d").string(), buildCarBody(type, shape, names)));
        ASSERT_TRUE(writeMs3d((folder / "wheel.ms3d").string(), buildWheel(type, names)));
        ASSERT_TRUE(body->load((folder / "car.ms3d").string().c_str()));
        ASSERT_TRUE(wheel->load((folder / "wheel.ms3d").string().c_str()));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_P(CarModel, WheelTouchesTheGroundWhereThePhysicsRestsTheCar) {
    float radius = 0.0f, zMin = 1e9f, zMax = -1e9f;
    for (int32_t i = 0; i < wheel->vertexCount; ++i) {
        const P3 p = at(*wheel, uint32_t(i));
        radius = std::max(radius, std::hypot(p.x, p.y));
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    }
    EXPECT_GE(radius, 0.55f);
    EXPECT_LE(radius, 0.60f);
    // Drawn at 0.57 - wheelDrop below the body origin with the springs at rest (drop about 0.82),
    // the tyre's bottom meets the ground 0.82 below the origin.
    EXPECT_NEAR(0.57f - 0.82f - radius, -0.82f, 0.03f);
    // The tyre stays within the body's width at the drawn track of 1.18.
    EXPECT_LE(1.18f + zMax, bodyMaxHalfWidth);
    EXPECT_LT(zMin, 0.0f);
}

TEST_P(CarModel, RimFaceLooksAlongPlusZSoLeftWheelsTurnedAboutXShowIt) {
    float outward = 0.0f, inward = 0.0f;
    for (int32_t i = 0; i < wheel->triangleCount; ++i) {
        const MeshTriangle& t = wheel->triangles[i];
        const P3 a = at(*wheel, t.vertexIndices[0]), b = at(*wheel, t.vertexIndices[1]), c = at(*wheel, t.vertexIndices[2]);
        const float r = std::hypot((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
        if (r > 0.38f)
            continue;   // the tyre; the face inside the rim is what must look out
        const P3 n = crossP(b - a, c - a);
        const float area = std::sqrt(dotP(n, n));
        ((a.z + b.z + c.z) / 3 > 0.0f ? outward : inward) += area * (n.z > 0 ? 1.0f : -1.0f);
    }
    EXPECT_GT(outward, 0.0f) << "the spoke face must face +z";
}

TEST_P(CarModel, BodyDrawnAtItsLiftStaysClearOfTheWheels) {
    const float hubY = 0.57f - 0.82f - bodyModelLift;   // the hub in the body model's frame
    const float axles[2] = {frontAxleX(GetParam()), rearAxleX(GetParam())};
    int inside = 0;
    // Points spread over every triangle must stay out of the four tyres (radius 0.55, z from
    // -0.28 to +0.08 about the track of 1.18, mirrored on the left).
    for (int32_t i = 0; i < body->triangleCount; ++i) {
        const MeshTriangle& t = body->triangles[i];
        const P3 a = at(*body, t.vertexIndices[0]), b = at(*body, t.vertexIndices[1]), c = at(*body, t.vertexIndices[2]);
        for (int u = 0; u <= 6; ++u)
            for (int v = 0; v <= 6 - u; ++v) {
                const float fu = float(u) / 6, fv = float(v) / 6, fw = 1 - fu - fv;
                const P3 p{a.x * fw + b.x * fu + c.x * fv, a.y * fw + b.y * fu + c.y * fv, a.z * fw + b.z * fu + c.z * fv};
                const float depth = std::abs(p.z) - 1.18f;
                if (depth < -0.08f || depth > 0.28f)
                    continue;
                for (float axle : axles)
                    if (std::hypot(p.x - axle, p.y - hubY) < 0.55f)
                        ++inside;
            }
    }
    EXPECT_EQ(inside, 0) << "the arches must be cut where the wheels turn";
}

TEST_P(CarModel, OutlineMatchesThePhysicsBody) {
    P3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (int32_t i = 0; i < body->vertexCount; ++i) {
        const P3 p = at(*body, uint32_t(i));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    EXPECT_GE(lo.x, -3.55f);
    EXPECT_LE(hi.x, 3.35f);
    EXPECT_GE(hi.x - lo.x, 6.2f);
    EXPECT_GE(lo.y + bodyModelLift, -0.50f);
    EXPECT_LE(hi.y + bodyModelLift, 1.22f);
    EXPECT_GE(hi.y + bodyModelLift, 1.0f) << "the cabin must reach up to the cabin box";
    EXPECT_LE(std::max(-lo.z, hi.z), 1.35f);
    EXPECT_GE(std::max(-lo.z, hi.z), 1.2f);
    EXPECT_GE(body->triangleCount, 300);
    EXPECT_LE(body->triangleCount + 4 * wheel->triangleCount, 4000) << "a car with its four wheels";
}

TEST_P(CarModel, ExhaustPipesEndAtTheExhaustPoints) {
    const PipePoint pipe = familyPipe[GetParam() % 4];
    for (float side : {1.0f, -1.0f}) {
        int found = 0;
        for (int32_t i = 0; i < body->vertexCount; ++i) {
            const P3 p = at(*body, uint32_t(i));
            if (std::abs(p.x - pipe.x) < 0.005f && std::hypot(p.y + bodyModelLift - pipe.y, p.z - side * pipe.z) < 0.1f)
                ++found;
        }
        EXPECT_GE(found, 6) << "pipe on side " << side;
    }
}

TEST_P(CarModel, NormalsAgreeWithTheWindingAndFaceOut) {
    int disagreeing = 0;
    double outArea = 0, inArea = 0;
    for (int32_t i = 0; i < body->triangleCount; ++i) {
        const MeshTriangle& t = body->triangles[i];
        const P3 a = at(*body, t.vertexIndices[0]), b = at(*body, t.vertexIndices[1]), c = at(*body, t.vertexIndices[2]);
        const P3 n = crossP(b - a, c - a);
        for (int k = 0; k < 3; ++k)
            if (dotP(n, {t.normals[k][0], t.normals[k][1], t.normals[k][2]}) <= 0.0f)
                ++disagreeing;
        // Away from the car's middle line (the x axis at mid height): true for nearly all of the skin.
        const P3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        const P3 fromAxis{0.0f, centre.y - 0.2f, centre.z};
        (dotP(n, fromAxis) >= 0 ? outArea : inArea) += std::sqrt(dotP(n, n));
    }
    EXPECT_EQ(disagreeing, 0);
    EXPECT_GT(outArea, 8 * inArea);
}

INSTANTIATE_TEST_SUITE_P(EveryType, CarModel, ::testing::Range(0, carTypeCount));

TEST(CarModels, FourFamiliesWithTheirOwnPipesAndEveryTypeItsOwnPaint) {
    for (int type = 0; type < carTypeCount; ++type) {
        EXPECT_EQ(carStyles[type].family, type % 4);
        EXPECT_EQ(carStyles[type].tier, type / 4);
        for (int other = 0; other < type; ++other) {
            const Rgb a = carStyles[type].paint, b = carStyles[other].paint;
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.15f) << type << " and " << other;
        }
    }
}

}
