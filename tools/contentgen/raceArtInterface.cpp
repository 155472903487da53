// Race interface art: glyph sheet, speedometer, needle, top bar, nitro gauge, turn arrow and the
// start-up screens. Pictures are laid out in screen pixels and scaled to their texture size, so
// what the game draws over a given screen rectangle lines up with the texts printed on it.
#include "imageArt.h"
#include "raceArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double orange[3] = {1.0, 0.55, 0.1};

// Angle of the needle for an engine speed, in degrees counter-clockwise from straight up.
double needleDegrees(double rpm) { return 152.5 - std::clamp((rpm - 1000.0) * 0.035, 0.0, 243.0); }

// Unit direction of a needle angle in cairo's picture space (y down).
void needleDirection(double degrees, double& dx, double& dy) {
    const double a = degrees * M_PI / 180.0;
    dx = -std::sin(a);
    dy = -std::cos(a);
}

// A glyph outline drawn as path, then a dark rim and a white fill.
void rimmedText(cairo_t* cr, double x, double y, const char* text, double rim) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
    cairo_set_line_width(cr, rim);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_fill(cr);
}

// The backdrop of both start-up screens: a night street in perspective under a skyline.
void streetBackdrop(cairo_t* cr, double brightness) {
    // Laid out on 1024 x 768 (the screen's shape), squeezed into the 1024 x 512 picture.
    cairo_scale(cr, 1.0, 512.0 / 768.0);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 430);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.01 * brightness, 0.015 * brightness, 0.05 * brightness);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.25 * brightness, 0.12 * brightness, 0.08 * brightness);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    Rng rng(0x5B1A5);
    for (int layer = 0; layer < 2; ++layer) {
        double x = -10;
        while (x < 1034) {
            const double width = rng.range(30, 90);
            const double top = 430 - rng.range(layer == 0 ? 120 : 40, layer == 0 ? 330 : 200);
            const double shade = (layer == 0 ? 0.06 : 0.025) * brightness;
            cairo_set_source_rgb(cr, shade, shade, shade * 1.4);
            cairo_rectangle(cr, x, top, width, 430 - top);
            cairo_fill(cr);
            for (double wy = top + 8; wy < 420; wy += 11)
                for (double wx = x + 5; wx < x + width - 6; wx += 9)
                    if (rng.below(layer == 0 ? 5 : 3) == 0) {
                        const bool warm = rng.below(4) != 0;
                        const double glow = (layer == 0 ? 0.55 : 0.8) * brightness;
                        cairo_set_source_rgb(cr, glow, glow * (warm ? 0.75 : 0.9), glow * (warm ? 0.4 : 1.0));
                        cairo_rectangle(cr, wx, wy, 4, 5);
                        cairo_fill(cr);
                    }
            x += width + rng.range(0, 12);
        }
    }
    // The street: dark asphalt to the vanishing point with lane marks and the glow of lamps.
    cairo_set_source_rgb(cr, 0.03 * brightness, 0.03 * brightness, 0.035 * brightness);
    cairo_rectangle(cr, 0, 430, 1024, 338);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.55 * brightness);
    for (int i = 0; i < 9; ++i) {
        const double t0 = std::pow(0.72, i), t1 = std::pow(0.72, i + 0.5);
        const double y0 = 430 + 338 * t0, y1 = 430 + 338 * t1;
        const double w0 = 16 * t0, w1 = 16 * t1;
        cairo_move_to(cr, 512 - w0, y0);
        cairo_line_to(cr, 512 + w0, y0);
        cairo_line_to(cr, 512 + w1, y1);
        cairo_line_to(cr, 512 - w1, y1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Kerbs, then lamp posts along both sides, shrinking towards the vanishing point.
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.55, 0.5 * brightness);
    cairo_set_line_width(cr, 3);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 512 + side * 30, 430);
        cairo_line_to(cr, 512 + side * 760, 768);
        cairo_stroke(cr);
    }
    for (int side = -1; side <= 1; side += 2)
        for (int i = 6; i >= 0; --i) {
            const double t = std::pow(0.62, i);
            const double baseX = 512 + side * (30 + 800 * t), baseY = 430 + 338 * t;
            const double headX = baseX - side * 70 * t, headY = 430 - 230 * t;
            cairo_set_source_rgb(cr, 0.05 * brightness, 0.05 * brightness, 0.06 * brightness);
            cairo_set_line_width(cr, 9 * t + 1);
            cairo_move_to(cr, baseX, baseY);
            cairo_line_to(cr, baseX, headY);
            cairo_line_to(cr, headX, headY);
            cairo_stroke(cr);
            const double radius = 110 * t + 6;
            cairo_pattern_t* lamp = cairo_pattern_create_radial(headX, headY + 4 * t, 0, headX, headY + 4 * t, radius);
            cairo_pattern_add_color_stop_rgba(lamp, 0, 1.0, 0.85, 0.55, 0.95 * brightness);
            cairo_pattern_add_color_stop_rgba(lamp, 0.15, 1.0, 0.6, 0.2, 0.6 * brightness);
            cairo_pattern_add_color_stop_rgba(lamp, 1, 1.0, 0.45, 0.1, 0.0);
            cairo_set_source(cr, lamp);
            cairo_arc(cr, headX, headY + 4 * t, radius, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(lamp);
            // The pool of light on the street below.
            cairo_save(cr);
            cairo_translate(cr, headX, baseY - 10 * t);
            cairo_scale(cr, 1.0, 0.3);
            cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 160 * t + 4);
            cairo_pattern_add_color_stop_rgba(pool, 0, 1.0, 0.6, 0.25, 0.35 * brightness);
            cairo_pattern_add_color_stop_rgba(pool, 1, 1.0, 0.5, 0.2, 0.0);
            cairo_set_source(cr, pool);
            cairo_arc(cr, 0, 0, 160 * t + 4, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(pool);
            cairo_restore(cr);
        }
}

// A title in orange with a soft glow behind it.
void glowingTitle(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y, const char* text) {
    for (int pass = 6; pass >= 1; --pass) {
        cairo_set_source_rgba(cr, orange[0], orange[1] * 0.8, orange[2], 0.06);
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
        cairo_text_path(cr, text);
        cairo_set_line_width(cr, pass * 5.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y - size / 2, 0, y + size / 2);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 1, 1.0, 0.42, 0.05);
    cairo_set_source(cr, fill);
    centredText(cr, face, size, x, y, text);
    cairo_pattern_destroy(fill);
}

}

GenImage glyphSheetArt() {
    cairo_font_face_t* regular = dejavuFace("DejaVuSansMono.ttf");
    cairo_font_face_t* bold = dejavuFace("DejaVuSansMono-Bold.ttf");
    if (!regular || !bold)
        return GenImage();
    return paintImage(512, 512, 4, [&](cairo_t* cr) {
        // 26 texels: the pen advance (0.6 em, about 15.6 texels) fills the left half of a cell,
        // which is what both fonts step by (10 of 19 and 13 of 25 screen pixels).
        cairo_set_font_size(cr, 26);
        for (int g = 0; g < 256; ++g) {
            const int character = (g & 127) + 32;
            if (character > 126)
                continue;   // no glyphs for DEL and the C1 controls
            const char text[2] = {char(character), 0};
            cairo_set_font_face(cr, g < 128 ? regular : bold);
            rimmedText(cr, (g % 16) * 32 + 1.5, (g / 16) * 32 + 24, text, 2.6);
        }
    });
}

GenImage speedometerDialArt() {
    cairo_font_face_t* face = dejavuFace("DejaVuSans-Bold.ttf");
    return paintImage(256, 256, 4, [&](cairo_t* cr) {
        cairo_scale(cr, 256.0 / 200.0, 256.0 / 200.0);   // screen pixels of the 200 x 200 quad
        const double c = 100;

        // Face: dark glass, lighter towards the rim, with a thin bright bezel.
        cairo_pattern_t* glass = cairo_pattern_create_radial(c, c, 10, c, c, 92);
        cairo_pattern_add_color_stop_rgba(glass, 0, 0.02, 0.02, 0.03, 0.82);
        cairo_pattern_add_color_stop_rgba(glass, 0.85, 0.05, 0.05, 0.07, 0.8);
        cairo_pattern_add_color_stop_rgba(glass, 1, 0.12, 0.12, 0.15, 0.85);
        cairo_arc(cr, c, c, 92, 0, 2 * M_PI);
        cairo_set_source(cr, glass);
        cairo_fill(cr);
        cairo_pattern_destroy(glass);
        cairo_arc(cr, c, c, 92, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.75, 0.78, 0.85, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);

        // The scale runs clockwise from 1000 rpm (lower left) over the top to 8000 (right).
        // cairo's angles run clockwise from +x; a needle angle a (counter-clockwise from up)
        // is -90 - a degrees there.
        auto arcAngle = [](double rpm) { return (-90.0 - needleDegrees(rpm)) * M_PI / 180.0; };
        cairo_set_line_width(cr, 7);
        cairo_set_source_rgba(cr, 0.35, 0.75, 1.0, 0.35);
        cairo_arc(cr, c, c, 83, arcAngle(1000), arcAngle(6500));
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1.0, 0.12, 0.05, 0.9);
        cairo_arc(cr, c, c, 83, arcAngle(6500), arcAngle(8000));
        cairo_stroke(cr);

        for (int rpm = 1000; rpm <= 8000; rpm += 250) {
            double dx, dy;
            needleDirection(needleDegrees(rpm), dx, dy);
            const bool major = rpm % 1000 == 0, half = rpm % 500 == 0;
            const double inner = major ? 68 : half ? 75 : 79, outer = 88;
            if (rpm >= 6500)
                cairo_set_source_rgb(cr, 1.0, 0.3, 0.15);
            else
                cairo_set_source_rgb(cr, 0.92, 0.94, 1.0);
            cairo_set_line_width(cr, major ? 3.0 : 1.6);
            cairo_move_to(cr, c + dx * inner, c + dy * inner);
            cairo_line_to(cr, c + dx * outer, c + dy * outer);
            cairo_stroke(cr);
            if (major && face) {
                char label[4];
                std::snprintf(label, sizeof label, "%d", rpm / 1000);
                centredText(cr, face, 15, c + dx * 55, c + dy * 55, label);
            }
        }
        if (face) {
            cairo_set_source_rgba(cr, 0.7, 0.75, 0.85, 0.9);
            centredText(cr, face, 8, c, c + 30, "RPM x1000");
        }

        // Readout plate under the speed (printed at 131..194 x 14..66 of this quad, y up).
        roundedRectangle(cr, 124, 131, 76, 58, 7);
        cairo_set_source_rgba(cr, 0.01, 0.01, 0.02, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, orange[0], orange[1], orange[2], 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);

        // Hub under the needle's pivot.
        cairo_arc(cr, c, c, 9, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.24, 1.0);
        cairo_fill(cr);
    });
}

GenImage speedometerNeedleArt() {
    return paintImage(32, 128, 4, [](cairo_t* cr) {
        cairo_scale(cr, 32.0 / 22.0, 128.0 / 110.0);   // screen pixels of the 22 x 110 quad
        const double px = 11, py = 104;               // pivot, 6 above the quad's bottom
        // A soft red glow along the blade, then the blade, then a cap over the pivot.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int pass = 3; pass >= 1; --pass) {
            cairo_set_source_rgba(cr, 1.0, 0.2, 0.05, 0.18);
            cairo_set_line_width(cr, 2.0 + pass * 2.5);
            cairo_move_to(cr, px, py - 8);
            cairo_line_to(cr, px, 10);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, px - 3.2, py);
        cairo_line_to(cr, px - 0.8, 6);
        cairo_line_to(cr, px + 0.8, 6);
        cairo_line_to(cr, px + 3.2, py);
        cairo_close_path(cr);
        cairo_pattern_t* blade = cairo_pattern_create_linear(0, py, 0, 6);
        cairo_pattern_add_color_stop_rgb(blade, 0, 0.85, 0.1, 0.05);
        cairo_pattern_add_color_stop_rgb(blade, 1, 1.0, 0.55, 0.35);
        cairo_set_source(cr, blade);
        cairo_fill(cr);
        cairo_pattern_destroy(blade);
        cairo_arc(cr, px, py, 5.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.55, 0.56, 0.6);
        cairo_fill(cr);
        cairo_arc(cr, px, py, 2.2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_fill(cr);
    });
}

GenImage topBarArt() {
    cairo_font_face_t* face = dejavuFace("DejaVuSans-Bold.ttf");
    (void)face;
    return paintImage(1024, 128, 4, [&](cairo_t* cr) {
        // Screen pixels: x 0..800, y 0 (screen top, 602) .. 128 (screen 474).
        cairo_scale(cr, 1024.0 / 800.0, 1.0);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 80);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.65);
        cairo_pattern_add_color_stop_rgba(shade, 0.5, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.0);
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        cairo_pattern_destroy(shade);

        // Slanted plates behind "Lap n/4" (screen x 60..200) and "Place n/4" (610..750); the
        // texts sit at screen y 566..593, here 9..36.
        auto plate = [&](double left, double right) {
            cairo_move_to(cr, left - 22, 3);
            cairo_line_to(cr, right + 22, 3);
            cairo_line_to(cr, right + 8, 44);
            cairo_line_to(cr, left - 8, 44);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 0.02, 0.025, 0.04, 0.82);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.6, 0.65, 0.8, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_move_to(cr, left - 6, 47);
            cairo_line_to(cr, right + 6, 47);
            cairo_set_source_rgba(cr, orange[0], orange[1], orange[2], 0.95);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        };
        plate(52, 200);
        plate(602, 750);

        // A dark disc behind the turn arrow (screen (400, 542), here (400, 60)).
        cairo_pattern_t* disc = cairo_pattern_create_radial(400, 60, 20, 400, 60, 58);
        cairo_pattern_add_color_stop_rgba(disc, 0, 0, 0, 0, 0.55);
        cairo_pattern_add_color_stop_rgba(disc, 0.8, 0, 0, 0, 0.4);
        cairo_pattern_add_color_stop_rgba(disc, 1, 0, 0, 0, 0.0);
        cairo_set_source(cr, disc);
        cairo_arc(cr, 400, 60, 58, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(disc);
        cairo_arc(cr, 400, 60, 50, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.6, 0.65, 0.8, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    });
}

GenImage nitroGaugeArt(bool full) {
    cairo_font_face_t* face = dejavuFace("DejaVuSans-Bold.ttf");
    return paintImage(256, 256, 4, [&](cairo_t* cr) {
        // Screen pixels of the 200 x 200 quad; y 0 is its top (screen 200), 200 the bottom.
        cairo_scale(cr, 256.0 / 200.0, 256.0 / 200.0);
        // The bar spans nearly the whole height, so its fill follows the nitro level.
        const double left = 26, right = 46, top = 4, bottom = 196;
        const int segments = 16;
        const double step = (bottom - top) / segments;
        if (full) {
            for (int i = 0; i < segments; ++i) {
                const double y1 = bottom - i * step, y0 = y1 - step + 2.0;
                const double f = double(i) / (segments - 1);
                cairo_set_source_rgba(cr, 0.1 + 0.5 * f, 0.55 + 0.4 * f, 1.0, 0.95);
                cairo_rectangle(cr, left + 2, y0, right - left - 4, y1 - y0);
                cairo_fill(cr);
            }
            // A bright core line down the middle of the segments.
            cairo_set_source_rgba(cr, 0.85, 1.0, 1.0, 0.5);
            cairo_rectangle(cr, (left + right) / 2 - 1.5, top + 2, 3, bottom - top - 4);
            cairo_fill(cr);
            return;
        }
        roundedRectangle(cr, left - 3, top - 2, right - left + 6, bottom - top + 4, 5);
        cairo_set_source_rgba(cr, 0.02, 0.02, 0.04, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.8, 0.88, 1.0, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.5);
        for (int i = 1; i < 4; ++i) {
            const double y = bottom - i * (bottom - top) / 4;
            cairo_move_to(cr, right + 3, y);
            cairo_line_to(cr, right + 10, y);
        }
        cairo_stroke(cr);
        if (face) {
            // "NITRO" up the right side of the bar, read from bottom to top.
            cairo_save(cr);
            cairo_translate(cr, right + 24, (top + bottom) / 2);
            cairo_rotate(cr, -M_PI / 2);
            cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
            centredText(cr, face, 14, 1, 1, "NITRO");
            cairo_set_source_rgba(cr, 0.8, 0.9, 1.0, 0.95);
            centredText(cr, face, 14, 0, 0, "NITRO");
            cairo_restore(cr);
        }
    });
}

GenImage turnArrowArt() {
    GenImage shape = paintImage(128, 128, 3, [](cairo_t* cr) {
        // A broad arrow head on a short shaft, pointing up.
        cairo_move_to(cr, 64, 10);
        cairo_line_to(cr, 112, 62);
        cairo_line_to(cr, 82, 62);
        cairo_line_to(cr, 82, 116);
        cairo_line_to(cr, 46, 116);
        cairo_line_to(cr, 46, 62);
        cairo_line_to(cr, 16, 62);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The glow: wide, faint strokes of the outline under the bright body.
        for (int pass = 4; pass >= 1; --pass) {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
            cairo_set_line_width(cr, pass * 4.0);
            cairo_stroke_preserve(cr);
        }
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    return shape;
}

GenImage splashArt() {
    cairo_font_face_t* title = dejavuFace("DejaVuSans-BoldOblique.ttf");
    cairo_font_face_t* plain = dejavuFace("DejaVuSans.ttf");
    return paintImage(1024, 512, 3, [&](cairo_t* cr) {
        streetBackdrop(cr, 1.0);
        if (title)
            glowingTitle(cr, title, 132, 512, 250, "QUELVANE");
        if (plain) {
            cairo_set_source_rgba(cr, 0.85, 0.88, 1.0, 0.9);
            centredText(cr, plain, 26, 512, 352, "NIGHT CITY STREET RACING");
        }
    });
}

GenImage loadingArt() {
    cairo_font_face_t* title = dejavuFace("DejaVuSans-BoldOblique.ttf");
    cairo_font_face_t* plain = dejavuFace("DejaVuSans-Bold.ttf");
    return paintImage(1024, 512, 3, [&](cairo_t* cr) {
        streetBackdrop(cr, 0.55);
        if (title)
            glowingTitle(cr, title, 80, 512, 200, "QUELVANE");
        if (plain) {
            cairo_set_source_rgb(cr, 0.92, 0.94, 1.0);
            centredText(cr, plain, 40, 512, 560, "Loading...");
        }
    });
}

void splitMaskAndLayer(const GenImage& art, GenImage& mask, GenImage& layer) {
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
