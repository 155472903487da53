/*
 * Reads the lower-left width by height pixels of the current GL read buffer, turns them into a
 * cairo RGB24 image with rows flipped and channels reordered, and writes that image as a PNG,
 * reporting the outcome on stdout.
 */
#include "framePicture.h"

#include <GL/gl.h>
#include <cairo.h>

#include <cstdio>
#include <vector>

bool saveFramePicture(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    // Packs rows with no padding, so row y of the read starts at byte y * width * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so destination rows are addressed by stride rather than width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    // GL's rows run bottom up, cairo's top down; cairo keeps blue first in each pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                data[y * stride + x * 4 + (2 - c)] = rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4 + size_t(c)];
    // Tells cairo its pixel data was written directly, before it encodes the PNG.
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    std::printf("%s %s\n", ok ? "wrote" : "cannot write", path.c_str());
    return ok;
}
