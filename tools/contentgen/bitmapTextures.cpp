// The bitmap texture table base/textures/tex00.bmp … tex50.bmp: sky box, race interface,
// sprites, clouds, start pictures and countdown. Bitmaps are read as RGB, so every picture that
// is blended additively is drawn on black, and the interface's multiplied layers are masks
// (white keeps the scene, black cuts it out). Entries no part uses are small neutral pictures:
// one missing file would empty the whole table.
#include "formats.h"
#include "imageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

GenImage neutral() { return solidImage(8, 8, 3, 128, 128, 128); }

// A wall of the reflection sky box: night sky above a glow of city light near the horizon.
// The top face (`top`) is the plain night sky.
GenImage skyFace(bool top, uint64_t seed) {
    Rng rng(seed);
    return paintImage(256, 256, 3, [&](cairo_t* cr) {
        if (top) {
            cairo_set_source_rgb(cr, 0.02, 0.025, 0.06);
            cairo_paint(cr);
        } else {
            cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 256);
            cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.025, 0.06);
            cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.05, 0.05, 0.1);
            cairo_pattern_add_color_stop_rgb(sky, 1, 0.22, 0.13, 0.08);
            cairo_set_source(cr, sky);
            cairo_paint(cr);
            cairo_pattern_destroy(sky);
        }
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.8);
        for (int i = 0; i < 40; ++i) {
            cairo_rectangle(cr, rng.below(256), rng.below(top ? 256 : 140), 1, 1);
            cairo_fill(cr);
        }
    });
}

// Splits a drawn RGBA layer into the two bitmaps the interface draws it with: a mask that the
// scene is multiplied by (1 − alpha) and a layer that is added (colour × alpha).
void maskAndLayer(const GenImage& art, GenImage& mask, GenImage& layer) {
    mask = GenImage(art.width, art.height, 3);
    layer = GenImage(art.width, art.height, 3);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const uint8_t* p = &art.pixels[(size_t(y) * size_t(art.width) + size_t(x)) * 4];
            uint8_t* m = mask.at(x, y);
            uint8_t* l = layer.at(x, y);
            for (int c = 0; c < 3; ++c) {
                m[c] = uint8_t(255 - p[3]);
                l[c] = uint8_t((p[c] * p[3] + 127) / 255);
            }
        }
}

// The speedometer dial, 200 × 200 on screen with the needle's pivot at its centre. The needle
// turns from 152.5 degrees (1000 rpm) clockwise through 243 degrees (7943 rpm); angles count
// counter-clockwise from straight up.
GenImage dialArt(cairo_font_face_t* face) {
    return paintImage(256, 256, 4, [&](cairo_t* cr) {
        const double c = 128, k = 256.0 / 200.0;
        cairo_arc(cr, c, c, 96 * k, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.04, 0.04, 0.06, 0.85);
        cairo_fill(cr);
        auto direction = [](double degrees, double& dx, double& dy) {
            const double a = degrees * M_PI / 180;
            dx = -std::sin(a);
            dy = -std::cos(a);   // cairo's y runs down
        };
        cairo_set_line_width(cr, 3);
        for (int rpm = 1000; rpm <= 7900; rpm += 500) {
            const double angle = 152.5 - (rpm - 1000) * 0.035;
            double dx, dy;
            direction(angle, dx, dy);
            const bool major = rpm % 1000 == 0;
            const double inner = (major ? 74 : 82) * k, outer = 90 * k;
            if (rpm >= 6500)
                cairo_set_source_rgb(cr, 1.0, 0.2, 0.1);
            else
                cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
            cairo_move_to(cr, c + dx * inner, c + dy * inner);
            cairo_line_to(cr, c + dx * outer, c + dy * outer);
            cairo_stroke(cr);
            if (major) {
                const char label[2] = {char('0' + rpm / 1000), 0};
                centredText(cr, face, 18, c + dx * 62 * k, c + dy * 62 * k, label);
            }
        }
    });
}

// The needle, 22 × 110 on screen, pivot 11 from the left and 6 from the bottom, pointing up.
GenImage needleArt() {
    return paintImage(32, 128, 4, [](cairo_t* cr) {
        cairo_move_to(cr, 13, 121);
        cairo_line_to(cr, 16, 5);
        cairo_line_to(cr, 19, 121);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1.0, 0.25, 0.1);
        cairo_fill(cr);
        cairo_arc(cr, 16, 121, 6, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_fill(cr);
    });
}

// The top bar, 800 × 128 on screen along the top edge: a dark band with a thin light edge.
GenImage topBarArt() {
    return paintImage(512, 128, 4, [](cairo_t* cr) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 128);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.75);
        cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.6);
        cairo_pattern_add_color_stop_rgba(fade, 0.75, 0, 0, 0, 0.0);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
        cairo_set_source_rgba(cr, 1.0, 0.55, 0.1, 0.9);
        cairo_rectangle(cr, 0, 70, 512, 2);
        cairo_fill(cr);
    });
}

// The performance bar: its background strip, and its fill whose s runs from 0 up to 1.65
// (clamped at the edge), green to red.
GenImage barStrip(bool fill) {
    return paintImage(256, 16, 3, [&](cairo_t* cr) {
        if (!fill) {
            cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.55);
            cairo_set_line_width(cr, 2);
            cairo_rectangle(cr, 1, 1, 254, 14);
            cairo_stroke(cr);
            return;
        }
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 256, 0);
        cairo_pattern_add_color_stop_rgb(ramp, 0, 0.1, 0.8, 0.2);
        cairo_pattern_add_color_stop_rgb(ramp, 0.6, 0.95, 0.85, 0.1);
        cairo_pattern_add_color_stop_rgb(ramp, 1, 1.0, 0.2, 0.1);
        cairo_set_source(cr, ramp);
        cairo_paint(cr);
        cairo_pattern_destroy(ramp);
    });
}

// Additive sprites on black: the glow of a street lamp, the checkpoint ring and the turn arrow.
GenImage glowSprite() {
    GenImage image(64, 64, 3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5) / 32 - 1, dy = (y + 0.5) / 32 - 1;
            const double v = std::exp(-6 * (dx * dx + dy * dy)) * std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = image.at(x, y);
            p[0] = p[1] = p[2] = uint8_t(std::lround(255 * v));
        }
    return image;
}

GenImage checkpointRing() {
    return paintImage(128, 128, 3, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 10);
        cairo_arc(cr, 64, 64, 48, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, 64, 64, 34, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
}

GenImage turnArrow() {
    return paintImage(128, 128, 3, [](cairo_t* cr) {
        cairo_move_to(cr, 64, 8);
        cairo_line_to(cr, 112, 60);
        cairo_line_to(cr, 80, 60);
        cairo_line_to(cr, 80, 120);
        cairo_line_to(cr, 48, 120);
        cairo_line_to(cr, 48, 60);
        cairo_line_to(cr, 16, 60);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

// The cloud layer of the sky dome: value noise that tiles in both directions (the texture
// repeats).
GenImage clouds() {
    constexpr int size = 256, cells = 8;
    Rng rng(0xC10D);
    double lattice[cells][cells];
    for (auto& row : lattice)
        for (double& v : row)
            v = rng.uniform();
    GenImage image(size, size, 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double value = 0, weight = 0;
            for (int octave = 0; octave < 3; ++octave) {
                const int scale = 1 << octave;
                const double fx = double(x) * cells * scale / size, fy = double(y) * cells * scale / size;
                const int ix = int(fx), iy = int(fy);
                double tx = fx - ix, ty = fy - iy;
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                auto at = [&](int i, int j) { return lattice[(j + 3 * octave) % cells][(i + 5 * octave) % cells]; };
                const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
                const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
                value += (top + (bottom - top) * ty) / scale;
                weight += 1.0 / scale;
            }
            const double v = std::clamp((value / weight - 0.35) * 2.0, 0.0, 1.0);
            uint8_t* p = image.at(x, y);
            p[0] = p[1] = p[2] = uint8_t(std::lround(255 * v));
        }
    return image;
}

// A full-screen start picture: the title on a dark gradient.
GenImage startPicture(cairo_font_face_t* face, const char* text) {
    return paintImage(512, 512, 3, [&](cairo_t* cr) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 512);
        cairo_pattern_add_color_stop_rgb(fade, 0, 0.02, 0.02, 0.05);
        cairo_pattern_add_color_stop_rgb(fade, 1, 0.12, 0.07, 0.05);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
        cairo_set_source_rgb(cr, 1.0, 0.55, 0.1);
        centredText(cr, face, 56, 256, 240, text);
    });
}

// A countdown picture, added over the scene: bright text on black.
GenImage countdownPicture(cairo_font_face_t* face, int width, const char* text, double r, double g, double b) {
    return paintImage(width, 128, 3, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, r, g, b);
        centredText(cr, face, 100, width / 2.0, 64, text);
    });
}

bool writeBitmapTextures(const ContentContext& context) {
    cairo_font_face_t* bold = dejavuFace("DejaVuSans-Bold.ttf");
    if (!bold)
        return false;
    std::vector<GenImage> table(51, neutral());
    for (int face = 1; face <= 5; ++face)
        table[face] = skyFace(face == 3, 0x5C7B0 + uint64_t(face));
    maskAndLayer(dialArt(bold), table[6], table[7]);
    maskAndLayer(needleArt(), table[8], table[9]);
    table[10] = barStrip(false);
    table[23] = checkpointRing();
    table[27] = turnArrow();
    table[28] = glowSprite();
    maskAndLayer(topBarArt(), table[30], table[29]);
    table[33] = barStrip(true);
    table[36] = clouds();
    table[41] = startPicture(bold, "Loading");
    table[42] = startPicture(bold, "QUELVANE");
    table[43] = countdownPicture(bold, 256, "GO!", 0.2, 1.0, 0.3);
    table[44] = countdownPicture(bold, 128, "1", 1.0, 0.9, 0.3);
    table[45] = countdownPicture(bold, 128, "2", 1.0, 0.9, 0.3);
    table[46] = countdownPicture(bold, 128, "3", 1.0, 0.9, 0.3);
    for (int i = 0; i < 51; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tex%02d", i);
        if (!writeBmp(context.base + "/textures/" + name + ".bmp", table[i]) ||
            !writePng(context.preview + "/textures/" + name + "-bmp.png", table[i]))
            return false;
    }
    return true;
}

ContentSection bitmapTextures("00-textures-bmp", writeBitmapTextures);

}
