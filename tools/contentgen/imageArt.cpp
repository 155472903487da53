// Drawing helpers for generated pictures: cairo onto a GenImage, the DejaVu fonts, simple fills.
#include "imageArt.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

// Renders into a temporary ARGB32 cairo surface, hands the context to `paint`, then copies the
// result into a new GenImage. The surface and context are destroyed here, so `paint` must not keep
// the pointer.
GenImage paintImage(int width, int height, int channels, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    useFixedFontOptions(cr);
    // A new cairo image surface starts fully transparent. For RGB output it is painted opaque
    // black first, so pixels start opaque and the premultiplied colour read back can be used as
    // straight colour.
    if (channels == 3) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    paint(cr);
    cairo_destroy(cr);
    // Flushing after the context is gone makes sure all drawing has reached the pixel memory read
    // below.
    cairo_surface_flush(surface);

    GenImage image(width, height, channels);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by cairo's stride, which can be wider than width × 4 bytes.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            // ARGB32 stores each pixel as one native-endian 32-bit word, so channels come out by
            // shifting rather than by byte order.
            const uint32_t word = row[x];
            const uint32_t a = word >> 24;
            uint32_t rgb[3] = {(word >> 16) & 255, (word >> 8) & 255, word & 255};
            uint8_t* p = image.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // cairo keeps premultiplied colour; the game's files hold straight colour.
                const uint32_t straight = a == 0 ? 0 : std::min<uint32_t>(255, (rgb[c] * 255 + a / 2) / a);
                p[c] = uint8_t(channels == 4 ? straight : rgb[c]);
            }
            if (channels == 4)
                p[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

// Faces are cached by file name for the whole run, and FreeType starts on the first miss. Failures
// are not cached, so a missing file is retried, and reported again, on each call.
cairo_font_face_t* dejavuFace(const char* fileName) {
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    auto found = faces.find(fileName);
    if (found != faces.end())
        return found->second;
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "contentgen: FreeType does not start\n");
        return nullptr;
    }
    const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "contentgen: cannot load the font %s (package fonts-dejavu-core)\n", path.c_str());
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[fileName] = cairoFace;   // kept, with its FreeType face, until the generator exits
    return cairoFace;
}

void useFixedFontOptions(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void centredText(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y, const char* text) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // Centres the ink box, not the advance. With x 100, width 40 and x_bearing 2, the pen goes to
    // 78, so the ink spans 80–120. Vertically, the negative y_bearing lifts the pen so the box's
    // middle sits on y.
    cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, text);
}

GenImage solidImage(int width, int height, int channels, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    GenImage image(width, height, channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            if (channels == 4)
                p[3] = a;
        }
    return image;
}

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // A new sub-path keeps the first arc from being joined by a line to an earlier current point.
    // Each later arc is joined to the previous one by a straight edge, with corners going
    // clockwise from the top right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
