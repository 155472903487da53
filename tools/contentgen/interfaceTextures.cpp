// The Targa texture table base/textures/tex00.tga … tex20.tga: menu pictures as simple first
// versions of the right size and kind, RGBA wherever the game blends by the picture's alpha. The
// race's pictures (skyline band, glyph sheet, particle sprites, nitro gauge) are neutral here and
// written by raceArt.cpp. The city map (tex08) is a neutral stand-in that the city's own section
// replaces, so this section runs first.
#include "formats.h"
#include "imageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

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
    if (!dejavuFace("DejaVuSans-Bold.ttf"))
        return false;
    const GenImage raceArt = solidImage(8, 8, 3, 128, 128, 128);   // written by raceArt.cpp
    const GenImage table[21] = {
        raceArt,                         // 0 skyline band
        raceArt,                         // 1 glyph sheet
        solidImage(8, 8, 3, 128, 128, 128),   // 2 unused
        buttonLayer(true),               // 3 button highlight
        raceArt,                         // 4 dust and smoke
        raceArt,                         // 5 exhaust fire
        disc(32, 1.0, 0.75, 0.1),        // 6 race marker: podium reached
        disc(32, 0.2, 0.5, 1.0),         // 7 race marker: any other race
        cityMapStandIn(),                // 8 city map (replaced by the city's section)
        raceArt,                         // 9 nitro gauge frame
        raceArt,                         // 10 nitro gauge fill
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
