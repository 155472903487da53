// The menu's pictures of the BMP table: the garage's performance bar and the race start
// countdown. Bitmaps have no alpha: the countdown is added over the scene, so it is bright on
// black.
#include "imageArt.h"
#include "menuArt.h"
#include "textureTable.h"

using namespace menuPalette;

namespace {

// The bar's strip (350 x 7 on screen) and its fill (349 x 5 at most). The fill's s runs from 0 to
// (value - 0.4) x 1.65, under 1.0 for every value a car reaches, so the ramp spans 0 to 1.
GenImage barStrip() {
    return paintImage(256, 16, 3, [](cairo_t* cr) {
        setColor(cr, ink);
        cairo_paint(cr);
        setColor(cr, line, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, 1, 1, 254, 14);
        cairo_stroke(cr);
        setColor(cr, line, 0.25);
        for (int i = 1; i < 6; ++i) {
            cairo_rectangle(cr, i * 256.0 / 6.0, 3, 1, 10);
            cairo_fill(cr);
        }
    });
}

GenImage barFill() {
    return paintImage(256, 16, 3, [](cairo_t* cr) {
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 256, 0);
        cairo_pattern_add_color_stop_rgb(ramp, 0, cool.r * 0.7, cool.g * 0.7, cool.b * 0.7);
        cairo_pattern_add_color_stop_rgb(ramp, 0.55, accentLight.r, accentLight.g, accentLight.b);
        cairo_pattern_add_color_stop_rgb(ramp, 1, accent.r, accent.g * 0.7, accent.b);
        cairo_set_source(cr, ramp);
        cairo_paint(cr);
        cairo_pattern_destroy(ramp);
        // A light line along the top edge gives the fill some depth.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_rectangle(cr, 0, 2, 256, 3);
        cairo_fill(cr);
    });
}

// A countdown picture: the text in the title's slanted face, glowing, on black.
GenImage countdownPicture(int width, const char* text, const MenuColor& color) {
    cairo_font_face_t* face = dejavuFace("DejaVuSans-BoldOblique.ttf");
    return paintImage(width, 128, 3, [&](cairo_t* cr) {
        if (!face)
            return;
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, 96);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        const double x = width / 2.0 - (e.x_bearing + e.width / 2), y = 64 - (e.y_bearing + e.height / 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int i = 7; i >= 1; --i) {
            cairo_move_to(cr, x, y);
            cairo_text_path(cr, text);
            setColor(cr, color, 0.1);
            cairo_set_line_width(cr, i * 3.0);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y);
        cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(fill, 1, color.r, color.g, color.b);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
    });
}

bool writeMenuBitmaps(const ContentContext& context) {
    return writeSlotPicture(context, BmpSlot::StatBarStrip, barStrip()) &&
           writeSlotPicture(context, BmpSlot::StatBarFill, barFill()) &&
           writeSlotPicture(context, BmpSlot::CountdownGo, countdownPicture(256, "GO!", good)) &&
           writeSlotPicture(context, BmpSlot::Countdown1, countdownPicture(128, "1", accent)) &&
           writeSlotPicture(context, BmpSlot::Countdown2, countdownPicture(128, "2", accent)) &&
           writeSlotPicture(context, BmpSlot::Countdown3, countdownPicture(128, "3", accent));
}

ContentSection menuBitmaps("01-menu-art-bitmaps", writeMenuBitmaps);

} // namespace
