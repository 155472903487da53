// The bitmap texture table base/textures/tex00.bmp … tex50.bmp: the performance bar and the
// countdown here, every entry else a small neutral picture that the race art (raceArt.cpp) and
// the menu art replace: one missing file would empty the whole table. Bitmaps are read as RGB, so
// every picture that is blended additively is drawn on black.
#include "formats.h"
#include "imageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

GenImage neutral() { return solidImage(8, 8, 3, 128, 128, 128); }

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
    table[10] = barStrip(false);
    table[33] = barStrip(true);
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
