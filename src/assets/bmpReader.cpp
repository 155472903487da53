// Windows bitmap reader: 12-byte core and 40-byte info headers, 1, 4, 8, 16, 24 and 32 bits per
// pixel (plain or with bit-field masks), bottom-up and top-down rows; the picture comes out as
// packed 24-bit RGB rows, bottom row first.
#include "assets/assets.h"

#include "common/byteReader.h"
#include "common/fileIo.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

// A header claiming a wider or taller picture is damaged: nothing the game draws comes near.
constexpr int64_t maxSide = 8192;

// A present file that cannot be read: one line on standard error with the reason, and the
// player's message for the caller to show.
std::optional<BmpImage> fail(const char* path, const std::string& message, const char* why, std::string* error) {
    std::fprintf(stderr, "Image %s: %s\n", path, why);
    if (error)
        *error = message;
    return std::nullopt;
}

std::optional<BmpImage> failedToOpen(const char* path, const char* why, std::string* error) {
    char text[512];
    std::snprintf(text, sizeof text, "Failed to open DIB file %s.\n", path);
    return fail(path, text, why, error);
}

std::optional<BmpImage> conversionError(const char* path, const char* why, std::string* error) {
    return fail(path, "Image file conversion error.", why, error);
}

// A header that cannot be true of the file: the message names the file, as for one that cannot be read.
std::optional<BmpImage> damaged(const char* path, const std::string& what, std::string* error) {
    const std::string text = "Damaged DIB file " + std::string(path) + ": " + what + ".";
    return fail(path, text, what.c_str(), error);
}

std::string sizeText(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// One colour channel from a bit-field mask, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m) {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1u) == 0)
            ++shift;
        max = mask >> shift;
    }
    uint8_t operator()(uint32_t pixel) const {
        if (max == 0)
            return 0;
        return uint8_t((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

}

std::optional<BmpImage> readBmpImage(const char* path, std::string* error) {
    if (error)
        error->clear();
    if (!path)
        return std::nullopt;
    // A missing file has no message for the player.
    if (std::FILE* probe = std::fopen(gamePath(path).c_str(), "r"))
        std::fclose(probe);
    else {
        std::fprintf(stderr, "Image %s: missing\n", path);
        return std::nullopt;
    }

    std::vector<uint8_t> file;
    if (!readWholeFile(gamePath(path), file))
        return failedToOpen(path, "cannot be read", error);
    ByteReader in(file.data(), file.size());

    // The optional file header: its pixel-data offset is used when present.
    size_t pixelOffset = 0;
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
        uint32_t offset = 0;
        if (!in.skip(10) || !in.u32(offset))
            return failedToOpen(path, "truncated file header", error);
        pixelOffset = offset;
    }
    uint32_t headerSize = 0;
    if (!in.u32(headerSize))
        return failedToOpen(path, "truncated bitmap header", error);

    int64_t width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    uint32_t compression = BI_RGB, coloursUsed = 0;
    size_t paletteEntryBytes = 4;
    if (headerSize == 12) {
        uint16_t w = 0, h = 0;
        if (!in.u16(w) || !in.u16(h) || !in.u16(planes) || !in.u16(bits))
            return failedToOpen(path, "truncated core header", error);
        width = w;
        height = h;
        paletteEntryBytes = 3;
    } else if (headerSize == 40) {
        int32_t w = 0, h = 0;
        if (!in.i32(w) || !in.i32(h) || !in.u16(planes) || !in.u16(bits) || !in.u32(compression) ||
            !in.skip(12) || !in.u32(coloursUsed) || !in.skip(4))
            return failedToOpen(path, "truncated info header", error);
        width = w;
        height = h;
    } else {
        const std::string why = "bitmap header of " + std::to_string(headerSize) + " bytes";
        return fail(path, "Unknown DIB file format.", why.c_str(), error);
    }

    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0)
        return conversionError(path, "no pixels", error);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return conversionError(path, "unsupported bits per pixel", error);
    if (compression == BI_BITFIELDS ? (bits != 16 && bits != 32) : compression != BI_RGB)
        return conversionError(path, "compressed pixels", error);
    if (width > maxSide || height > maxSide)
        return damaged(path, "its header claims " + sizeText(width, height) + ", more than " + sizeText(maxSide, maxSide),
                       error);

    // Bit-field masks follow the info header; plain 16-bit pixels are 5-5-5, 32-bit ones X-8-8-8.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits == 32)
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    if (compression == BI_BITFIELDS && (!in.u32(masks[0]) || !in.u32(masks[1]) || !in.u32(masks[2])))
        return failedToOpen(path, "truncated colour masks", error);
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    uint8_t palette[256][3] = {};
    if (bits <= 8) {
        const uint32_t entries = coloursUsed == 0 || coloursUsed > (1u << bits) ? (1u << bits) : coloursUsed;
        // A colour table cut short by the pixel offset keeps the entries before it.
        size_t available = entries;
        if (pixelOffset > in.at)
            available = std::min<size_t>(available, (pixelOffset - in.at) / paletteEntryBytes);
        if (!in.has(available * paletteEntryBytes))
            return failedToOpen(path, "truncated colour table", error);
        for (size_t i = 0; i < available; ++i) {
            palette[i][2] = in.data[in.at];       // blue, green, red in the file
            palette[i][1] = in.data[in.at + 1];
            palette[i][0] = in.data[in.at + 2];
            in.skip(paletteEntryBytes);
        }
        // A colour table may list more entries than the depth uses; they are not read.
    }

    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    const size_t start = pixelOffset != 0 ? pixelOffset : in.at;
    // The last row needs only its pixels, not its padding.
    const size_t lastRow = (size_t(width) * bits + 7) / 8;
    if (start > file.size())
        return damaged(path, "its pixels would start past the end of the file", error);
    if ((file.size() - start) < stride * size_t(height - 1) + lastRow)
        return damaged(path, "its header claims " + sizeText(width, height) + ", more than the file holds", error);

    BmpImage image;
    image.width = int32_t(width);
    image.height = int32_t(height);
    try {
        image.pixels.resize(size_t(width) * size_t(height) * 3);
    } catch (const std::bad_alloc&) {
        return fail(path, "Out of memory.", "no memory for the picture", error);
    }
    for (int64_t row = 0; row < height; ++row) {
        // Output rows go bottom-up; a top-down file holds the top row first.
        const uint8_t* src = file.data() + start + stride * size_t(topDown ? height - 1 - row : row);
        uint8_t* out = image.pixels.data() + size_t(row) * size_t(width) * 3;
        for (int64_t x = 0; x < width; ++x, out += 3) {
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const size_t bit = size_t(x) * bits;
                const unsigned shift = 8 - bits - unsigned(bit % 8);
                const unsigned index = (src[bit / 8] >> shift) & ((1u << bits) - 1);
                out[0] = palette[index][0];
                out[1] = palette[index][1];
                out[2] = palette[index][2];
                break;
            }
            case 16: {
                const uint32_t p = uint32_t(src[x * 2]) | uint32_t(src[x * 2 + 1]) << 8;
                out[0] = red(p);
                out[1] = green(p);
                out[2] = blue(p);
                break;
            }
            case 24:
                out[0] = src[x * 3 + 2];
                out[1] = src[x * 3 + 1];
                out[2] = src[x * 3];
                break;
            case 32: {
                const uint8_t* q = src + x * 4;
                const uint32_t p = uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24;
                out[0] = red(p);
                out[1] = green(p);
                out[2] = blue(p);
                break;
            }
            }
        }
    }
    return image;
}
