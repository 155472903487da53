// Image writers: Windows bitmaps and Targa files for the game, PNG pictures for people.
#include "formats.h"

#include <cairo.h>

#include <cstdio>

namespace {

// Rejects any image whose size is not positive, whose channel count is not 3 or 4, or whose buffer
// length differs from width × height × channels (e.g. 2 × 3 × 4 needs 24 bytes). This lets the
// writers below index rows without bounds checks.
bool checkImage(const std::string& path, const GenImage& image) {
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels)) {
        std::fprintf(stderr, "contentgen: %s: image of %d x %d x %d with %zu bytes is not writable\n", path.c_str(),
                     image.width, image.height, image.channels, image.pixels.size());
        return false;
    }
    return true;
}

// Appends one image row in blue-green-red(-alpha) order.
void appendRowBgr(ByteWriter& out, const GenImage& image, int y) {
    const uint8_t* p = &image.pixels[size_t(y) * size_t(image.width) * size_t(image.channels)];
    for (int x = 0; x < image.width; ++x, p += image.channels) {
        out.u8(p[2]);
        out.u8(p[1]);
        out.u8(p[0]);
        if (image.channels == 4)
            out.u8(p[3]);
    }
}

}

bool writeBmp(const std::string& path, const GenImage& image) {
    if (!checkImage(path, image))
        return false;
    // Rows are padded to a multiple of 4 bytes. Width 5 at 3 channels gives 15 bytes, and (15 + 3)
    // & ~3 = 16.
    const uint32_t rowBytes = (uint32_t(image.width) * uint32_t(image.channels) + 3u) & ~3u;
    const uint32_t dataBytes = rowBytes * uint32_t(image.height);
    ByteWriter out;
    out.raw("BM", 2);
    // File size: 14-byte file header, 40-byte info header, then the padded pixel rows.
    out.u32(14 + 40 + dataBytes);
    out.u32(0);          // reserved
    out.u32(14 + 40);    // offset of the pixels
    out.u32(40);         // BITMAPINFOHEADER
    out.i32(image.width);
    out.i32(image.height);   // positive: rows bottom-up
    out.u16(1);              // planes
    out.u16(uint16_t(image.channels * 8));
    out.u32(0);              // uncompressed
    out.u32(dataBytes);
    out.i32(2835);           // 72 dots per inch, in dots per metre
    out.i32(2835);
    out.u32(0);              // colours used
    out.u32(0);              // important colours
    // Rows go out last first to match the positive height, and the resize fills each row's padding
    // with zeros.
    for (int y = image.height - 1; y >= 0; --y) {
        const size_t start = out.bytes.size();
        appendRowBgr(out, image, y);
        out.bytes.resize(start + rowBytes, 0);
    }
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}

bool writeTga(const std::string& path, const GenImage& image) {
    if (!checkImage(path, image))
        return false;
    // Targa keeps width and height in 16-bit fields.
    if (image.width > 65535 || image.height > 65535) {
        std::fprintf(stderr, "contentgen: %s: too large for a Targa file\n", path.c_str());
        return false;
    }
    ByteWriter out;
    out.u8(0);   // no identification field
    out.u8(0);   // no colour map
    out.u8(2);   // uncompressed true colour
    for (int i = 0; i < 5; ++i)
        out.u8(0);   // colour map specification
    out.u16(0);      // x origin
    out.u16(0);      // y origin
    out.u16(uint16_t(image.width));
    out.u16(uint16_t(image.height));
    out.u8(uint8_t(image.channels * 8));
    // The low four bits count the alpha bits. The origin bits stay zero, which means rows start at
    // the bottom, hence the reversed loop below. Rows have no padding.
    out.u8(image.channels == 4 ? 8 : 0);   // alpha bits; origin bottom left
    for (int y = image.height - 1; y >= 0; --y)
        appendRowBgr(out, image, y);
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}

bool writePng(const std::string& path, const GenImage& image) {
    if (!checkImage(path, image))
        return false;
    // The folder is created here because cairo's PNG writer only opens the file.
    if (!makeParentFolders(path)) {
        std::fprintf(stderr, "contentgen: cannot create the folder of %s\n", path.c_str());
        return false;
    }
    // With RGB24 cairo ignores the top byte, so the alpha of 255 written below has no effect.
    const cairo_format_t format = image.channels == 4 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    cairo_surface_t* surface = cairo_image_surface_create(format, image.width, image.height);
    // Flush before touching the pixel memory directly and mark it dirty afterwards, so cairo
    // neither overwrites nor misses the changes.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * size_t(image.channels)];
            const uint32_t a = image.channels == 4 ? p[3] : 255;
            // cairo keeps premultiplied alpha in native-endian 32-bit words.
            const uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    // A failed write is reported with cairo's status text after the surface is released.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contentgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}
