// A wheel: a tyre and rim turned about the z axis, centred on the hub. The rim face looks along +z
// (outward on the right; the game turns the left wheels 180 degrees about x). The tyre reaches from
// z -0.30 to +0.10, so that at the drawn track of 1.18 its outer face stays inside the body's sides.
#include "carShapes.h"

#include <cmath>

namespace {

constexpr int segments = 20;

struct ProfilePoint {
    float r, z, v;   // radius, depth, and the texture row (tyre picture, 0 top)
};

// The tyre's cross-section from the inner bead over the tread to the outer bead.
constexpr ProfilePoint tyreProfile[] = {
    {0.400f, -0.260f, 0.00f}, {0.500f, -0.295f, 0.15f}, {0.560f, -0.265f, 0.28f}, {0.570f, -0.215f, 0.34f},
    {0.570f, 0.010f, 0.66f},  {0.560f, 0.060f, 0.72f},  {0.500f, 0.094f, 0.85f},  {0.405f, 0.086f, 1.00f},
};

// The rim from its outer lip into the dish and over the spoke face to the centre cap.
constexpr ProfilePoint rimProfile[] = {
    {0.405f, 0.086f, 0}, {0.390f, 0.070f, 0}, {0.370f, 0.046f, 0},
    {0.220f, 0.062f, 0}, {0.070f, 0.080f, 0}, {0.0f, 0.088f, 0},
};

Vec3 around(float r, float z, float angle) { return {r * std::cos(angle), r * std::sin(angle), z}; }

// The rim picture lies flat over the face: 0.41 of radius is half the picture.
Uv rimUv(Vec3 p) { return {0.5f + p.x / 0.82f, 0.5f - p.y / 0.82f}; }

template <size_t N>
void lathe(MeshBuilder& mesh, int material, const ProfilePoint (&profile)[N], bool tyre) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * float(i) / segments, a1 = 6.2831853f * float(i + 1) / segments;
        for (size_t k = 0; k + 1 < N; ++k) {
            const ProfilePoint& p = profile[k];
            const ProfilePoint& q = profile[k + 1];
            const Vec3 a = around(p.r, p.z, a0), b = around(p.r, p.z, a1);
            const Vec3 c = around(q.r, q.z, a1), d = around(q.r, q.z, a0);
            const Uv ua = tyre ? Uv{float(i) / segments * 4.0f, p.v} : rimUv(a);
            const Uv ub = tyre ? Uv{float(i + 1) / segments * 4.0f, p.v} : rimUv(b);
            const Uv uc = tyre ? Uv{float(i + 1) / segments * 4.0f, q.v} : rimUv(c);
            const Uv ud = tyre ? Uv{float(i) / segments * 4.0f, q.v} : rimUv(d);
            mesh.triangle(material, a, b, c, ua, ub, uc);
            mesh.triangle(material, a, c, d, ua, uc, ud);
        }
    }
}

}

GenModel buildWheel(int type, const CarTextureNames& names) {
    (void)type;
    MeshBuilder mesh;
    const float white[3] = {1, 1, 1};
    const int tyre = mesh.material("tyre", names.tyre, white);
    const int rim = mesh.material("rim", names.rim, white);
    // Profiles run inner bead -> tread -> outer bead and lip -> centre, so (b - a) x (d - a) of each
    // quad points out of the tyre and out of the rim face.
    lathe(mesh, tyre, tyreProfile, true);
    lathe(mesh, rim, rimProfile, false);
    // The back of the wheel: a dark disc inside the inner bead.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * float(i) / segments, a1 = 6.2831853f * float(i + 1) / segments;
        const Vec3 c{0, 0, -0.24f}, a = around(0.40f, -0.26f, a0), b = around(0.40f, -0.26f, a1);
        mesh.triangleFacing(tyre, c, a, b, {0.02f, 0.02f}, {0.02f, 0.02f}, {0.02f, 0.02f}, {0, 0, -1});
    }
    return mesh.build(40.0f);
}
