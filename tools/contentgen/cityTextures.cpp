// The city's textures, painted pixel by pixel from fixed seeds: asphalt with lane markings, plain
// asphalt, pavement slabs, six facades of lit and dark windows (offices and flats, old brick,
// warehouse cladding), roofs, striped barriers, lamp metal and glass, two neon signs, rusty props
// metal, the park's grass and leaves and the harbour's water. 256 x 256 so that they tile (the
// facades 512 x 512).
#include "cityTextures.h"
#include "formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int size = 256;
// Material texture paths are built as this folder plus a file name, while writeCityTextures writes
// the files under base + "/textures/city/"; the two must keep naming the same directory.
const char* folder = "base/textures/city/";

// Wraps x and y into the image with ((x % w) + w) % w, so negative and overlong coordinates land
// on the opposite edge (x = -2 on a width of 256 gives 254). Each channel is clamped to 0..1,
// scaled to 255 and rounded (0.5 becomes 128). Only the first three channels are written.
void put(GenImage& image, int x, int y, float r, float g, float b) {
    uint8_t* p = image.at(((x % image.width) + image.width) % image.width, ((y % image.height) + image.height) % image.height);
    p[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Value noise that wraps around the texture's edges, so every texture tiles without a seam.
struct TileNoise {
    // Random corner values. Callers pass at most 16 cells, so lookups stay inside this grid.
    float grid[16][16];
    explicit TileNoise(uint64_t seed) {
        Rng rng(seed);
        for (auto& row : grid)
            for (float& v : row)
                v = float(rng.uniform());
    }
    // Smooth value noise: finds the cell containing the pixel, eases the fractions with 3t² - 2t³
    // and blends the four corner values, so the result is a weighted average of grid values.
    // Corner indices wrap modulo cells, so the position x = pixels reads the same corners as x = 0
    // and the noise tiles over `pixels`. Example: x = 32, cells = 4, pixels = 256 gives fx = 0.5,
    // so sx = 0.5 and the value is halfway between the first two corners.
    float at(float x, float y, int cells, int pixels = size) const {   // x, y in pixels
        const float fx = x * cells / pixels, fy = y * cells / pixels;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        auto g = [&](int i, int j) { return grid[((j % cells) + cells) % cells][((i % cells) + cells) % cells]; };
        const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
        const float a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * sx;
        const float b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * sx;
        return a + (b - a) * sy;
    }
};

// Centres rng.uniform() on zero by subtracting 0.5, then scales by amount. Every call advances the
// shared generator, so adding or reordering calls changes every later pixel of that texture.
float grain(Rng& rng, float amount) { return float(rng.uniform() - 0.5) * amount; }

GenImage asphalt(uint64_t seed) {
    GenImage image(size, size, 3);
    Rng rng(seed);
    TileNoise coarse(seed + 1), fine(seed + 2);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The base grey is 0.16. Coarse noise has 4 cells (64-pixel patches) and fine noise 16
            // cells (16-pixel patches). Blue is raised by 5% for a slightly cool tint.
            const float v = 0.16f + 0.05f * coarse.at(x, y, 4) + 0.04f * fine.at(x, y, 16) + grain(rng, 0.06f);
            put(image, x, y, v, v, v * 1.05f);
        }
    return image;
}

// Across the image (y) lie the 18 units of asphalt between the pavements; along it (x) 16 units of
// street: white edge lines, dashed lane lines at a quarter and three quarters, a double yellow
// line in the middle. Dashes are 6 units long every 16.
GenImage roadLines() {
    GenImage image = asphalt(11);
    // 256 / 18 ≈ 14.22 pixels per unit.
    const float pxPerUnit = size / 18.0f;
    auto band = [&](float centreUnits, float widthUnits, bool dashed, float r, float g, float b) {
        // Converts the band's edges to rows by truncation, and both ends are included. Example:
        // the edge line at 0.6 with width 0.3 gives y0 = int(0.45 × 14.22) = 6 and y1 = int(0.75 ×
        // 14.22) = 10, so rows 6 to 10 are painted.
        const int y0 = int((centreUnits - widthUnits / 2) * pxPerUnit), y1 = int((centreUnits + widthUnits / 2) * pxPerUnit);
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < size; ++x) {
                // 256 × 6 / 16 = 96, so a dash covers x 0 to 95 and the gap runs to 255. This
                // gives the 6-in-16 pattern, repeating when the texture tiles.
                if (dashed && x >= size * 6 / 16)
                    continue;
                const uint8_t* p = image.at(x, y);
                // Reads the asphalt's red value under the line, so darker asphalt gives a slightly
                // worn, darker paint. An asphalt value of about 48 gives a wear of about 0.94. The
                // band reads whatever is already in the image, so paint drawn over an earlier band
                // would be based on that band's brightness.
                const float wear = 0.85f + 0.15f * float(p[0]) / 80.0f;
                put(image, x, y, r * wear, g * wear, b * wear);
            }
    };
    band(0.6f, 0.3f, false, 0.85f, 0.85f, 0.82f);
    band(17.4f, 0.3f, false, 0.85f, 0.85f, 0.82f);
    band(4.5f, 0.25f, true, 0.8f, 0.8f, 0.78f);
    band(13.5f, 0.25f, true, 0.8f, 0.8f, 0.78f);
    // The two yellow lines sit either side of the centre at 9 units. Their rows (123 to 126 and
    // 129 to 132) do not overlap.
    band(8.8f, 0.2f, false, 0.9f, 0.7f, 0.15f);
    band(9.2f, 0.2f, false, 0.9f, 0.7f, 0.15f);
    return image;
}

// Square slabs of 1 unit (64 pixels are 4 units).
GenImage pavement() {
    GenImage image(size, size, 3);
    Rng rng(21);
    TileNoise noise(22);
    // One brightness offset between -0.03 and +0.03 for each 64-pixel slab. These values are drawn
    // before any pixel grain, which fixes the generator's order.
    float slab[4][4];
    for (auto& row : slab)
        for (float& v : row)
            v = float(rng.range(-0.03, 0.03));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The joint is the first 2 pixels of each slab in x and in y. At the texture's edge it
            // appears on one side only, and the neighbouring tile supplies the other.
            const bool joint = (x % 64) < 2 || (y % 64) < 2;
            float v = 0.33f + slab[y / 64][x / 64] + 0.05f * noise.at(x, y, 8) + grain(rng, 0.05f);
            if (joint)
                v *= 0.55f;
            put(image, x, y, v, v * 0.98f, v * 0.95f);
        }
    return image;
}

// 32 x 32 units of facade (512 pixels): eight storeys of eight windows. Some windows are lit
// warm, some cool (television light), most dark. Style 4 is the old quarter's brick with small
// windows, mostly lit; style 5 the harbour's ribbed warehouse metal with a band of high windows.
GenImage facade(int style) {
    constexpr int facadeSize = 512;
    GenImage image(facadeSize, facadeSize, 3);
    // Seeds depend on style, so each facade has its own noise and window pattern.
    Rng rng(100 + uint64_t(style));
    TileNoise noise(200 + uint64_t(style));
    // Each table has six entries, one per style, so style must be 0 to 5.
    const float wall[6][3] = {{0.22f, 0.2f, 0.19f}, {0.16f, 0.17f, 0.2f}, {0.26f, 0.22f, 0.18f},
                              {0.12f, 0.12f, 0.13f}, {0.34f, 0.17f, 0.12f}, {0.2f, 0.24f, 0.27f}};
    const int winW[6] = {40, 48, 30, 56, 22, 52}, winH[6] = {34, 40, 42, 46, 34, 18};
    // Chance of a warm lit window. The next 0.12 of the pick range gives a cool window, and the
    // rest are dark. Style 0, for example, has 38% warm, 12% cool and 50% dark windows.
    const float litWarm[6] = {0.38f, 0.38f, 0.38f, 0.38f, 0.55f, 0.1f};
    for (int y = 0; y < facadeSize; ++y)
        for (int x = 0; x < facadeSize; ++x) {
            // Noise is scaled to 512 pixels, so the facade tiles at its own size.
            float n = 0.06f * noise.at(float(x), float(y), 8, facadeSize) + grain(rng, 0.04f);
            // Brick courses are 8 pixels high, with head joints every 16 pixels. On odd courses
            // the joints are offset by 8: on rows 8 to 15, joints fall where x + 8 is a multiple
            // of 16 (x = 8, 24, ...).
            if (style == 4 && (y % 8 == 0 || (x + (y / 8) % 2 * 8) % 16 == 0))
                n -= 0.08f;   // mortar between the bricks
            if (style == 5)
                n += 0.05f * std::sin(float(x) * 0.3927f);   // the ribs of the cladding
            put(image, x, y, wall[style][0] + n, wall[style][1] + n, wall[style][2] + n);
        }
    // The windows are painted after the whole wall, so they overwrite it.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Warehouses have windows only high up, in every other storey.
            if (style == 5 && row % 4 != 3)
                continue;
            // The pick and the brightness k are drawn for each window, in between pixel grain
            // draws.
            const float pick = float(rng.uniform());
            float r, g, b;
            if (pick < litWarm[style]) {
                const float k = float(rng.range(0.75, 1.0));
                r = 1.0f * k;
                g = 0.78f * k;
                b = 0.45f * k;
            } else if (pick < litWarm[style] + 0.12f) {
                r = 0.55f;
                g = 0.7f;
                b = 0.95f;
            } else {
                r = 0.06f;
                g = 0.08f;
                b = 0.12f;
            }
            // Centres the window in its 64-pixel cell. Style 0 (40 wide) starts 12 pixels into the
            // cell. The widest window (56) still leaves a 4-pixel margin, so the 2-pixel frame
            // stays inside the cell.
            const int x0 = col * 64 + (64 - winW[style]) / 2, y0 = row * 64 + (64 - winH[style]) / 2;
            for (int y = y0 - 2; y < y0 + winH[style] + 2; ++y)
                for (int x = x0 - 2; x < x0 + winW[style] + 2; ++x) {
                    const bool frame = y < y0 || x < x0 || y >= y0 + winH[style] || x >= x0 + winW[style];
                    if (frame) {
                        put(image, x, y, 0.08f, 0.08f, 0.08f);
                        continue;
                    }
                    // The glass is brightest at the top of the window and falls to 0.75 at its
                    // bottom row.
                    const float glow = 1.0f - 0.25f * float(y - y0) / float(winH[style]);
                    // Styles 1 and 4 get a one-pixel dark bar at the window's middle column.
                    const bool mullion = (style == 1 || style == 4) && (x - x0) == winW[style] / 2;
                    if (mullion)
                        put(image, x, y, 0.1f, 0.1f, 0.1f);
                    else
                        put(image, x, y, r * glow + grain(rng, 0.03f), g * glow + grain(rng, 0.03f), b * glow);
                }
        }
    return image;
}

// Night grass of the park, dark green with lighter tufts.
GenImage grass() {
    GenImage image(size, size, 3);
    Rng rng(91);
    TileNoise noise(92);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // v runs from about 0.6 to 1.0 from the noise, plus or minus 0.15 of grain. It scales
            // a dark green.
            const float v = 0.6f + 0.4f * noise.at(x, y, 8) + grain(rng, 0.3f);
            put(image, x, y, 0.05f * v, 0.16f * v, 0.06f * v);
        }
    return image;
}

// Tree crowns: clumps of leaves, dark with a lamp-lit edge towards the top.
GenImage leaves() {
    GenImage image(size, size, 3);
    Rng rng(93);
    TileNoise coarse(94), fine(95);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Multiplying the coarse and fine noise leaves bright patches only where both are
            // high, which gives the clumps.
            const float v = 0.35f + 0.45f * coarse.at(x, y, 4) * fine.at(x, y, 16) + grain(rng, 0.25f);
            // Brightness grows with y, from 0.6 on row 0 to almost 1.0 on row 255.
            const float lit = 0.6f + 0.4f * float(y) / float(size);
            put(image, x, y, 0.06f * v * lit, 0.24f * v * lit, 0.08f * v * lit);
        }
    return image;
}

// Harbour water at night: near black blue with ripples catching the city's lights.
GenImage water() {
    GenImage image(size, size, 3);
    Rng rng(97);
    TileNoise noise(98);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Horizontal ripple bands follow y. Noise bends them by up to 3 radians of phase, so
            // they wave sideways.
            const float ripple = 0.5f + 0.5f * std::sin(float(y) * 0.39f + 3.0f * noise.at(x, y, 8));
            // Because of short-circuiting, the generator is only drawn from where ripple exceeds
            // 0.97. The generator's sequence therefore depends on the ripple pattern. Glints are
            // brighter in red than in blue, giving warm reflections.
            const float glint = ripple > 0.97f && rng.uniform() < 0.3 ? 0.35f : 0.0f;
            put(image, x, y, 0.02f + 0.03f * ripple + glint, 0.04f + 0.04f * ripple + glint * 0.8f,
                0.08f + 0.06f * ripple + glint * 0.5f);
        }
    return image;
}

GenImage roof() {
    GenImage image(size, size, 3);
    Rng rng(31);
    TileNoise noise(32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float v = 0.13f + 0.06f * noise.at(x, y, 8) + grain(rng, 0.05f);
            put(image, x, y, v, v, v * 0.95f);
        }
    return image;
}

// Red and white diagonal stripes in the upper half (t 0.5 to 1), grey concrete below.
GenImage barrier() {
    GenImage image(size, size, 3);
    Rng rng(41);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows 128 and below are concrete. Rows above 128 are striped.
            if (y >= size / 2) {
                const float v = 0.45f + grain(rng, 0.08f);
                put(image, x, y, v, v, v * 0.97f);
            } else {
                // The stripes are 32-pixel bands along x + y. (0, 0) is red and (32, 0) is white,
                // and 256 is a multiple of 64, so the stripes meet across the texture's edges.
                const bool red = ((x + y) / 32) % 2 == 0;
                const float n = grain(rng, 0.06f);
                if (red)
                    put(image, x, y, 0.85f + n, 0.1f + n, 0.08f + n);
                else
                    put(image, x, y, 0.92f + n, 0.92f + n, 0.9f + n);
            }
        }
    return image;
}

GenImage lampPost() {
    GenImage image(size, size, 3);
    Rng rng(51);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Brightness varies with x only, which gives vertical streaks, and blue is weighted
            // above red.
            const float v = 0.3f + 0.08f * std::sin(float(x) * 0.2f) + grain(rng, 0.04f);
            put(image, x, y, v * 0.9f, v, v * 1.05f);
        }
    return image;
}

GenImage lampHead() {
    GenImage image(size, size, 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // dx and dy run from -1 to just under 1 across the image.
            const float dx = (x - 128) / 128.0f, dy = (y - 128) / 128.0f;
            // Brightness is 1.2 minus the distance from the centre, clamped. The centre is clamped
            // from 1.2 down to 1, the middle of an edge (distance 1) gives 0.2, and the corners
            // reach 0. The colour goes from (0.6, 0.45, 0.25) at v = 0 to (1, 0.95, 0.85) at v =
            // 1.
            const float v = std::clamp(1.2f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            put(image, x, y, 0.6f + 0.4f * v, 0.45f + 0.5f * v, 0.25f + 0.6f * v);
        }
    return image;
}

// A neon sign: a dark board with glowing bars in the given colour.
GenImage sign(float r, float g, float b, uint64_t seed) {
    GenImage image(size, size, 3);
    Rng rng(seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            put(image, x, y, 0.04f, 0.04f, 0.06f);
    // Five bars start at rows 30, 72, 114, 156 and 198. Their extents come from the seed.
    for (int bar = 0; bar < 5; ++bar) {
        const int x0 = 20 + rng.below(60), x1 = 150 + rng.below(86);
        const int y0 = 30 + bar * 42, h = 10 + rng.below(12);
        for (int y = y0 - 6; y < y0 + h + 6; ++y)
            for (int x = x0 - 6; x < x1 + 6; ++x) {
                // dx and dy are the distances outside the bar's rectangle, and 0 inside it. k
                // falls linearly to 0 six pixels out, so a pixel 3 pixels left of a bar gets half
                // the colour.
                const float dx = float(std::max({x0 - x, x - x1 + 1, 0})), dy = float(std::max({y0 - y, y - y0 - h + 1, 0}));
                const float k = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / 6.0f, 0.0f, 1.0f);
                // The coordinates in this loop are not negative, so & 255 picks the same pixel
                // that put writes.
                const uint8_t* p = image.at(x & 255, y & 255);
                // Taking the maximum with what is already there means overlapping glows never
                // darken each other or the board.
                put(image, x, y, std::max(p[0] / 255.0f, r * k), std::max(p[1] / 255.0f, g * k), std::max(p[2] / 255.0f, b * k));
            }
    }
    return image;
}

GenImage metal() {
    GenImage image(size, size, 3);
    Rng rng(61);
    TileNoise noise(62);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = noise.at(x, y, 8);
            const float v = 0.25f + 0.1f * n + grain(rng, 0.05f);
            // The noise raises the overall brightness, adds extra red and takes a little blue
            // away, which gives a rust tint.
            put(image, x, y, v + 0.12f * n, v, v - 0.05f);
        }
    return image;
}

// Shop fronts: 16 units of street level, 4 units high, stretched over 256 x 128 pixels. Lit shop
// windows under a coloured sign band, dark doors between them.
GenImage shopFront() {
    GenImage image(size, 128, 3);
    Rng rng(81);
    const float bands[4][3] = {{0.8f, 0.15f, 0.2f}, {0.15f, 0.5f, 0.85f}, {0.9f, 0.6f, 0.1f}, {0.2f, 0.7f, 0.35f}};
    // Each shop is a 64-pixel column with its own band colour and warmth. The warmth is drawn
    // before that shop's pixel grain.
    for (int shop = 0; shop < 4; ++shop) {
        const float* band = bands[shop];
        const float warm = float(rng.range(0.7, 1.0));
        for (int y = 0; y < 128; ++y)
            for (int x = shop * 64; x < shop * 64 + 64; ++x) {
                const int lx = x - shop * 64;
                const float n = grain(rng, 0.04f);
                // The sign band is tested first, so it runs across the pillars.
                if (y < 26) {
                    // Letter blocks sit in rows 9 to 17, at local x 11 to 53. Alternate 4-pixel
                    // columns are lit at full strength, and the rest of the band is at 0.55.
                    const bool letter = y > 8 && y < 18 && lx > 10 && lx < 54 && (lx / 4) % 2 == 0;
                    const float k = letter ? 1.0f : 0.55f;
                    put(image, x, y, band[0] * k + n, band[1] * k + n, band[2] * k + n);
                } else if (lx < 4 || lx >= 60 || y >= 122) {
                    put(image, x, y, 0.1f + n, 0.1f + n, 0.11f + n);
                } else if (lx >= 40 && lx < 56 && y >= 50) {
                    put(image, x, y, 0.05f, 0.05f, 0.06f);
                } else {
                    // The window light rises from 0.75 at row 26 to 1.0 at row 122. Blue is not
                    // scaled by the shop's warmth.
                    const float glow = 0.75f + 0.25f * float(y - 26) / 96.0f;
                    put(image, x, y, warm * glow + n, 0.85f * warm * glow + n, 0.6f * glow + n);
                }
            }
    }
    return image;
}

// Pairs an output file name with a painter that takes no arguments. This is why the wrappers below
// fix each facade style, seed and colour.
struct NamedTexture {
    const char* name;
    GenImage (*paint)();
};

GenImage facade0() { return facade(0); }
GenImage facade1() { return facade(1); }
GenImage facade2() { return facade(2); }
GenImage facade3() { return facade(3); }
GenImage facade4() { return facade(4); }
GenImage facade5() { return facade(5); }
GenImage plainAsphalt() { return asphalt(12); }
GenImage signPink() { return sign(1.0f, 0.2f, 0.7f, 71); }
GenImage signCyan() { return sign(0.2f, 0.9f, 1.0f, 72); }

// This is the order in which the files are written. Each painter runs only when its file is
// written.
const NamedTexture textures[] = {
    {"roadlines.bmp", roadLines}, {"asphalt.bmp", plainAsphalt}, {"pavement.bmp", pavement},
    {"facade0.bmp", facade0},     {"facade1.bmp", facade1},       {"facade2.bmp", facade2},
    {"facade3.bmp", facade3},     {"roof.bmp", roof},             {"barrier.bmp", barrier},
    {"lamppost.bmp", lampPost},   {"lamphead.bmp", lampHead},     {"sign0.bmp", signPink},
    {"sign1.bmp", signCyan},      {"metal.bmp", metal},           {"shopfront.bmp", shopFront},
    {"facade4.bmp", facade4},     {"facade5.bmp", facade5},       {"grass.bmp", grass},
    {"leaves.bmp", leaves},       {"water.bmp", water},
};

// The texture path is the folder plus the file name, and every other field keeps GenMaterial's
// defaults.
GenMaterial material(const char* name, const char* texture) {
    GenMaterial m;
    m.name = name;
    m.texture = std::string(folder) + texture;
    return m;
}
}

bool writeCityTextures(const std::string& base) {
    // Stops at the first failing write and returns false. Files written before the failure stay on
    // disk.
    for (const NamedTexture& t : textures)
        if (!writeBmp(base + "/textures/city/" + t.name, t.paint()))
            return false;
    return true;
}

CityMaterials addCityMaterials(CityMesh& mesh) {
    CityMaterials m;
    // Each index is whatever addMaterial returns for the mesh, so the stored values depend on the
    // order of these calls.
    m.roadLines = mesh.addMaterial(material("roadlines", "roadlines.bmp"));
    m.asphalt = mesh.addMaterial(material("asphalt", "asphalt.bmp"));
    m.pavement = mesh.addMaterial(material("pavement", "pavement.bmp"));
    // Names and files follow the facade%d.bmp pattern. The texture table holds facade0 to facade5.
    for (int i = 0; i < cityFacades; ++i) {
        char name[24], file[32];
        std::snprintf(name, sizeof name, "facade%d", i);
        std::snprintf(file, sizeof file, "facade%d.bmp", i);
        m.facade[i] = mesh.addMaterial(material(name, file));
    }
    m.roof = mesh.addMaterial(material("roof", "roof.bmp"));
    m.barrier = mesh.addMaterial(material("barrier", "barrier.bmp"));
    m.lampPost = mesh.addMaterial(material("lamppost", "lamppost.bmp"));
    GenMaterial head = material("lamphead", "lamphead.bmp");
    // Only the lamp head is given an emissive colour of (1, 0.7, 0.4). The other materials keep
    // GenMaterial's default emissive.
    head.emissive[0] = 1.0f;
    head.emissive[1] = 0.7f;
    head.emissive[2] = 0.4f;
    m.lampHead = mesh.addMaterial(head);
    m.sign[0] = mesh.addMaterial(material("sign0", "sign0.bmp"));
    m.sign[1] = mesh.addMaterial(material("sign1", "sign1.bmp"));
    m.metal = mesh.addMaterial(material("metal", "metal.bmp"));
    m.shopFront = mesh.addMaterial(material("shopfront", "shopfront.bmp"));
    m.grass = mesh.addMaterial(material("grass", "grass.bmp"));
    m.leaves = mesh.addMaterial(material("leaves", "leaves.bmp"));
    m.water = mesh.addMaterial(material("water", "water.bmp"));
    return m;
}
