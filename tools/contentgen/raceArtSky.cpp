// Race sprites and sky art: lamp glow, checkpoint marker, smoke and fire sprites, clouds, the
// reflection's sky box and the skyline band.
#include "imageArt.h"
#include "raceArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Value noise that tiles: octave k is a lattice of (cells << k) squared random values that
// wraps at the tile's edges. Returns 0..1.
class TilingNoise {
public:
    TilingNoise(uint64_t seed, int cellCount, int octaves) : cells(cellCount) {
        Rng rng(seed);
        for (int octave = 0; octave < octaves; ++octave) {
            const size_t n = size_t(cells) << octave;
            lattices.emplace_back(n * n);
            for (double& v : lattices.back())
                v = rng.uniform();
        }
    }
    // u, v in 0..1 across the tile.
    double at(double u, double v) const {
        double value = 0, weight = 0, amplitude = 1;
        for (size_t octave = 0; octave < lattices.size(); ++octave) {
            const int n = cells << octave;
            value += amplitude * smooth(u * n, v * n, n, lattices[octave]);
            weight += amplitude;
            amplitude *= 0.5;
        }
        return value / weight;
    }

private:
    int cells;
    std::vector<std::vector<double>> lattices;

    static double corner(int i, int j, int n, const std::vector<double>& lattice) {
        i = ((i % n) + n) % n;
        j = ((j % n) + n) % n;
        return lattice[size_t(j) * size_t(n) + size_t(i)];
    }
    static double smooth(double fx, double fy, int n, const std::vector<double>& lattice) {
        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        double tx = fx - ix, ty = fy - iy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        const double a = corner(ix, iy, n, lattice), b = corner(ix + 1, iy, n, lattice);
        const double c = corner(ix, iy + 1, n, lattice), d = corner(ix + 1, iy + 1, n, lattice);
        const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        return top + (bottom - top) * ty;
    }
};

uint8_t byte(double v) { return uint8_t(std::lround(255.0 * std::clamp(v, 0.0, 1.0))); }

// A building silhouette row across a picture `width` wide whose ground is at `ground`:
// towers with flat, stepped or spired tops and lit windows. Wraps at the picture's edges.
void drawTowers(cairo_t* cr, Rng& rng, int width, double ground, double minHeight, double maxHeight,
                double shade, double windowScale, double windowChance) {
    double x = 0;
    while (x < width) {
        const double w = std::min(rng.range(18, 64) * windowScale, double(width) - x);
        const double h = rng.range(minHeight, maxHeight);
        const double top = ground - h;
        cairo_set_source_rgba(cr, shade, shade * 1.05, shade * 1.35, 1.0);
        cairo_rectangle(cr, x, top, w, h + 1);
        const int roof = rng.below(5);
        if (roof == 0 && w > 20) {   // stepped top
            cairo_rectangle(cr, x + w * 0.2, top - h * 0.12, w * 0.6, h * 0.12 + 1);
        } else if (roof == 1) {      // spire
            cairo_rectangle(cr, x + w / 2 - 1, top - h * 0.25, 2, h * 0.25 + 1);
        }
        cairo_fill(cr);
        if (roof == 1) {   // red aircraft light on the spire
            cairo_set_source_rgba(cr, 1.0, 0.15, 0.1, 1.0);
            cairo_rectangle(cr, x + w / 2 - 1, top - h * 0.25 - 2, 2, 2);
            cairo_fill(cr);
        }
        const double ww = 2.0 * windowScale, wh = 2.5 * windowScale;
        const bool cool = rng.below(4) == 0;
        for (double wy = top + 4 * windowScale; wy < ground - 4 * windowScale; wy += 5 * windowScale)
            for (double wx = x + 3 * windowScale; wx < x + w - 3 * windowScale - ww; wx += 4 * windowScale)
                if (rng.uniform() < windowChance) {
                    const double glow = rng.range(0.55, 1.0);
                    if (cool)
                        cairo_set_source_rgba(cr, 0.6 * glow, 0.8 * glow, 1.0 * glow, 1.0);
                    else
                        cairo_set_source_rgba(cr, 1.0 * glow, 0.78 * glow, 0.42 * glow, 1.0);
                    cairo_rectangle(cr, wx, wy, ww, wh);
                    cairo_fill(cr);
                }
        x += w + rng.range(0, 6);
    }
}

}

GenImage glowSpriteArt() {
    GenImage image(64, 64, 3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5) / 32 - 1, dy = (y + 0.5) / 32 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            // A bright core in a wide halo, and a faint horizontal streak; zero at the edge.
            const double edge = std::max(0.0, 1 - r);
            const double halo = std::exp(-9 * r * r) * 0.75 + std::exp(-40 * r * r) * 0.6;
            const double streak = std::exp(-300 * dy * dy) * std::max(0.0, 1 - std::fabs(dx)) * 0.25;
            const double v = std::min(1.0, (halo + streak) * edge * 1.1);
            uint8_t* p = image.at(x, y);
            p[0] = byte(v);
            p[1] = byte(v * 0.97);
            p[2] = byte(v * 0.92);
        }
    return image;
}

GenImage checkpointMarkerArt() {
    GenImage image(128, 128, 3);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const double dx = (x + 0.5) / 64 - 1, dy = (y + 0.5) / 64 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            // A sharp ring with a glow on both sides, a faint inner disc, nothing at the edge.
            const double ring = std::exp(-std::pow((r - 0.72) / 0.045, 2));
            const double glow = std::exp(-std::pow((r - 0.72) / 0.16, 2)) * 0.45;
            const double inner = r < 0.72 ? 0.12 * (1 - r / 0.72) + 0.06 : 0.0;
            const double edge = std::clamp((1.0 - r) / 0.08, 0.0, 1.0);
            const double v = std::min(1.0, (ring + glow + inner) * edge);
            uint8_t* p = image.at(x, y);
            p[0] = p[1] = p[2] = byte(v);
        }
    return image;
}

GenImage smokeSpriteArt() {
    TilingNoise noise(0x5A0CE, 4, 4);
    GenImage image(64, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5) / 32 - 1, dy = (y + 0.5) / 32 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double n = noise.at((x + 0.5) / 64, (y + 0.5) / 64);
            // A soft round puff whose edge is broken up by the noise.
            const double falloff = std::clamp(1.0 - r * (0.85 + 0.5 * n), 0.0, 1.0);
            const double alpha = std::pow(falloff, 1.6) * (0.55 + 0.45 * n);
            const double light = 0.72 + 0.2 * n - 0.1 * dy;   // lit a little from above
            uint8_t* p = image.at(x, y);
            p[0] = byte(light);
            p[1] = byte(light);
            p[2] = byte(light * 1.03);
            p[3] = byte(alpha * 0.85);
        }
    return image;
}

GenImage fireSpriteArt() {
    TilingNoise noise(0xF12E, 4, 3);
    GenImage image(64, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5) / 32 - 1, dy = (y + 0.5) / 32 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double n = noise.at((x + 0.5) / 64, (y + 0.5) / 64);
            const double heat = std::clamp(1.0 - r * (1.0 + 0.35 * n), 0.0, 1.0);
            // White-yellow core, orange body, red rim. The green channel stays strong in the
            // core so that a green tint (nitro) still burns bright.
            const double red = std::min(1.0, 0.75 + heat);
            const double green = std::clamp(heat * 1.3 - 0.2, 0.0, 1.0) * 0.85;
            const double blue = std::clamp(heat * 2.0 - 1.3, 0.0, 1.0) * 0.6;
            uint8_t* p = image.at(x, y);
            p[0] = byte(red);
            p[1] = byte(green);
            p[2] = byte(blue);
            p[3] = byte(std::pow(heat, 0.9));
        }
    return image;
}

GenImage cloudArt() {
    TilingNoise noise(0xC10D5, 4, 6);
    GenImage image(256, 256, 3);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const double n = noise.at(x / 256.0, y / 256.0);
            // Clumps of cloud with clear sky between them.
            const double v = std::pow(std::clamp((n - 0.42) * 2.6, 0.0, 1.0), 1.3);
            uint8_t* p = image.at(x, y);
            p[0] = byte(v * 0.92);
            p[1] = byte(v * 0.92);
            p[2] = byte(v);
        }
    return image;
}

GenImage skyBoxFaceArt(bool top, uint64_t seed) {
    Rng rng(seed);
    return paintImage(256, 256, 3, [&](cairo_t* cr) {
        if (top) {
            cairo_pattern_t* zenith = cairo_pattern_create_radial(128, 128, 10, 128, 128, 190);
            cairo_pattern_add_color_stop_rgb(zenith, 0, 0.015, 0.02, 0.05);
            cairo_pattern_add_color_stop_rgb(zenith, 1, 0.06, 0.05, 0.09);
            cairo_set_source(cr, zenith);
            cairo_paint(cr);
            cairo_pattern_destroy(zenith);
        } else {
            // The box runs from 1000 below to 2000 above the street: the horizon lies a third
            // of the way up the picture, where the city's light is brightest.
            cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 256);
            cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.025, 0.06);
            cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.06, 0.05, 0.1);
            cairo_pattern_add_color_stop_rgb(sky, 0.66, 0.3, 0.16, 0.09);
            cairo_pattern_add_color_stop_rgb(sky, 1, 0.1, 0.06, 0.05);
            cairo_set_source(cr, sky);
            cairo_paint(cr);
            cairo_pattern_destroy(sky);
        }
        for (int i = 0; i < 50; ++i) {
            const double b = rng.range(0.35, 0.85);
            cairo_set_source_rgb(cr, b, b, b * 1.1);
            cairo_rectangle(cr, rng.below(256), rng.below(top ? 256 : 130), 1, 1);
            cairo_fill(cr);
        }
        if (!top)
            drawTowers(cr, rng, 256, 256, 30, 110, 0.025, 0.9, 0.18);
    });
}

GenImage skylineBandArt() {
    Rng rng(0x5C1E2);
    return paintImage(1024, 256, 4, [&](cairo_t* cr) {
        // Two rows: far towers in blue-grey haze, nearer ones darker and lower. The ground line
        // at the bottom is opaque so the band meets the streets without a gap.
        drawTowers(cr, rng, 1024, 256, 60, 215, 0.075, 1.4, 0.16);
        drawTowers(cr, rng, 1024, 256, 20, 120, 0.03, 1.8, 0.22);
        cairo_pattern_t* haze = cairo_pattern_create_linear(0, 200, 0, 256);
        cairo_pattern_add_color_stop_rgba(haze, 0, 0.2, 0.12, 0.08, 0.0);
        cairo_pattern_add_color_stop_rgba(haze, 1, 0.2, 0.12, 0.08, 0.5);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source(cr, haze);
        cairo_paint(cr);
        cairo_pattern_destroy(haze);
    });
}
