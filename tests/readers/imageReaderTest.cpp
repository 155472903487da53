// The BMP and Targa readers: every bitmap depth and header decoding to the same RGB picture,
// odd widths, top-down rows, refusals with the player's messages handed to the caller, and real
// files of other programs.
#include "assets/assets.h"
#include "readerFiles.h"

namespace {

// testPicture takes the first two or all eight of these, and bitmap palettes are built from the
// same entries, so each palette index maps to a known colour.
const std::vector<Rgb> eightColours = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                       {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};

// A picture whose colour depends on both x and y, so swapped rows, columns or channels show.
std::vector<Rgb> testPicture(int width, int height, size_t colours) {
    // Pixels are stored row by row with y = 0 first. The index x + 3y makes neighbouring rows
    // differ: with eight colours pixel (1, 2) is entry 7, white; with two colours each odd row is
    // the even row's pattern inverted.
    std::vector<Rgb> picture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.push_back(eightColours[size_t(x + 3 * y) % colours]);
    return picture;
}

// A test name and the layout bmpBytes writes: width, height and bit depth first, then header kind
// and further choices in some cases.
struct BmpCase {
    const char* name;
    BmpLayout layout;
};

class BmpDecoding : public ReaderFolder, public ::testing::WithParamInterface<BmpCase> {};

TEST_P(BmpDecoding, GivesPackedRgbRowsBottomFirst) {
    const BmpLayout& layout = GetParam().layout;
    // One-bit pixels can index only two colours, so the picture is limited to two.
    const size_t colours = layout.bits == 1 ? 2 : 8;
    const std::vector<Rgb> palette(eightColours.begin(), eightColours.begin() + long(colours));
    const std::vector<Rgb> picture = testPicture(layout.width, layout.height, colours);
    const std::string path = write("p.bmp", bmpBytes(layout, picture, palette));

    // error starts non-empty, so the check below proves a successful read clears it.
    std::string error = "left over";
    const std::optional<BmpImage> image = readBmpImage(path.c_str(), &error);
    ASSERT_TRUE(image);
    EXPECT_EQ(error, "");
    // messages() holds any message box raised; decoding must raise none.
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(image->width, layout.width);
    ASSERT_EQ(image->height, layout.height);
    // The output is packed, three bytes a pixel with no row padding: a 5-pixel 24-bit row takes 16
    // bytes in the file, padded to a multiple of four, but 15 in pixels.
    ASSERT_EQ(image->pixels.size(), size_t(layout.width) * layout.height * 3);
    for (size_t i = 0; i < picture.size(); ++i) {
        const Rgb got{image->pixels[i * 3], image->pixels[i * 3 + 1], image->pixels[i * 3 + 2]};
        // The first wrong pixel stops the test and reports its column and row, so one row-order
        // mistake does not flood the output.
        ASSERT_EQ(got, picture[i]) << "pixel " << i % size_t(layout.width) << ", row " << i / size_t(layout.width);
    }
}

// Widths force row padding: 13 one-bit pixels fill 2 bytes padded to 4, 5 four-bit pixels 3 bytes
// padded to 4, while 4 pixels at 24 bits are exactly 12. 8192 is the largest side the reader
// accepts, so the widest and tallest cases sit on the limit.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpDecoding,
    ::testing::Values(BmpCase{"bits1", {13, 3, 1}}, BmpCase{"bits4", {5, 4, 4}}, BmpCase{"bits8", {7, 5, 8}},
                      BmpCase{"bits8_width1", {1, 3, 8}}, BmpCase{"bits16", {3, 2, 16}},
                      BmpCase{"bits16_565", {5, 3, 16, BmpHeader::Info, false, true, true}},
                      BmpCase{"bits24_width5", {5, 3, 24}}, BmpCase{"bits24_width4", {4, 2, 24}},
                      BmpCase{"bits24_widest", {8192, 1, 24}}, BmpCase{"bits1_tallest", {1, 8192, 1}},
                      BmpCase{"bits32", {3, 3, 32}}, BmpCase{"bits32_masks", {3, 2, 32, BmpHeader::Info, false, true, true}},
                      BmpCase{"bits24_topDown", {5, 4, 24, BmpHeader::Info, true}},
                      BmpCase{"bits8_topDown", {6, 3, 8, BmpHeader::Info, true}},
                      BmpCase{"core_bits24", {3, 3, 24, BmpHeader::Core}}, BmpCase{"core_bits8", {9, 2, 8, BmpHeader::Core}},
                      BmpCase{"no_file_header", {5, 2, 24, BmpHeader::Info, false, false}},
                      BmpCase{"no_file_header_bits4", {5, 2, 4, BmpHeader::Info, false, false}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReaderFolder, PaletteIndexBeyondAShortColourTableIsBlackNotARead) {
    // Two colours listed, pixels pointing at entry 5.
    const BmpLayout layout{4, 1, 8};
    std::vector<uint8_t> bytes = bmpBytes(layout, testPicture(4, 1, 2), {eightColours[0], eightColours[1]});
    // One row of four 8-bit pixels is exactly 4 bytes with no padding and ends the file, so the
    // fourth byte from the end is the first pixel.
    bytes[bytes.size() - 4] = 5;   // first pixel of the only row
    const std::optional<BmpImage> image = readBmpImage(write("p.bmp", bytes).c_str());
    ASSERT_TRUE(image);
    // The three channels ORed together are 0 only when the pixel is black.
    EXPECT_EQ(image->pixels[0] | image->pixels[1] | image->pixels[2], 0);
}

// A file that is not there is refused silently: no message for the caller and no box, unlike the
// damaged files below.
TEST_F(ReaderFolder, MissingBitmapGivesNothingAndNoMessage) {
    std::string error = "left over";
    EXPECT_FALSE(readBmpImage((folder / "absent.bmp").string().c_str(), &error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(messages().empty());
}

// One or two 32-bit overwrites of a valid 4 x 4 24-bit bitmap, and the exact message the caller
// must receive.
struct BmpRefusal {
    const char* name;
    size_t at;            // byte to change (after the 14-byte file header: 14 + field offset)
    uint32_t value;       // 32-bit value written there
    const char* message;  // the player's message; "@" stands for the file's path
    size_t at2 = 0;       // a second change, when not 0
    uint32_t value2 = 0;
};

class BmpRefused : public ReaderFolder, public ::testing::WithParamInterface<BmpRefusal> {};

// The reader hands the player's message to its caller and shows no box itself.
TEST_P(BmpRefused, GivesNothingAndTheMessageWithoutABox) {
    Bytes bytes;
    // 4 x 4 at 24 bits gives 12-byte rows with no padding, 48 pixel bytes after the headers.
    bytes.b = bmpBytes({4, 4, 24}, testPicture(4, 4, 8), {});
    bytes.put32(GetParam().at, GetParam().value);
    if (GetParam().at2)
        bytes.put32(GetParam().at2, GetParam().value2);
    const std::string path = write("p.bmp", bytes.b);
    std::string error;
    EXPECT_FALSE(readBmpImage(path.c_str(), &error));
    std::string message = GetParam().message;
    // The one "@" in an expected message is swapped for the real path, so expectations can name
    // the file.
    if (const size_t at = message.find('@'); at != std::string::npos)
        message.replace(at, 1, path);
    EXPECT_EQ(error, message);
    EXPECT_TRUE(messages().empty());
    // Without room for the message the refusal is the same.
    EXPECT_FALSE(readBmpImage(path.c_str()));
    EXPECT_TRUE(messages().empty());
}

// Offsets follow the BMP layout: byte 10 holds the pixel data offset; the info header starts at 14
// with its size, then width at 18, height at 22, bit count at 28 and compression at 30. bits7
// writes 7 into the 16-bit bit count and 0 into the next two bytes. tallerThanTheFile claims 4 x
// 400 pixels, 4800 bytes, against 48 present; 0x40000000 is 1073741824.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRefused,
    ::testing::Values(BmpRefusal{"header108", 14, 108, "Unknown DIB file format."},
                      BmpRefusal{"header64", 14, 64, "Unknown DIB file format."},
                      BmpRefusal{"rle8", 14 + 16, 1, "Image file conversion error."},
                      BmpRefusal{"bits7", 14 + 14, 7 | (0 << 16), "Image file conversion error."},
                      BmpRefusal{"zeroWidth", 14 + 4, 0, "Image file conversion error."},
                      // A header that claims more than the file holds, or more than any picture
                      // the game could use, is a damaged file: the box names it.
                      BmpRefusal{"tallerThanTheFile", 14 + 8, 400,
                                 "Damaged DIB file @: its header claims 4 x 400 pixels, more than the file holds."},
                      BmpRefusal{"huge", 14 + 4, 0x40000000,
                                 "Damaged DIB file @: its header claims 1073741824 x 4 pixels, more than 8192 x 8192 pixels."},
                      BmpRefusal{"hundredThousandSquare", 14 + 4, 100000,
                                 "Damaged DIB file @: its header claims 100000 x 100000 pixels, more than 8192 x 8192 pixels.",
                                 14 + 8, 100000},
                      BmpRefusal{"oneWiderThanTheLimit", 14 + 4, 8193,
                                 "Damaged DIB file @: its header claims 8193 x 4 pixels, more than 8192 x 8192 pixels."},
                      BmpRefusal{"tallestButTheFileIsShort", 14 + 8, 8192,
                                 "Damaged DIB file @: its header claims 4 x 8192 pixels, more than the file holds."},
                      BmpRefusal{"offsetPastTheEnd", 10, 100000,
                                 "Damaged DIB file @: its pixels would start past the end of the file."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReaderFolder, CutHeaderNamesTheFile) {
    std::vector<uint8_t> bytes = bmpBytes({4, 4, 24}, testPicture(4, 4, 8), {});
    // Thirty bytes keep the 14-byte file header and 16 bytes of the info header, so the read fails
    // inside the header; this message ends with a newline, unlike the damaged-file messages.
    bytes.resize(30);
    const std::string path = write("cut.bmp", bytes);
    std::string error;
    EXPECT_FALSE(readBmpImage(path.c_str(), &error));
    EXPECT_EQ(error, "Failed to open DIB file " + path + ".\n");
    EXPECT_TRUE(messages().empty());
}

// Bitmaps written by other programs.
struct CorpusBmp {
    // A bitmap from the corpus folder, the size it must decode to, and whether it is read or
    // refused as an unknown header.
    const char* file;
    int width, height;
    bool accepted;
};

class CorpusBitmap : public ReaderFolder, public ::testing::WithParamInterface<CorpusBmp> {};

TEST_P(CorpusBitmap, ReadsAsPackedRgbOrRefusesTheHeader) {
    const std::filesystem::path path = corpusFolder() / GetParam().file;
    // The corpus is optional: without the file the case is skipped, not failed.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no corpus at " << path;
    std::string error;
    const std::optional<BmpImage> image = readBmpImage(path.string().c_str(), &error);
    if (!GetParam().accepted) {
        EXPECT_FALSE(image);
        EXPECT_EQ(error, "Unknown DIB file format.");
        EXPECT_TRUE(messages().empty());
        return;
    }
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, GetParam().width);
    EXPECT_EQ(image->height, GetParam().height);
    EXPECT_EQ(image->pixels.size(), size_t(GetParam().width) * GetParam().height * 3);
    // Not one flat colour: the palette and rows were followed.
    size_t differing = 0;
    // Counts pixels after the first whose three bytes differ from the first pixel; over a tenth
    // must differ. For faerie2.bmp, 220 x 193 = 42460 pixels, so more than 4246.
    for (size_t i = 3; i < image->pixels.size(); i += 3)
        differing += std::memcmp(&image->pixels[i], &image->pixels[0], 3) != 0;
    // A one-pixel image cannot differ from itself, so the check is skipped for white.bmp.
    if (GetParam().width * GetParam().height > 1) {
        EXPECT_GT(differing, image->pixels.size() / 3 / 10);
    }
}

// The refused case's width and height are not checked, only its message.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusBitmap,
                         ::testing::Values(CorpusBmp{"faerie2.bmp", 220, 193, true}, CorpusBmp{"sydney.bmp", 308, 193, true},
                                           CorpusBmp{"banner.bmp", 900, 40, true}, CorpusBmp{"n.bmp", 16, 16, true},
                                           CorpusBmp{"white.bmp", 1, 1, true},
                                           CorpusBmp{"assimp_tools_icon.bmp", 0, 0, false}),
                         [](const auto& testCase) {
                             // The test name is the file name cut at its first dot, since gtest
                             // parameter names allow no dots.
                             std::string n = testCase.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(ReaderFolder, OnePixelWhiteBitmapIsWhite) {
    const std::filesystem::path path = corpusFolder() / "white.bmp";
    if (!std::filesystem::exists(path))
        GTEST_SKIP();
    const std::optional<BmpImage> image = readBmpImage(path.string().c_str());
    ASSERT_TRUE(image);
    // The one pixel must come out as three 255s.
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{255, 255, 255}));
}

// Eleven pixels take 11 bytes at 8 bits, padded to 12, and 33 at 24 bits, padded to 36, so the two
// depths skip different padding yet must give identical pixels.
TEST_F(ReaderFolder, EightBitPaletteMatchesTheSamePictureInTwentyFourBits) {
    const std::vector<Rgb> picture = testPicture(11, 7, 8);
    const auto eight = readBmpImage(write("8.bmp", bmpBytes({11, 7, 8}, picture, eightColours)).c_str());
    const auto full = readBmpImage(write("24.bmp", bmpBytes({11, 7, 24}, picture, {})).c_str());
    ASSERT_TRUE(eight && full);
    EXPECT_EQ(eight->pixels, full->pixels);
}

// ---- Targa ----

struct TgaCase {
    // bits is 24 or 32; descriptor is the Targa image descriptor byte, where 0x20 marks a top-left
    // origin and the low four bits give the alpha bits.
    const char* name;
    int bits;
    uint8_t descriptor;
};

class TgaReading : public ReaderFolder, public ::testing::WithParamInterface<TgaCase> {};

TEST_P(TgaReading, SwapsBlueAndRedAndKeepsRowsAndAlpha) {
    // Pixel bytes are i x 11 + 1, at most 23 x 11 + 1 = 254 for 24 bytes, so all differ and any
    // swapped or moved byte shows.
    const int width = 3, height = 2, bytesPerPixel = GetParam().bits / 8;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height * bytesPerPixel; ++i)
        pixels.push_back(uint8_t(i * 11 + 1));
    std::vector<uint8_t> bytes = tgaBytes(width, height, GetParam().bits, pixels, GetParam().descriptor);
    bytes.insert(bytes.end(), 26, 0);   // a version 2 footer: ignored
    TgaImage image;
    ASSERT_TRUE(readTgaImage(write("p.tga", bytes).c_str(), image));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.components, uint32_t(bytesPerPixel));
    ASSERT_EQ(image.pixels.size(), pixels.size());
    // Pixels are compared index by index with the file's, whatever the origin bit, so the reader
    // must keep rows in file order and only swap the first and third byte of each pixel, BGR(A) to
    // RGB(A).
    for (size_t p = 0; p < pixels.size(); p += size_t(bytesPerPixel)) {
        EXPECT_EQ(image.pixels[p], pixels[p + 2]);
        EXPECT_EQ(image.pixels[p + 1], pixels[p + 1]);
        EXPECT_EQ(image.pixels[p + 2], pixels[p]);
        if (bytesPerPixel == 4) {
            EXPECT_EQ(image.pixels[p + 3], pixels[p + 3]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TgaReading,
                         ::testing::Values(TgaCase{"rgb", 24, 0}, TgaCase{"rgba", 32, 8}, TgaCase{"rgbTopLeft", 24, 0x20},
                                           TgaCase{"rgbaTopLeft", 32, 0x28}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// One byte of the 18-byte header of a valid 2 x 2 24-bit file is replaced.
struct TgaRefusal {
    const char* name;
    size_t at;
    uint8_t value;
};

class TgaRefused : public ReaderFolder, public ::testing::WithParamInterface<TgaRefusal> {};

TEST_P(TgaRefused, GivesNoImageAndNoMessageBox) {
    // Four pixels of three bytes, all 200, follow the header.
    std::vector<uint8_t> bytes = tgaBytes(2, 2, 24, std::vector<uint8_t>(12, 200));
    bytes.at(GetParam().at) = GetParam().value;
    TgaImage image;
    EXPECT_FALSE(readTgaImage(write("p.tga", bytes).c_str(), image));
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_TRUE(messages().empty());
}

// Byte 2 is the image type: 2 is uncompressed true colour, while 1, 10 and 3 are colour-mapped,
// run-length and grey. Byte 8 is the x origin, byte 16 the depth, and bytes 12 and 13 the width's
// low and high byte, so a high byte of 1 makes the width 258, needing 258 x 2 x 3 = 1548 bytes
// against 12.
INSTANTIATE_TEST_SUITE_P(Cases, TgaRefused,
                         ::testing::Values(TgaRefusal{"identificationField", 0, 4}, TgaRefusal{"colourMapped", 2, 1},
                                           TgaRefusal{"runLength", 2, 10}, TgaRefusal{"grey", 2, 3},
                                           TgaRefusal{"originSet", 8, 1}, TgaRefusal{"bits16", 16, 16},
                                           TgaRefusal{"bits8", 16, 8}, TgaRefusal{"zeroWidth", 12, 0},
                                           TgaRefusal{"widerThanTheFile", 13, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct CorpusTga {
    const char* file;
    uint32_t width, height, components;
};

// No ReaderFolder here: the corpus files are only read, and no message list is checked.
class CorpusTarga : public ::testing::TestWithParam<CorpusTga> {};

TEST_P(CorpusTarga, ReadsWithItsSizeAndChannels) {
    const std::filesystem::path path = corpusFolder() / GetParam().file;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no corpus at " << path;
    TgaImage image;
    ASSERT_TRUE(readTgaImage(path.string().c_str(), image));
    EXPECT_EQ(image.width, GetParam().width);
    EXPECT_EQ(image.height, GetParam().height);
    EXPECT_EQ(image.components, GetParam().components);
    // The first pixel against the file's bytes behind the 18-byte header.
    const std::vector<uint8_t> raw = fileBytes(path);
    ASSERT_GE(raw.size(), 22u);
    EXPECT_EQ(image.pixels[0], raw[20]);
    EXPECT_EQ(image.pixels[1], raw[19]);
    EXPECT_EQ(image.pixels[2], raw[18]);
    // And a pixel in the middle, with its alpha.
    const size_t n = GetParam().components, middle = (image.pixels.size() / n / 2) * n;
    // The file must reach the end of the pixel data for the raw indexes below to be valid.
    ASSERT_GE(raw.size(), 18 + image.pixels.size());
    EXPECT_EQ(image.pixels[middle], raw[18 + middle + 2]);
    EXPECT_EQ(image.pixels[middle + 2], raw[18 + middle]);
    if (n == 4) {
        // Alpha, the fourth byte, is not swapped.
        EXPECT_EQ(image.pixels[3], raw[21]);
        EXPECT_EQ(image.pixels[middle + 3], raw[18 + middle + 3]);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTarga,
                         ::testing::Values(CorpusTga{"bottom.tga", 256, 256, 3}, CorpusTga{"top.tga", 256, 256, 3},
                                           CorpusTga{"updown.tga", 256, 256, 3}, CorpusTga{"duckCM.tga", 512, 512, 3},
                                           CorpusTga{"Concrete.tga", 256, 512, 4},
                                           CorpusTga{"holygrail.tga", 256, 512, 4}),
                         [](const auto& testCase) {
                             std::string n = testCase.param.file;
                             return n.substr(0, n.find('.'));
                         });

}
