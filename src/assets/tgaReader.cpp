// Targa reader: uncompressed true-colour images of 24 or 32 bits, with no identification field
// and no colour map. Rows stay in file order; the origin bit is not looked at.
#include "assets/assets.h"

#include "common/byteReader.h"
#include "common/fileIo.h"

#include <cstdio>
#include <cstring>

namespace {

// No identification field, no colour map, type 2, origin (0, 0).
constexpr uint8_t fixedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

bool refuse(const char* path, const char* what) {
    std::fprintf(stderr, "Image %s: %s\n", path, what);
    return false;
}

}

bool isTgaTextureName(const char* name) { return name && std::strstr(name, ".tga") != nullptr; }

bool readTgaImage(const char* path, TgaImage& image) {
    image = TgaImage{};
    if (!path)
        return false;
    std::vector<uint8_t> file;
    if (!readWholeFile(gamePath(path), file))
        return refuse(path, "cannot be read");
    ByteReader in(file.data(), file.size());

    uint8_t header[12];
    if (!in.bytes(header, sizeof header) || std::memcmp(header, fixedHeader, sizeof header) != 0)
        return refuse(path, "not an uncompressed true-colour Targa image");
    uint16_t width = 0, height = 0;
    uint8_t bits = 0, descriptor = 0;
    if (!in.u16(width) || !in.u16(height) || !in.u8(bits) || !in.u8(descriptor))
        return refuse(path, "truncated header");
    // 8- and 16-bit images pass the header test but are not colour pictures the game can use.
    if (bits != 24 && bits != 32)
        return refuse(path, "not 24 or 32 bits per pixel");
    if (width == 0 || height == 0)
        return refuse(path, "no pixels");
    const size_t bytesPerPixel = bits / 8;
    const size_t size = size_t(width) * height * bytesPerPixel;
    if (!in.has(size))
        return refuse(path, "pixel data runs past the end of the file");

    image.width = width;
    image.height = height;
    image.components = bytesPerPixel == 3 ? 3 : 4;
    image.pixels.assign(in.data + in.at, in.data + in.at + size);
    // Blue-green-red in the file, red-green-blue for GL.
    for (size_t p = 0; p < size; p += bytesPerPixel)
        std::swap(image.pixels[p], image.pixels[p + 2]);
    return true;
}
