// Drawing helpers for generated pictures: cairo onto a GenImage, the DejaVu fonts, simple fills.
#pragma once

#include "contentgen.h"

#include <cairo.h>

#include <functional>

// Paints with cairo onto a cleared picture of the given size and returns it as RGB or RGBA
// (alpha un-premultiplied). An RGB picture starts black, an RGBA one fully transparent.
GenImage paintImage(int width, int height, int channels, const std::function<void(cairo_t*)>& paint);

// A DejaVu face from the system's font folder, e.g. "DejaVuSansMono-Bold.ttf"; loaded once and
// kept for the run. Null, after one line on standard error, when the file is missing.
cairo_font_face_t* dejavuFace(const char* fileName);

// Hinting and anti-aliasing fixed here rather than taken from the machine's font settings, so
// the same text gives the same pixels everywhere.
void useFixedFontOptions(cairo_t* cr);

// Draws `text` centred on (x, y) with the face at `size` pixels.
void centredText(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y, const char* text);

// A picture of one colour.
GenImage solidImage(int width, int height, int channels, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

// Rounded rectangle path.
void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
