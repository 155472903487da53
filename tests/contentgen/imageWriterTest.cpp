// The BMP, Targa and PNG writers against their file layouts: headers, row order, padding, channels.
#include "assets/assets.h"
#include "formats.h"
#include "writerTestSupport.h"

#include <cairo.h>

namespace {

// Every pixel different, so a row or channel mix-up shows.
GenImage patternImage(int width, int height, int channels) {
    // Each channel is a distinct function of position, wrapping modulo 256 through the uint8_t
    // cast. For example, pixel (2, 1) becomes red 12, green 101 and blue 203.
    GenImage image(width, height, channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = uint8_t(10 + x);
            p[1] = uint8_t(100 + y);
            p[2] = uint8_t(200 + x + y);
            // Only four-channel images get an alpha value, 255 - 20x - y; at (3, 1) that is 194.
            if (channels == 4)
                p[3] = uint8_t(255 - 20 * x - y);
        }
    return image;
}

// A test parameter: one image size and its channel count, used by all three writer suites.
struct ImageShape {
    int width, height, channels;
};
// Google Test calls this to print a parameter in failure messages, so a failure shows "5 x 3 x 3".
void PrintTo(const ImageShape& shape, std::ostream* out) {
    *out << shape.width << " x " << shape.height << " x " << shape.channels;
}

// This builds the instantiated test's name suffix, such as "5x3x3", from the parameter's three
// numbers.
std::string shapeName(const ::testing::TestParamInfo<ImageShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "x" +
           std::to_string(info.param.channels);
}

// Widths 1, 3 and 5 give RGB rows of 3, 9 and 15 bytes: every amount of padding.
const ImageShape shapes[] = {{1, 1, 3}, {3, 2, 3}, {5, 3, 3}, {4, 4, 3}, {1, 1, 4}, {3, 2, 4}};

class BmpLayoutTest : public ScratchFolder, public ::testing::WithParamInterface<ImageShape> {};

TEST_P(BmpLayoutTest, HeadersAndBottomUpPaddedRows) {
    const ImageShape shape = GetParam();
    const GenImage image = patternImage(shape.width, shape.height, shape.channels);
    ASSERT_TRUE(writeBmp(file("i.bmp"), image));
    const std::vector<uint8_t> b = readWholeFile(file("i.bmp"));

    // BMP rows are rounded up to a multiple of four bytes. For width 5 RGB: (15 + 3) / 4 * 4 = 16,
    // so there is one padding byte.
    const size_t rowBytes = (size_t(shape.width) * shape.channels + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, as the checks at
    // offsets 10 and 14 confirm.
    ASSERT_EQ(b.size(), 54 + rowBytes * shape.height);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // The file-size field at offset 2 must equal the bytes actually written.
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 10), 54u);
    EXPECT_EQ(le32(b, 14), 40u);
    // Width and height are read signed, because BMP uses a negative height for top-down rows.
    EXPECT_EQ(sle32(b, 18), shape.width);
    EXPECT_EQ(sle32(b, 22), shape.height) << "positive height: bottom-up";
    // Planes must be 1, and bits per pixel 24 or 32, following the channel count.
    EXPECT_EQ(le16(b, 26), 1);
    EXPECT_EQ(le16(b, 28), shape.channels * 8);
    EXPECT_EQ(le32(b, 30), 0u) << "uncompressed";
    // The image-size field counts the padding: padded row bytes times height.
    EXPECT_EQ(le32(b, 34), rowBytes * shape.height);

    for (int row = 0; row < shape.height; ++row) {
        const int y = shape.height - 1 - row;   // the file's first row is the picture's bottom
        const size_t start = 54 + rowBytes * row;
        for (int x = 0; x < shape.width; ++x) {
            const size_t at = start + size_t(x) * shape.channels;
            // This indexes the source pixels row-major from the top row, independent of the file's
            // bottom-up order.
            const uint8_t* p = image.pixels.data() + (size_t(y) * shape.width + x) * shape.channels;
            // BMP stores each pixel as blue, green, red (then alpha), the reverse of the image's
            // first three channels.
            EXPECT_EQ(b[at], p[2]) << "blue of " << x << "," << y;
            EXPECT_EQ(b[at + 1], p[1]);
            EXPECT_EQ(b[at + 2], p[0]);
            if (shape.channels == 4) {
                EXPECT_EQ(b[at + 3], p[3]);
            }
        }
        // Every byte between the last pixel of a row and the padded row end must be zero.
        for (size_t at = start + size_t(shape.width) * shape.channels; at < start + rowBytes; ++at)
            EXPECT_EQ(b[at], 0) << "padding of row " << row;
    }
}
// Through the game's reader: the same picture, bottom row first, without alpha.
TEST_P(BmpLayoutTest, GamesReaderReadsThePictureBack) {
    // The game's BMP reader returns three bytes per pixel even for a four-channel source, and
    // keeps the file's bottom-first row order.
    const ImageShape shape = GetParam();
    GenImage image = patternImage(shape.width, shape.height, shape.channels);
    ASSERT_TRUE(writeBmp(file("p.bmp"), image));
    const std::optional<BmpImage> read = readBmpImage(file("p.bmp").c_str());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, shape.width);
    ASSERT_EQ(read->height, shape.height);
    // The size is width * height * 3 for both three- and four-channel shapes, since alpha is
    // dropped.
    ASSERT_EQ(read->pixels.size(), size_t(shape.width * shape.height * 3));
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            // Read row y holds picture row height - 1 - y, in the image's own RGB order, so only
            // three bytes are compared.
            const uint8_t* want = image.at(x, shape.height - 1 - y);
            const uint8_t* got = &read->pixels[size_t(y * shape.width + x) * 3];
            ASSERT_EQ(std::memcmp(want, got, 3), 0) << x << ", " << y;
        }
}

// All six shapes run through both BMP tests.
INSTANTIATE_TEST_SUITE_P(Shapes, BmpLayoutTest, ::testing::ValuesIn(shapes), shapeName);

class TgaLayoutTest : public ScratchFolder, public ::testing::WithParamInterface<ImageShape> {};

TEST_P(TgaLayoutTest, FixedHeaderAndBottomLeftOrigin) {
    const ImageShape shape = GetParam();
    const GenImage image = patternImage(shape.width, shape.height, shape.channels);
    ASSERT_TRUE(writeTga(file("i.tga"), image));
    const std::vector<uint8_t> b = readWholeFile(file("i.tga"));

    // TGA rows are packed, so the size is the 18-byte header plus exactly width * height *
    // channels bytes.
    ASSERT_EQ(b.size(), 18 + size_t(shape.width) * shape.height * shape.channels) << "no padding, no footer";
    // The first 12 bytes are fixed: no ID field, no colour map, and image type 2 at byte 2, which
    // is uncompressed true-colour in the TGA layout.
    const uint8_t fixedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(b.data(), fixedHeader, 12), 0) << "the game compares these 12 bytes";
    // The 16-bit width and height follow at offsets 12 and 14.
    EXPECT_EQ(le16(b, 12), shape.width);
    EXPECT_EQ(le16(b, 14), shape.height);
    EXPECT_EQ(b[16], shape.channels * 8);
    // In the descriptor byte, bit 0x20 set would mean a top-left origin; its low four bits give
    // the alpha depth, 8 for RGBA.
    EXPECT_EQ(b[17] & 0x20, 0) << "origin at the bottom";
    EXPECT_EQ(b[17] & 0x0F, shape.channels == 4 ? 8 : 0) << "alpha bits";

    // The pixels are one continuous run from offset 18: the bottom picture row first, each pixel
    // BGR(A).
    size_t at = 18;
    for (int y = shape.height - 1; y >= 0; --y)
        for (int x = 0; x < shape.width; ++x, at += shape.channels) {
            const uint8_t* p = image.pixels.data() + (size_t(y) * shape.width + x) * shape.channels;
            EXPECT_EQ(b[at], p[2]) << "blue of " << x << "," << y;
            EXPECT_EQ(b[at + 1], p[1]);
            EXPECT_EQ(b[at + 2], p[0]);
            if (shape.channels == 4) {
                EXPECT_EQ(b[at + 3], p[3]);
            }
        }
}
// Through the game's reader: rows in file order (bottom first), RGB or RGBA as written.
TEST_P(TgaLayoutTest, GamesReaderReadsThePictureBack) {
    // Unlike the BMP reader, the TGA reader keeps alpha: components equals the written channel
    // count, and rows stay bottom-first.
    const ImageShape shape = GetParam();
    GenImage image = patternImage(shape.width, shape.height, shape.channels);
    ASSERT_TRUE(writeTga(file("p.tga"), image));
    TgaImage read;
    ASSERT_TRUE(readTgaImage(file("p.tga").c_str(), read));
    ASSERT_EQ(read.width, uint32_t(shape.width));
    ASSERT_EQ(read.height, uint32_t(shape.height));
    ASSERT_EQ(read.components, uint32_t(shape.channels));
    const size_t n = size_t(shape.channels);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            ASSERT_EQ(std::memcmp(image.at(x, shape.height - 1 - y), &read.pixels[size_t(y * shape.width + x) * n], n), 0)
                << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TgaLayoutTest, ::testing::ValuesIn(shapes), shapeName);

class PngWriterTest : public ScratchFolder, public ::testing::WithParamInterface<ImageShape> {};

// Cairo decodes the PNG; only red, green and blue are compared, not alpha.
TEST_P(PngWriterTest, CairoReadsBackThePicture) {
    const ImageShape shape = GetParam();
    GenImage image = patternImage(shape.width, shape.height, shape.channels);
    // Cairo's ARGB32 surface stores premultiplied colour, so alpha is forced to 255 to keep each
    // channel unchanged.
    if (shape.channels == 4)
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
                image.at(x, y)[3] = 255;   // opaque, so premultiplying loses nothing
    ASSERT_TRUE(writePng(file("i.png"), image));

    // A failed load yields a surface whose status is not CAIRO_STATUS_SUCCESS, so the status is
    // checked before reading.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file("i.png").c_str());
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(surface), shape.width);
    ASSERT_EQ(cairo_image_surface_get_height(surface), shape.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are addressed by the stride, which can exceed width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            // Cairo stores each pixel as a native-endian 32-bit word with red in bits 16–23, green
            // in bits 8–15 and blue in bits 0–7.
            const uint32_t word = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const uint8_t* p = image.at(x, y);
            EXPECT_EQ((word >> 16) & 255, p[0]) << x << "," << y;
            EXPECT_EQ((word >> 8) & 255, p[1]);
            EXPECT_EQ(word & 255, p[2]);
        }
    cairo_surface_destroy(surface);
}
INSTANTIATE_TEST_SUITE_P(Shapes, PngWriterTest, ::testing::ValuesIn(shapes), shapeName);

// After pop_back, the buffer has 47 bytes instead of 4 * 4 * 3 = 48, and all three writers must
// refuse it. A one-channel image has the right size but is still refused by the BMP writer.
TEST_F(PngWriterTest, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    GenImage image(4, 4, 3);
    image.pixels.pop_back();
    EXPECT_FALSE(writeBmp(file("i.bmp"), image));
    EXPECT_FALSE(writeTga(file("i.tga"), image));
    EXPECT_FALSE(writePng(file("i.png"), image));
    GenImage grey(4, 4, 1);
    EXPECT_FALSE(writeBmp(file("g.bmp"), grey));
}

}
