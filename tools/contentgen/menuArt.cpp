// The menu pictures of the Targa table: overlays, title, banner, panel, buttons, cursor, tuning
// packet with its badges and the race markers. Straight-alpha RGBA: the showroom behind the menus
// shows through wherever a picture is transparent.
#include "imageArt.h"
#include "menuArt.h"
#include "textureTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace menuPalette;

void setColor(cairo_t* cr, const MenuColor& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void bleedTransparentEdges(GenImage& image) {
    if (image.channels != 4)
        return;
    // A few passes spread colour outwards; the rest of a clear area takes the mean visible colour.
    for (int pass = 0; pass < 4; ++pass) {
        GenImage next = image;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (image.at(x, y)[3] != 0)
                    continue;
                int sum[3] = {0, 0, 0}, weight = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height)
                            continue;
                        const uint8_t* n = image.at(nx, ny);
                        if (n[3] == 0 && !(n[0] | n[1] | n[2]))
                            continue;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += n[c];
                        ++weight;
                    }
                if (weight > 0)
                    for (int c = 0; c < 3; ++c)
                        next.at(x, y)[c] = uint8_t(sum[c] / weight);
            }
        image = std::move(next);
    }
}

namespace {

cairo_font_face_t* sansBold() { return dejavuFace("DejaVuSans-Bold.ttf"); }
cairo_font_face_t* sansBoldOblique() { return dejavuFace("DejaVuSans-BoldOblique.ttf"); }
cairo_font_face_t* condensedBold() { return dejavuFace("DejaVuSansCondensed-Bold.ttf"); }

// Picture pixels of a virtual-screen rectangle drawn over a picture of w x h that covers the
// quad (qx, qy)-(qx + qw, qy + qh), y up on the screen and down in the picture.
struct QuadMap {
    double w, h, qx, qy, qw, qh;
    double x(double vx) const { return (vx - qx) / qw * w; }
    double y(double vy) const { return (qy + qh - vy) / qh * h; }
};

// The full-screen overlays (800 x 600 on screen). The main menu keeps the showroom bright and
// shades only the edges and the button column; the other screens dim the whole showroom so their
// panels and texts read.
GenImage screenOverlay(bool mainMenu) {
    const QuadMap q{1024, 1024, 0, 0, 800, 600};
    return paintImage(1024, 1024, 4, [&](cairo_t* cr) {
        // Vignette.
        cairo_pattern_t* vignette = cairo_pattern_create_radial(512, 470, 260, 512, 512, 760);
        cairo_pattern_add_color_stop_rgba(vignette, 0, ink.r, ink.g, ink.b, mainMenu ? 0.0 : 0.38);
        cairo_pattern_add_color_stop_rgba(vignette, 1, ink.r, ink.g, ink.b, mainMenu ? 0.75 : 0.88);
        cairo_set_source(cr, vignette);
        cairo_paint(cr);
        cairo_pattern_destroy(vignette);
        // Shade in the lower right, under the button column.
        cairo_pattern_t* column = cairo_pattern_create_radial(q.x(800), q.y(0), 60, q.x(800), q.y(0), 620);
        cairo_pattern_add_color_stop_rgba(column, 0, ink.r, ink.g, ink.b, mainMenu ? 0.7 : 0.55);
        cairo_pattern_add_color_stop_rgba(column, 0.55, ink.r, ink.g, ink.b, mainMenu ? 0.45 : 0.35);
        cairo_pattern_add_color_stop_rgba(column, 1, ink.r, ink.g, ink.b, 0.0);
        cairo_set_source(cr, column);
        cairo_paint(cr);
        cairo_pattern_destroy(column);
        // Letterbox bands with a thin orange rule, top and bottom.
        setColor(cr, ink, 0.9);
        cairo_rectangle(cr, 0, 0, 1024, q.y(582));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, q.y(6), 1024, q.y(0) - q.y(6));
        cairo_fill(cr);
        setColor(cr, accent, 0.9);
        cairo_rectangle(cr, 0, q.y(582), 1024, 3);
        cairo_fill(cr);
        setColor(cr, accent, 0.55);
        cairo_rectangle(cr, 0, q.y(6) - 2, 1024, 2);
        cairo_fill(cr);
        // A few slanted speed strokes in the top band's corner.
        setColor(cr, accent, 0.8);
        for (int i = 0; i < 3; ++i) {
            const double x = q.x(30) + i * 22;
            cairo_move_to(cr, x, q.y(582) - 4);
            cairo_line_to(cr, x + 14, q.y(582) - 4);
            cairo_line_to(cr, x + 26, q.y(600) + 2);
            cairo_line_to(cr, x + 12, q.y(600) + 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    });
}

// The title, 400 x 300 on screen, with the name in the upper third so that it stands above the
// button column that is drawn over the picture's lower part.
GenImage titleArtwork() {
    return paintImage(512, 384, 4, [](cairo_t* cr) {
        cairo_font_face_t* face = sansBoldOblique();
        if (!face)
            return;
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, 70);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "QUELVANE", &extents);
        const double right = 500, baseline = 104;
        const double left = right - extents.x_advance;
        // Soft shadow, then the name in an orange gradient with a light rim.
        for (int i = 6; i >= 1; --i) {
            cairo_move_to(cr, left + 3, baseline + 4);
            cairo_text_path(cr, "QUELVANE");
            setColor(cr, ink, 0.12);
            cairo_set_line_width(cr, i * 2.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, left, baseline);
        cairo_text_path(cr, "QUELVANE");
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - 64, 0, baseline);
        cairo_pattern_add_color_stop_rgb(fill, 0, accentLight.r, accentLight.g, accentLight.b);
        cairo_pattern_add_color_stop_rgb(fill, 1, accent.r, accent.g * 0.8, accent.b);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        setColor(cr, {1, 0.93, 0.8}, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // Underline rule and the tag line.
        setColor(cr, accent);
        cairo_rectangle(cr, left + 8, baseline + 14, right - left - 8, 4);
        cairo_fill(cr);
        cairo_set_font_face(cr, condensedBold());
        cairo_set_font_size(cr, 20);
        const char* tag = "NIGHT CITY STREET RACING";
        cairo_text_extents(cr, tag, &extents);
        setColor(cr, {0.86, 0.9, 1.0}, 0.95);
        cairo_move_to(cr, right - extents.x_advance, baseline + 44);
        cairo_show_text(cr, tag);
    });
}

// The banner along the bottom left, 600 x 200 on screen: a band under the screen's title (printed
// at y 45) and the garage's bars, fading out to the right.
GenImage banner() {
    const QuadMap q{1024, 256, 0, 0, 600, 200};
    return paintImage(1024, 256, 4, [&](cairo_t* cr) {
        const double top = q.y(100), bottom = q.y(10);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 1024, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, ink.r, ink.g, ink.b, 0.88);
        cairo_pattern_add_color_stop_rgba(fade, 0.7, ink.r, ink.g, ink.b, 0.8);
        cairo_pattern_add_color_stop_rgba(fade, 1, ink.r, ink.g, ink.b, 0.0);
        cairo_set_source(cr, fade);
        cairo_rectangle(cr, 0, top, 1024, bottom - top);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        cairo_pattern_t* rule = cairo_pattern_create_linear(0, 0, 1024, 0);
        cairo_pattern_add_color_stop_rgba(rule, 0, accent.r, accent.g, accent.b, 1.0);
        cairo_pattern_add_color_stop_rgba(rule, 0.75, accent.r, accent.g, accent.b, 0.8);
        cairo_pattern_add_color_stop_rgba(rule, 1, accent.r, accent.g, accent.b, 0.0);
        cairo_set_source(cr, rule);
        cairo_rectangle(cr, 0, top - 4, 1024, 4);
        cairo_fill(cr);
        cairo_pattern_destroy(rule);
        // A notch at the band's left end.
        setColor(cr, accent);
        cairo_move_to(cr, 0, top);
        cairo_line_to(cr, 26, top);
        cairo_line_to(cr, 10, bottom);
        cairo_line_to(cr, 0, bottom);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

void cutCornerRectangle(cairo_t* cr, double x, double y, double w, double h, double cut) {
    cairo_move_to(cr, x + cut, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h - cut);
    cairo_line_to(cr, x + w - cut, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x, y + cut);
    cairo_close_path(cr);
}

// The panel behind the options and the tuning packets, 500 x 500 on screen at (50, 62).
GenImage panelPicture() {
    return paintImage(512, 512, 4, [](cairo_t* cr) {
        cutCornerRectangle(cr, 6, 6, 500, 500, 28);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, 512);
        cairo_pattern_add_color_stop_rgba(fill, 0, panel.r, panel.g, panel.b, 0.86);
        cairo_pattern_add_color_stop_rgba(fill, 1, ink.r, ink.g, ink.b, 0.8);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        setColor(cr, line, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Header rule under the title and the orange corner marks.
        setColor(cr, line, 0.35);
        cairo_rectangle(cr, 30, 80, 452, 1.5);
        cairo_fill(cr);
        setColor(cr, accent);
        cairo_rectangle(cr, 30, 79, 90, 3);
        cairo_fill(cr);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 6, 60);
        cairo_line_to(cr, 6, 34);
        cairo_line_to(cr, 34, 6);
        cairo_line_to(cr, 60, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, 506, 452);
        cairo_line_to(cr, 506, 478);
        cairo_line_to(cr, 478, 506);
        cairo_line_to(cr, 452, 506);
        cairo_stroke(cr);
    });
}

// A button of the menu column, 240 x 60 on screen. Rows are 30 apart, so the visible body is the
// middle 28 units, where the mouse row is; the rest is shadow or glow.
GenImage buttonLayer(bool highlight) {
    const QuadMap q{256, 64, 0, 0, 240, 60};
    const double top = q.y(44), bottom = q.y(16), left = q.x(5), right = q.x(240);
    return paintImage(256, 64, 4, [&](cairo_t* cr) {
        const double h = bottom - top;
        auto body = [&](double grow) {
            cairo_move_to(cr, left + 10 - grow, top - grow);
            cairo_line_to(cr, right + grow, top - grow);
            cairo_line_to(cr, right + grow, bottom + grow);
            cairo_line_to(cr, left - grow, bottom + grow);
            cairo_line_to(cr, left - grow, top + 10 - grow);
            cairo_close_path(cr);
        };
        if (highlight) {
            for (int i = 8; i >= 1; --i) {
                body(i * 1.2);
                setColor(cr, accent, 0.05);
                cairo_fill(cr);
            }
            body(0);
            cairo_pattern_t* fill = cairo_pattern_create_linear(left, 0, right, 0);
            cairo_pattern_add_color_stop_rgba(fill, 0, accent.r, accent.g, accent.b, 0.85);
            cairo_pattern_add_color_stop_rgba(fill, 1, accent.r, accent.g, accent.b, 0.35);
            cairo_set_source(cr, fill);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(fill);
            setColor(cr, accentLight, 0.95);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        } else {
            body(2);
            setColor(cr, ink, 0.35);
            cairo_fill(cr);
            body(0);
            cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
            cairo_pattern_add_color_stop_rgba(fill, 0, panel.r * 1.6, panel.g * 1.6, panel.b * 1.6, 0.85);
            cairo_pattern_add_color_stop_rgba(fill, 1, panel.r, panel.g, panel.b, 0.85);
            cairo_set_source(cr, fill);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(fill);
            setColor(cr, line, 0.45);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // The orange tab at the left end, in front of the caption.
            setColor(cr, accent);
            cairo_move_to(cr, left + 14, top + 5);
            cairo_line_to(cr, left + 20, top + 5);
            cairo_line_to(cr, left + 20, bottom - 5);
            cairo_line_to(cr, left + 14, bottom - 5);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        (void)h;
    });
}

// The mouse cursor, 20 x 20 on screen, hanging down and right from its hot spot (the top left).
GenImage cursorArrow() {
    return paintImage(32, 32, 4, [](cairo_t* cr) {
        cairo_move_to(cr, 1.5, 1.5);
        cairo_line_to(cr, 1.5, 25);
        cairo_line_to(cr, 7.5, 19.5);
        cairo_line_to(cr, 12, 29);
        cairo_line_to(cr, 16.5, 27);
        cairo_line_to(cr, 12, 18);
        cairo_line_to(cr, 20, 18);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_move_to(cr, 4, 7);
        cairo_line_to(cr, 4, 18);
        cairo_line_to(cr, 8.5, 14);
        cairo_close_path(cr);
        setColor(cr, accent);
        cairo_fill(cr);
    });
}

// The tuning packet, 80 x 80 on screen. The game tints it (dark red, white, grey) by its offer,
// so it is drawn in light colours: a tile holding a turbo wheel.
GenImage packetIcon() {
    return paintImage(128, 128, 4, [](cairo_t* cr) {
        cutCornerRectangle(cr, 10, 10, 108, 108, 18);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 10, 0, 118);
        cairo_pattern_add_color_stop_rgba(fill, 0, 0.32, 0.36, 0.46, 0.95);
        cairo_pattern_add_color_stop_rgba(fill, 1, 0.16, 0.18, 0.25, 0.95);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        setColor(cr, {0.92, 0.95, 1.0});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Turbo wheel: a ring of curved blades round a hub.
        const double c = 64;
        setColor(cr, {0.95, 0.97, 1.0});
        cairo_set_line_width(cr, 5);
        cairo_arc(cr, c, c, 36, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            cairo_move_to(cr, c + 10 * std::cos(a), c + 10 * std::sin(a));
            cairo_curve_to(cr, c + 22 * std::cos(a + 0.15), c + 22 * std::sin(a + 0.15), c + 28 * std::cos(a + 0.5),
                           c + 28 * std::sin(a + 0.5), c + 32 * std::cos(a + 0.75), c + 32 * std::sin(a + 0.75));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        setColor(cr, accent);
        cairo_arc(cr, c, c, 9, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

// The badges at a packet's top right, 30 x 30 on screen: not on offer (a padlock) and bought (a tick).
GenImage badge(bool bought) {
    return paintImage(64, 64, 4, [&](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
        setColor(cr, bought ? good : bad);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (bought) {
            cairo_set_line_width(cr, 7);
            cairo_move_to(cr, 18, 33);
            cairo_line_to(cr, 28, 43);
            cairo_line_to(cr, 46, 22);
            cairo_stroke(cr);
        } else {
            cairo_set_line_width(cr, 5);
            cairo_arc(cr, 32, 27, 8, M_PI, 2 * M_PI);
            cairo_line_to(cr, 40, 32);
            cairo_move_to(cr, 24, 32);
            cairo_line_to(cr, 24, 27);
            cairo_stroke(cr);
            cairo_rectangle(cr, 19, 31, 26, 17);
            cairo_fill(cr);
        }
    });
}

// A race marker on the city map, 20 x 20 on screen: a podium race (gold, with a star) and any
// other race (a cool blue ring round a dot).
GenImage raceMarker(bool podium) {
    return paintImage(64, 64, 4, [&](cairo_t* cr) {
        const MenuColor c = podium ? gold : cool;
        cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
        setColor(cr, c, 0.25);
        cairo_fill(cr);
        cairo_arc(cr, 32, 32, 22, 0, 2 * M_PI);
        setColor(cr, ink, 0.9);
        cairo_fill_preserve(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        if (podium) {
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 6.0 : 14.0;
                if (i == 0)
                    cairo_move_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
                else
                    cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
            }
            cairo_close_path(cr);
        } else {
            cairo_arc(cr, 32, 32, 8, 0, 2 * M_PI);
        }
        setColor(cr, c);
        cairo_fill(cr);
    });
}

bool writePicture(const ContentContext& context, TgaSlot slot, GenImage image) {
    bleedTransparentEdges(image);
    return writeSlotPicture(context, slot, image);
}

bool writeMenuArt(const ContentContext& context) {
    if (!sansBold() || !sansBoldOblique() || !condensedBold())
        return false;
    return writePicture(context, TgaSlot::ButtonHighlight, buttonLayer(true)) &&
           writePicture(context, TgaSlot::PodiumMarker, raceMarker(true)) &&
           writePicture(context, TgaSlot::RaceMarker, raceMarker(false)) &&
           writePicture(context, TgaSlot::MainMenuOverlay, screenOverlay(true)) &&
           writePicture(context, TgaSlot::TitleArtwork, titleArtwork()) &&
           writePicture(context, TgaSlot::ScreenOverlay, screenOverlay(false)) &&
           writePicture(context, TgaSlot::Banner, banner()) && writePicture(context, TgaSlot::Panel, panelPicture()) &&
           writePicture(context, TgaSlot::Cursor, cursorArrow()) &&
           writePicture(context, TgaSlot::Button, buttonLayer(false)) &&
           writePicture(context, TgaSlot::PacketIcon, packetIcon()) &&
           writePicture(context, TgaSlot::LockedBadge, badge(false)) &&
           writePicture(context, TgaSlot::BoughtBadge, badge(true));
}

ContentSection menuArt("01-menu-art", writeMenuArt);

} // namespace
