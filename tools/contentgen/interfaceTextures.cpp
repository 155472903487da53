// The Targa texture table base/textures/tex00.tga … tex20.tga: the skyline band, the glyph
// sheet, particle sprites, race-interface and menu pictures. Simple first pictures of the right
// size and kind; RGBA wherever the game blends by the picture's alpha. The city map (tex08) is a
// neutral stand-in that the city's own section replaces, so this section runs first.
#include "formats.h"
#include "imageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The skyline band around the horizon: dark buildings with a few lit windows under a clear
// (transparent) sky. Repeats twice along each wall, so the left and right edges meet.
GenImage skylineBand() {
    Rng rng(0x5C1E);
    return paintImage(1024, 128, 4, [&](cairo_t* cr) {
        int x = 0;
        while (x < 1024) {
            const int width = std::min(20 + rng.below(50), 1024 - x);
            const double top = 128 - rng.range(20, 110);
            cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
            cairo_rectangle(cr, x, top, width, 128 - top);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 1.0, 0.8, 0.45, 0.8);
            for (int wy = int(top) + 4; wy < 124; wy += 6)
                for (int wx = x + 3; wx < x + width - 3; wx += 5)
                    if (rng.below(9) == 0) {
                        cairo_rectangle(cr, wx, wy, 2, 3);
                        cairo_fill(cr);
                    }
            x += width;
        }
    });
}

// The glyph sheet: 16 × 16 cells of 32 pixels, white glyphs over transparency. Cell g < 128
// holds character g + 32 in DejaVu Sans Mono (set 0); cell 128 + g the same character in its
// bold cut (set 1). A printed glyph's quad is twice as wide as its advance, so each glyph sits
// in the left half of its cell.
bool glyphSheet(GenImage& sheet) {
    cairo_font_face_t* regular = dejavuFace("DejaVuSansMono.ttf");
    cairo_font_face_t* bold = dejavuFace("DejaVuSansMono-Bold.ttf");
    if (!regular || !bold)
        return false;
    sheet = paintImage(512, 512, 4, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 26);
        for (int g = 0; g < 256; ++g) {
            const int character = (g & 127) + 32;
            if (character > 126)
                continue;   // no glyphs for DEL and the C1 controls
            const char text[2] = {char(character), 0};
            cairo_set_font_face(cr, g < 128 ? regular : bold);
            cairo_move_to(cr, (g % 16) * 32 + 1, (g / 16) * 32 + 25);
            cairo_show_text(cr, text);
        }
    });
    return true;
}

// A soft round sprite: colour `inner` at the centre fading to `outer`, alpha a smooth bump.
GenImage softSprite(int size, const double inner[3], const double outer[3]) {
    GenImage image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            const double alpha = std::pow(std::cos(r * M_PI / 2), 2);
            uint8_t* p = image.at(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::lround(255 * (inner[c] + (outer[c] - inner[c]) * r)));
            p[3] = uint8_t(std::lround(255 * alpha));
        }
    return image;
}

GenImage disc(int size, double r, double g, double b) {
    return paintImage(size, size, 4, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_arc(cr, c, c, c - 2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// A menu button layer, 240 × 60 on screen.
GenImage buttonLayer(bool highlight) {
    return paintImage(256, 64, 4, [&](cairo_t* cr) {
        roundedRectangle(cr, 4, 6, 248, 52, 12);
        if (highlight) {
            cairo_set_source_rgba(cr, 1.0, 0.6, 0.2, 0.45);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1.0, 0.8, 0.5, 0.9);
        } else {
            cairo_set_source_rgba(cr, 0.08, 0.09, 0.12, 0.75);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.6, 0.65, 0.75, 0.8);
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// A full-screen overlay: darkest at the edges; `tint` darkens the whole screen besides.
GenImage overlay(double tint) {
    return paintImage(512, 512, 4, [&](cairo_t* cr) {
        cairo_pattern_t* vignette = cairo_pattern_create_radial(256, 256, 120, 256, 256, 380);
        cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, tint);
        cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, std::min(1.0, tint + 0.5));
        cairo_set_source(cr, vignette);
        cairo_paint(cr);
        cairo_pattern_destroy(vignette);
    });
}

GenImage titleArtwork() {
    cairo_font_face_t* face = dejavuFace("DejaVuSans-Bold.ttf");
    return paintImage(512, 384, 4, [&](cairo_t* cr) {
        if (!face)
            return;
        cairo_set_source_rgba(cr, 1.0, 0.55, 0.1, 1.0);
        centredText(cr, face, 76, 256, 192, "QUELVANE");
    });
}

// The nitro gauge: a vertical bar at the left of a 200 × 200 quad. The fill (tex10) is drawn
// up to the nitro level, the frame (tex09) over it.
GenImage nitroGauge(bool fill) {
    return paintImage(256, 256, 4, [&](cairo_t* cr) {
        if (fill) {
            cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 256, 0, 0);
            cairo_pattern_add_color_stop_rgba(gradient, 0, 0.1, 0.3, 1.0, 0.9);
            cairo_pattern_add_color_stop_rgba(gradient, 1, 0.6, 0.95, 1.0, 0.9);
            cairo_set_source(cr, gradient);
            cairo_rectangle(cr, 30, 0, 28, 256);
            cairo_fill(cr);
            cairo_pattern_destroy(gradient);
        } else {
            cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_rectangle(cr, 28.5, 1.5, 31, 253);
            cairo_stroke(cr);
            for (int i = 1; i < 4; ++i) {
                cairo_move_to(cr, 60, i * 64);
                cairo_line_to(cr, 70, i * 64);
            }
            cairo_stroke(cr);
        }
    });
}

// The banner along the bottom of a screen, 600 × 200: dark at the bottom, fading upward.
GenImage banner() {
    return paintImage(512, 256, 4, [](cairo_t* cr) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 256, 0, 60);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0.02, 0.02, 0.04, 0.85);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0.02, 0.02, 0.04, 0.0);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
        cairo_set_source_rgba(cr, 1.0, 0.55, 0.1, 0.8);
        cairo_rectangle(cr, 0, 150, 480, 3);
        cairo_fill(cr);
    });
}

GenImage packetIcon() {
    return paintImage(128, 128, 4, [&](cairo_t* cr) {
        roundedRectangle(cr, 8, 8, 112, 112, 20);
        cairo_set_source_rgba(cr, 0.15, 0.17, 0.22, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1.0, 0.6, 0.2);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_rectangle(cr, 56, 28, 16, 72);
        cairo_rectangle(cr, 28, 56, 72, 16);
        cairo_fill(cr);
    });
}

// The badges beside a packet icon: not on offer (a bar) and bought (a tick).
GenImage badge(bool bought) {
    return paintImage(32, 32, 4, [&](cairo_t* cr) {
        cairo_arc(cr, 16, 16, 14, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, bought ? 0.1 : 0.7, bought ? 0.65 : 0.1, 0.1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4);
        if (bought) {
            cairo_move_to(cr, 9, 16);
            cairo_line_to(cr, 14, 22);
            cairo_line_to(cr, 23, 10);
        } else {
            cairo_move_to(cr, 8, 16);
            cairo_line_to(cr, 24, 16);
        }
        cairo_stroke(cr);
    });
}

// The mouse cursor: an arrow whose tip is the picture's top-left corner (the hot spot).
GenImage cursorArrow() {
    return paintImage(32, 32, 4, [&](cairo_t* cr) {
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 1, 26);
        cairo_line_to(cr, 8, 19);
        cairo_line_to(cr, 13, 30);
        cairo_line_to(cr, 17, 28);
        cairo_line_to(cr, 12, 18);
        cairo_line_to(cr, 21, 18);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
}

GenImage cityMapStandIn() {
    return paintImage(512, 512, 4, [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.05, 0.07, 0.12, 0.85);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 0.5, 0.55, 0.65, 0.6);
        cairo_set_line_width(cr, 1);
        for (int i = 32; i < 512; i += 64) {
            cairo_move_to(cr, i + 0.5, 0);
            cairo_line_to(cr, i + 0.5, 512);
            cairo_move_to(cr, 0, i + 0.5);
            cairo_line_to(cr, 512, i + 0.5);
        }
        cairo_stroke(cr);
    });
}

bool writeInterfaceTextures(const ContentContext& context) {
    GenImage glyphs;
    if (!glyphSheet(glyphs) || !dejavuFace("DejaVuSans-Bold.ttf"))
        return false;
    const double white[3] = {1, 1, 1}, grey[3] = {0.75, 0.75, 0.75};
    const double flame[3] = {1.0, 0.95, 0.7}, ember[3] = {1.0, 0.35, 0.05};
    const GenImage table[21] = {
        skylineBand(),                   // 0 skyline band
        glyphs,                          // 1 glyph sheet
        solidImage(8, 8, 3, 128, 128, 128),   // 2 unused
        buttonLayer(true),               // 3 button highlight
        softSprite(64, white, grey),     // 4 dust and smoke
        softSprite(64, flame, ember),    // 5 exhaust fire
        disc(32, 1.0, 0.75, 0.1),        // 6 race marker: podium reached
        disc(32, 0.2, 0.5, 1.0),         // 7 race marker: any other race
        cityMapStandIn(),                // 8 city map (replaced by the city's section)
        nitroGauge(false),               // 9 nitro gauge frame
        nitroGauge(true),                // 10 nitro gauge fill
        overlay(0.0),                    // 11 main-menu overlay
        titleArtwork(),                  // 12 title artwork
        overlay(0.35),                   // 13 overlay of the other screens
        banner(),                        // 14 banner
        paintImage(512, 512, 4, [](cairo_t* cr) {   // 15 panel
            roundedRectangle(cr, 8, 8, 496, 496, 24);
            cairo_set_source_rgba(cr, 0.05, 0.06, 0.09, 0.7);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.6, 0.65, 0.75, 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }),
        cursorArrow(),                   // 16 mouse cursor
        buttonLayer(false),              // 17 button base
        packetIcon(),                    // 18 tuning packet
        badge(false),                    // 19 packet not on offer
        badge(true),                     // 20 packet bought
    };
    for (int i = 0; i < 21; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tex%02d", i);
        if (!writeTga(context.base + "/textures/" + name + ".tga", table[i]) ||
            !writePng(context.preview + "/textures/" + name + "-tga.png", table[i]))
            return false;
    }
    return true;
}

ContentSection interfaceTextures("00-textures-tga", writeInterfaceTextures);

}
