// Writes the showroom behind the menus (base/garage/garage.ms3d) and its lights (light.ms3d): a dark
// room of polished tiles and charcoal panels around a lit turntable, light panels in the ceiling,
// a window onto the night city, and four lamps above the car. The car's origin is the room's centre.
#include "carMesh.h"
#include "formats.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// The menu draws the wheels 0.36 below the body origin and the body without the race's lift, so
// the tyres (radius 0.57) stand on the turntable's top at -0.93.
constexpr float floorY = -1.0f;
// The disc's top sits 0.065 above the floor at floorY; turntable() closes that gap with the lit
// edge strip, which runs from tableY down to floorY.
constexpr float tableY = -0.935f;
constexpr float tableRadius = 4.3f;
// The room is 28 units square. The floor and ceiling grids use 14 cells of 2 units each, so they
// reach exactly from -14 to +14.
constexpr float roomHalf = 14.0f;
// The walls are 5.6 units tall, from floorY to here. room() splits them into three rows of about
// 1.867 units.
constexpr float ceilingY = 4.6f;
// writeGarage compares the built model against this and fails the section if it is over. The calls
// in turntable() and room() pass 1710 triangles to the builder.
constexpr int garageTriangleBudget = 4000;

// The floor grid advances 0.5 in texture per 2-unit cell, so one picture covers 4 units. Each
// 128-pixel tile therefore matches one grid cell.
GenImage floorPicture() {
    Canvas c(256, 256);
    // A fixed seed gives the same noise, and so the same bytes, on every run.
    Rng rng(0x6A4A);
    // Two by two polished tiles with thin joints and a faint sheen.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            c.verticalGradient(i * 128, j * 128, 128, 128, {0.16f, 0.16f, 0.18f}, {0.11f, 0.11f, 0.13f});
    // Joints are drawn at 0, 128 and 256, starting one pixel before each. The two edge joints are
    // half off the canvas, so their halves meet at the seam when the picture repeats.
    for (int i = 0; i <= 2; ++i) {
        c.rect(i * 128 - 1, 0, 2, 256, {0.05f, 0.05f, 0.06f});
        c.rect(0, i * 128 - 1, 256, 2, {0.05f, 0.05f, 0.06f});
    }
    c.noise(rng, 0.05f);
    return c.image();
}

// The turntable maps its radius, tableRadius, to half the picture (128 pixels). The light ring at
// 124 pixels lands about 4.17 units out, and the one at 86 pixels about 2.89 units out.
GenImage tablePicture() {
    Canvas c(256, 256);
    cairo_t* cr = c.cr();
    c.fill({0.20f, 0.21f, 0.23f});
    // The step is 3, which is odd, so r%2 flips on every ring and the two shades alternate across
    // 40 rings.
    for (int r = 120; r > 0; r -= 3) {   // brushed rings
        cairo_new_sub_path(cr);
        cairo_arc(cr, 128, 128, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, 1.5);
        c.color(r % 2 ? Rgb{0.28f, 0.29f, 0.31f} : Rgb{0.17f, 0.18f, 0.19f}, 0.6f);
        cairo_stroke(cr);
    }
    for (double r : {124.0, 86.0}) {   // inlaid light rings
        cairo_new_sub_path(cr);
        cairo_arc(cr, 128, 128, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, 2.5);
        c.color({0.55f, 0.80f, 1.0f});
        cairo_stroke(cr);
    }
    return c.image();
}

// The bright band (rows 5 to 10) and its core (rows 7 and 8) are centred on the picture's 16 rows.
// The edge looks the same whichever way t is flipped.
GenImage stripPicture() {
    Canvas c(64, 16);
    c.fill({0.10f, 0.10f, 0.12f});
    c.rect(0, 5, 64, 6, {0.6f, 0.85f, 1.0f});
    c.rect(0, 7, 64, 2, {0.95f, 1.0f, 1.0f});
    return c.image();
}

// Wall panels: 4 units wide per picture (the banner 8), from the floor (bottom) to the ceiling (top).
GenImage wallPicture(bool banner) {
    Canvas c(256, 256);
    Rng rng(banner ? 0xBA22 : 0x3A11);
    c.verticalGradient(0, 0, 256, 256, {0.10f, 0.10f, 0.115f}, {0.15f, 0.15f, 0.165f});
    // The seams fall every 2 units at 4 units a picture, matching the grid cells. The outer ones
    // straddle the edges and join across the repeat.
    for (int x : {0, 128, 255})
        c.rect(x - 1.5, 0, 3, 256, {0.05f, 0.05f, 0.055f});
    c.rect(0, 0.33 * 256, 256, 2, {0.05f, 0.05f, 0.055f});
    c.rect(0, 236, 256, 20, {0.05f, 0.05f, 0.055f});              // skirting
    c.rect(0, 234, 256, 2, {0.45f, 0.70f, 0.95f});                // light line along the floor
    c.rect(0, 12, 256, 4, {0.85f, 0.92f, 1.0f});                  // cove light under the ceiling
    // The banner grid covers z from -4 to 4 at 0.25 a cell, so exactly one picture spans it. The
    // word therefore appears once, in the middle of the +x wall.
    if (banner) {
        c.rect(0, 0.42 * 256, 256, 0.2 * 256, {0.55f, 0.05f, 0.04f});
        c.text("QUELVANE", 128, 0.52 * 256, 40, {0.95f, 0.95f, 0.95f});
    }
    c.noise(rng, 0.04f);
    return c.image();
}

// The window onto the city at night: a skyline behind tall mullions. One picture spans 7 units.
GenImage windowPicture() {
    // Each wall cell advances 2/7 in texture, so the 28-unit -x wall repeats this picture four
    // times.
    Canvas c(512, 256);
    Rng rng(0x61A5);
    c.verticalGradient(0, 0, 512, 256, {0.03f, 0.04f, 0.09f}, {0.12f, 0.10f, 0.16f});
    // Every building uses a varying number of rng draws for its lit windows. Changing any range or
    // count reshuffles all the buildings after it.
    for (int i = 0; i < 22; ++i) {   // buildings with lit windows
        const double w = rng.range(20, 60), x = rng.range(-20, 512), h = rng.range(40, 180);
        const Rgb body{0.05f, 0.055f, 0.07f};
        // Buildings stand on row 236. The band drawn below that row then hides their feet.
        c.rect(x, 236 - h, w, h, body);
        for (double wy = 236 - h + 6; wy < 230; wy += 8)
            for (double wx = x + 4; wx < x + w - 4; wx += 7)
                if (rng.uniform() < 0.35)
                    c.rect(wx, wy, 3, 4, rng.uniform() < 0.7 ? Rgb{0.95f, 0.75f, 0.40f} : Rgb{0.7f, 0.85f, 1.0f});
    }
    c.rect(0, 236, 512, 20, {0.05f, 0.05f, 0.055f});
    // The loop includes both x = 0 and x = 512, so the half mullions at the two edges meet when
    // the picture tiles.
    for (int x = 0; x <= 512; x += 128)   // mullions and a transom
        c.rect(x - 3, 0, 6, 256, {0.06f, 0.06f, 0.07f});
    c.rect(0, 60, 512, 5, {0.06f, 0.06f, 0.07f});
    c.rect(0, 0, 512, 14, {0.08f, 0.08f, 0.09f});
    return c.image();
}

// Lines run only along the top and left edges. The ceiling uses one picture per 2-unit cell, so
// tiling outlines every cell exactly once.
GenImage ceilingPicture() {
    Canvas c(128, 128);
    Rng rng(0xCE11);
    c.fill({0.06f, 0.06f, 0.07f});
    c.rect(0, 0, 128, 2, {0.03f, 0.03f, 0.035f});
    c.rect(0, 0, 2, 128, {0.03f, 0.03f, 0.035f});
    c.noise(rng, 0.05f);
    return c.image();
}

GenImage panelPicture() {
    Canvas c(128, 32);
    c.fill({0.55f, 0.60f, 0.68f});
    c.rect(3, 3, 122, 26, {0.92f, 0.95f, 1.0f});
    return c.image();
}

// Drawer fronts start at y = 8, 38, 68 and 98, giving four drawers. Each has a 40-pixel handle
// centred at x = 64.
GenImage cabinetPicture() {
    Canvas c(128, 128);
    Rng rng(0xCAB1);
    c.fill({0.45f, 0.05f, 0.05f});
    for (int y = 8; y < 128; y += 30) {
        c.rect(6, y, 116, 24, {0.55f, 0.07f, 0.06f});
        c.rect(44, y + 10, 40, 4, {0.75f, 0.75f, 0.78f});
    }
    c.noise(rng, 0.04f);
    return c.image();
}

// These hold the material indices returned by MeshBuilder::material in writeGarage. The drawing
// functions read them but never change them.
struct GarageMaterials {
    int floor, table, strip, wall, banner, window, ceiling, panel, cabinet;
};

// A grid of quads over a rectangle: corner + u * i + v * j, texture coordinates per unit.
void grid(MeshBuilder& mesh, int material, Vec3 corner, Vec3 u, Vec3 v, int nu, int nv, Uv uvCorner, Uv uvU, Uv uvV,
          Vec3 outward) {
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            auto p = [&](int a, int b) { return corner + u * float(a) + v * float(b); };
            auto t = [&](int a, int b) {
                return Uv{uvCorner.s + uvU.s * float(a) + uvV.s * float(b), uvCorner.v + uvU.v * float(a) + uvV.v * float(b)};
            };
            mesh.triangleFacing(material, p(i, j), p(i + 1, j), p(i + 1, j + 1), t(i, j), t(i + 1, j), t(i + 1, j + 1), outward);
            mesh.triangleFacing(material, p(i, j), p(i + 1, j + 1), p(i, j + 1), t(i, j), t(i + 1, j + 1), t(i, j + 1), outward);
        }
}

// Only five faces are made; the bottom is left open because every box stands on the floor. The top
// face's texture scale is reduced to a fifth of uvScale.
void boxShape(MeshBuilder& mesh, int material, Vec3 lo, Vec3 hi, float uvScale) {
    const Vec3 size = hi - lo;
    grid(mesh, material, {lo.x, lo.y, hi.z}, {size.x, 0, 0}, {0, size.y, 0}, 1, 1, {0, 1}, {size.x * uvScale, 0}, {0, -size.y * uvScale}, {0, 0, 1});
    grid(mesh, material, {lo.x, lo.y, lo.z}, {size.x, 0, 0}, {0, size.y, 0}, 1, 1, {0, 1}, {size.x * uvScale, 0}, {0, -size.y * uvScale}, {0, 0, -1});
    grid(mesh, material, {hi.x, lo.y, lo.z}, {0, 0, size.z}, {0, size.y, 0}, 1, 1, {0, 1}, {size.z * uvScale, 0}, {0, -size.y * uvScale}, {1, 0, 0});
    grid(mesh, material, {lo.x, lo.y, lo.z}, {0, 0, size.z}, {0, size.y, 0}, 1, 1, {0, 1}, {size.z * uvScale, 0}, {0, -size.y * uvScale}, {-1, 0, 0});
    grid(mesh, material, {lo.x, hi.y, lo.z}, {size.x, 0, 0}, {0, 0, size.z}, 1, 1, {0, 0}, {size.x * uvScale * 0.2f, 0}, {0, size.z * uvScale * 0.2f}, {0, 1, 0});
}

// The five rings split the disc into four bands of 48 segments each. At ring 0 the points a and b
// both sit at the centre, so the a-b-c triangle there has no area.
void turntable(MeshBuilder& mesh, const GarageMaterials& m) {
    constexpr int segments = 48;
    const float rings[] = {0.0f, 1.4f, 2.8f, 3.7f, tableRadius};
    auto uv = [](Vec3 p) { return Uv{0.5f + p.x / (2 * tableRadius), 0.5f - p.z / (2 * tableRadius)}; };
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * float(i) / segments, a1 = 6.2831853f * float(i + 1) / segments;
        auto at = [&](float r, float a, float y) { return Vec3{r * std::cos(a), y, r * std::sin(a)}; };
        for (int k = 0; k + 1 < 5; ++k) {
            const Vec3 a = at(rings[k], a0, tableY), b = at(rings[k], a1, tableY);
            const Vec3 c = at(rings[k + 1], a1, tableY), d = at(rings[k + 1], a0, tableY);
            mesh.triangleFacing(m.table, a, c, d, uv(a), uv(c), uv(d), {0, 1, 0});
            mesh.triangleFacing(m.table, a, b, c, uv(a), uv(b), uv(c), {0, 1, 0});
        }
        // The lit edge.
        const Vec3 t0 = at(tableRadius, a0, tableY), t1 = at(tableRadius, a1, tableY);
        const Vec3 b0 = at(tableRadius, a0, floorY), b1 = at(tableRadius, a1, floorY);
        const Vec3 out = at(1.0f, (a0 + a1) * 0.5f, 0.0f);
        // s advances 2 per segment, so the strip picture repeats 96 times around the edge, about
        // 0.28 units each.
        const float s0 = float(i) * 2.0f, s1 = float(i + 1) * 2.0f;
        mesh.triangleFacing(m.strip, t0, t1, b1, {s0, 0}, {s1, 0}, {s1, 1}, out);
        mesh.triangleFacing(m.strip, t0, b1, b0, {s0, 0}, {s1, 1}, {s0, 1}, out);
    }
}

// The +x wall is built from three grids: 5 cells from z = -14 to -4, the 4-cell banner to z = 4,
// then 5 more cells to z = 14.
void room(MeshBuilder& mesh, const GarageMaterials& m) {
    const float size = 2 * roomHalf, height = ceilingY - floorY;
    grid(mesh, m.floor, {-roomHalf, floorY, -roomHalf}, {2, 0, 0}, {0, 0, 2}, 14, 14, {0, 0}, {0.5f, 0}, {0, 0.5f}, {0, 1, 0});
    grid(mesh, m.ceiling, {-roomHalf, ceilingY, -roomHalf}, {2, 0, 0}, {0, 0, 2}, 14, 14, {0, 0}, {1, 0}, {0, 1}, {0, -1, 0});
    const float rowH = height / 3.0f;
    // +z and -z walls: panels; -x wall: the window; +x wall: panels with the name banner.
    grid(mesh, m.wall, {-roomHalf, floorY, roomHalf}, {2, 0, 0}, {0, rowH, 0}, 14, 3, {0, 1}, {0.5f, 0}, {0, -1.0f / 3}, {0, 0, -1});
    grid(mesh, m.wall, {-roomHalf, floorY, -roomHalf}, {2, 0, 0}, {0, rowH, 0}, 14, 3, {0, 1}, {0.5f, 0}, {0, -1.0f / 3}, {0, 0, 1});
    grid(mesh, m.window, {-roomHalf, floorY, -roomHalf}, {0, 0, 2}, {0, rowH, 0}, 14, 3, {0, 1}, {2.0f / 7, 0}, {0, -1.0f / 3}, {1, 0, 0});
    grid(mesh, m.wall, {roomHalf, floorY, -roomHalf}, {0, 0, 2}, {0, rowH, 0}, 5, 3, {0, 1}, {0.5f, 0}, {0, -1.0f / 3}, {-1, 0, 0});
    grid(mesh, m.banner, {roomHalf, floorY, -4}, {0, 0, 2}, {0, rowH, 0}, 4, 3, {0, 1}, {0.25f, 0}, {0, -1.0f / 3}, {-1, 0, 0});
    grid(mesh, m.wall, {roomHalf, floorY, 4}, {0, 0, 2}, {0, rowH, 0}, 5, 3, {0, 1}, {0.5f, 0}, {0, -1.0f / 3}, {-1, 0, 0});
    (void)size;
    // Light panels just under the ceiling, in rows across the room.
    for (float z : {-9.0f, -4.5f, 0.0f, 4.5f, 9.0f})
        for (float x : {-8.0f, 0.0f, 8.0f})
            grid(mesh, m.panel, {x - 3.0f, ceilingY - 0.02f, z - 0.5f}, {6, 0, 0}, {0, 0, 1}, 1, 1, {0, 0}, {1, 0}, {0, 1},
                 {0, -1, 0});
    // Pillars in the corners of the display area and a row of tool cabinets along one wall.
    for (float x : {-9.5f, 9.5f})
        for (float z : {-9.5f, 9.5f})
            boxShape(mesh, m.wall, {x - 0.45f, floorY, z - 0.45f}, {x + 0.45f, ceilingY, z + 0.45f}, 0.25f);
    // The four cabinets start at x = -6 and are 1.5 wide, 1.6 apart, ending at x = 0.3. They stand
    // 0.05 off the +z wall.
    for (int i = 0; i < 4; ++i) {
        const float x = -6.0f + float(i) * 1.6f;
        boxShape(mesh, m.cabinet, {x, floorY, roomHalf - 0.75f}, {x + 1.5f, floorY + 1.25f, roomHalf - 0.05f}, 0.8f);
    }
}

// This prints one line naming the section and returns false, which fails the build.
bool fail(const std::string& what) {
    std::fprintf(stderr, "contentgen: garage: %s\n", what.c_str());
    return false;
}

// All nine textures are written before any material is made, and their names fill names[] in the
// same order as pictures[]. writeTexture returns an empty name on failure, which ends the section.
bool writeGarage(const ContentContext& context) {
    struct Picture {
        const char* file;
        GenImage image;
    };
    Picture pictures[] = {{"floor.bmp", floorPicture()},     {"turntable.bmp", tablePicture()}, {"strip.bmp", stripPicture()},
                          {"wall.bmp", wallPicture(false)},  {"banner.bmp", wallPicture(true)}, {"window.bmp", windowPicture()},
                          {"ceiling.bmp", ceilingPicture()}, {"panel.bmp", panelPicture()},     {"cabinet.bmp", cabinetPicture()}};
    std::string names[9];
    for (int i = 0; i < 9; ++i) {
        names[i] = writeTexture(context, std::string("textures/garage/") + pictures[i].file, pictures[i].image);
        if (names[i].empty())
            return false;
    }
    MeshBuilder mesh;
    const float white[3] = {1, 1, 1};
    const float glow[3] = {0.8f, 0.9f, 1.0f};
    GarageMaterials m{};
    m.floor = mesh.material("floor", names[0], white);
    m.table = mesh.material("turntable", names[1], white);
    m.strip = mesh.material("strip", names[2], white, glow);
    m.wall = mesh.material("wall", names[3], white);
    m.banner = mesh.material("banner", names[4], white);
    m.window = mesh.material("window", names[5], white);
    m.ceiling = mesh.material("ceiling", names[6], white);
    m.panel = mesh.material("panel", names[7], white, glow);
    m.cabinet = mesh.material("cabinet", names[8], white);
    turntable(mesh, m);
    room(mesh, m);
    const GenModel garage = mesh.build(30.0f);
    if (garage.triangles.size() > size_t(garageTriangleBudget))
        return fail(std::to_string(garage.triangles.size()) + " triangles, over " + std::to_string(garageTriangleBudget));
    // substr(5) drops the "base/" start of a working-folder path, so the file is looked up under
    // context.base instead.
    for (const GenMaterial& mat : garage.materials)
        if (!std::filesystem::exists(context.base + "/" + mat.texture.substr(5)))
            return fail("material " + mat.name + " names a missing texture " + mat.texture);

    // The lamps above the car: one small downward-facing triangle each; its material's emissive
    // colour is the light's colour. Cool white in front and behind, warm white to the sides.
    MeshBuilder lights;
    // Both lamp materials get an empty texture. The content check skips empty texture names, so
    // this file needs no picture.
    const float cool[3] = {0.92f, 0.96f, 1.0f}, warm[3] = {1.0f, 0.82f, 0.62f};
    const int coolLight = lights.material("cool", "", cool, cool);
    const int warmLight = lights.material("warm", "", warm, warm);
    const struct {
        float x, z;
        int material;
    } lamps[] = {{3.0f, 0.0f, coolLight}, {-3.0f, 0.0f, coolLight}, {0.0f, 2.6f, warmLight}, {0.0f, -2.6f, warmLight}};
    for (const auto& lamp : lamps) {
        // Each lamp is an equilateral triangle of circumradius 0.2 at y = 3.8, 0.8 below the
        // ceiling. Its corners sit at 0, 120 and 240 degrees, since cos 120 is -0.5 and sin 120 is
        // about 0.87.
        const float y = 3.8f, r = 0.2f;
        lights.triangleFacing(lamp.material, {lamp.x + r, y, lamp.z}, {lamp.x - r * 0.5f, y, lamp.z + r * 0.87f},
                              {lamp.x - r * 0.5f, y, lamp.z - r * 0.87f}, {}, {}, {}, {0, -1, 0});
    }
    const GenModel lightModel = lights.build(0.0f);
    // The content check flattens light.ms3d into the street-light table, which reads one triangle
    // as one lamp.
    if (lightModel.triangles.size() != 4)
        return fail("the light model needs one triangle per lamp");
    // The garage model is written first. If that write fails, || stops before the light file is
    // written.
    if (!writeMs3d(context.base + "/garage/garage.ms3d", garage) || !writeMs3d(context.base + "/garage/light.ms3d", lightModel))
        return false;
    std::printf("contentgen: garage: %zu triangles, %zu lights\n", garage.triangles.size(), lightModel.triangles.size());
    return true;
}

// The key "garage" sorts before "zz-check", so the self-check runs on these files after they are
// written.
ContentSection garageSection("garage", writeGarage);

}
