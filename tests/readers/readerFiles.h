// Byte-level builders of the files the game reads (models, bitmaps, Targa images, AI paths,
// effects), written independently of the content generator so that the readers are held against
// the file layouts themselves; plus a scratch folder and a recorder of message boxes.
#pragma once

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Appends values low byte first, whatever the host's order, and patches them in place. put16 and
// put32 go through at(), so an offset past the end throws std::out_of_range rather than growing or
// overrunning the buffer.
struct Bytes {
    std::vector<uint8_t> b;
    void u8(uint8_t v) { b.push_back(v); }
    void u16(uint16_t v) { u8(uint8_t(v)); u8(uint8_t(v >> 8)); }
    void u32(uint32_t v) { u16(uint16_t(v)); u16(uint16_t(v >> 16)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
    // Copies the float's bits into an integer and writes them low byte first, so the file holds
    // the host's float representation.
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    // Writes a field of exactly n bytes. Shorter text is padded with zeros and longer text is cut,
    // so text of n bytes or more leaves no terminating zero.
    void text(const std::string& s, size_t n) {
        for (size_t i = 0; i < n; ++i)
            u8(i < s.size() ? uint8_t(s[i]) : 0);
    }
    size_t size() const { return b.size(); }
    void put16(size_t at, uint16_t v) { b.at(at) = uint8_t(v); b.at(at + 1) = uint8_t(v >> 8); }
    void put32(size_t at, uint32_t v) { put16(at, uint16_t(v)); put16(at + 2, uint16_t(v >> 16)); }
};

// ---- MilkShape 3D -----------------------------------------------------------------------------

struct TestTriangle {
    // Written unchecked, so a test may point these past the vertex list.
    uint16_t v[3];
    float s[3], t[3];
    float normal[3];   // the same normal at every corner
};
struct TestGroup {
    // Written as one byte, so -1 becomes 0xFF.
    int8_t material;
    std::vector<uint16_t> triangles;
};
struct TestMaterial {
    float emissive[4];
    std::string texture;
};
struct TestModel {
    // Defaults to 4, one of the two versions the reader accepts.
    int32_t version = 4;
    std::vector<std::array<float, 3>> vertices;
    std::vector<TestTriangle> triangles;
    std::vector<TestGroup> groups;
    std::vector<TestMaterial> materials;
};

// Offsets of a written model's count fields, for tests that damage them.
struct Ms3dLayout {
    // Byte offsets of each 16-bit count field. end is the total size, just past the last material.
    size_t vertexCount, triangleCount, groupCount, materialCount, end;
    size_t firstTriangle;          // its flags; the vertex indices follow
    size_t firstGroupIndices;      // the first group's first triangle index
    size_t firstGroupMaterial;     // the first group's material byte
};

// Writes a 10-byte magic and the 4-byte version, then each block as its count followed by its
// records. A vertex takes 15 bytes: flag, position, bone byte 0xFF and a 1. A triangle takes 70:
// flags, three indices, its normal once per corner, s, t and two bytes. A group takes 36 bytes
// plus 2 per triangle index. A material takes 361. Counts are cast to 16 bits, so more than 65535
// entries would wrap. The layout is copied out only when a pointer is passed.
inline std::vector<uint8_t> ms3dBytes(const TestModel& m, Ms3dLayout* layout = nullptr) {
    Bytes o;
    Ms3dLayout l{};
    o.text("MS3D000000", 10);
    o.i32(m.version);
    // Each offset is taken just before its count is written, so patching there changes exactly
    // that count.
    l.vertexCount = o.size();
    o.u16(uint16_t(m.vertices.size()));
    for (const auto& v : m.vertices) {
        o.u8(0);
        o.f32(v[0]);
        o.f32(v[1]);
        o.f32(v[2]);
        o.u8(0xFF);
        o.u8(1);
    }
    l.triangleCount = o.size();
    o.u16(uint16_t(m.triangles.size()));
    l.firstTriangle = o.size();
    for (const TestTriangle& t : m.triangles) {
        o.u16(0);
        for (uint16_t v : t.v)
            o.u16(v);
        for (int c = 0; c < 3; ++c)
            for (float n : t.normal)
                o.f32(n);
        for (float s : t.s)
            o.f32(s);
        for (float tc : t.t)
            o.f32(tc);
        o.u8(1);
        o.u8(0);
    }
    l.groupCount = o.size();
    o.u16(uint16_t(m.groups.size()));
    for (size_t g = 0; g < m.groups.size(); ++g) {
        o.u8(0);
        o.text("group" + std::to_string(g), 32);
        o.u16(uint16_t(m.groups[g].triangles.size()));
        // Only the first group's offsets are recorded; with no groups both stay 0 from l{}.
        if (g == 0)
            l.firstGroupIndices = o.size();
        for (uint16_t t : m.groups[g].triangles)
            o.u16(t);
        if (g == 0)
            l.firstGroupMaterial = o.size();
        o.u8(uint8_t(m.groups[g].material));
    }
    l.materialCount = o.size();
    o.u16(uint16_t(m.materials.size()));
    for (const TestMaterial& mat : m.materials) {
        o.text("material", 32);
        for (int colour = 0; colour < 3; ++colour)
            for (int k = 0; k < 4; ++k)
                o.f32(0.5f);
        for (float e : mat.emissive)
            o.f32(e);
        o.f32(10.0f);   // shininess
        o.f32(1.0f);    // transparency
        o.u8(0);
        o.text(mat.texture, 128);
        // The second 128-byte name is always written empty.
        o.text("", 128);
    }
    l.end = o.size();
    if (layout)
        *layout = l;
    return o.b;
}

// Four vertices, two triangles, a textured group and a bare one, two materials.
inline TestModel smallModel() {
    TestModel m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 3}};
    m.triangles = {{{0, 1, 2}, {0, 1, 1}, {0, 0, 0.25f}, {0, 0, 1}}, {{0, 2, 3}, {0.5f, 0.5f, 1}, {1, 1, 0}, {1, 0, 0}}};
    // Group 0 uses material 1 and triangle 1. Group 1 has no material (-1) and triangles 0 and 1,
    // so triangle 1 appears in both groups.
    m.groups = {{1, {1}}, {-1, {0, 1}}};
    m.materials = {{{0, 0, 0, 1}, "base/textures/a.bmp"}, {{1, 0.5f, 0, 1}, "base/textures/b.tga"}};
    return m;
}

// ---- Windows bitmaps ----------------------------------------------------------------------------

struct Rgb {
    uint8_t r, g, b;
    // Equality is used to look a pixel's colour up in the palette.
    bool operator==(const Rgb&) const = default;
};

enum class BmpHeader { Core, Info };

// Encodes `picture` (rows bottom-up, width * height) as a bitmap.
// bits 1/4/8: palette of `palette`; 16: 5-5-5 or, with `bitFields`, 5-6-5; 24; 32: X-8-8-8 or,
// with `bitFields`, masks for 8-8-8 at other places.
struct BmpLayout {
    int width, height;
    int bits;
    BmpHeader header = BmpHeader::Info;
    bool topDown = false;
    bool fileHeader = true;
    bool bitFields = false;
};

// Rows are padded to whole 32-bit words: stride = (width × bits + 31) / 32 × 4, so 5 pixels at 8
// bits take 8 bytes and 3 at 24 bits take 12. The pixel offset adds the optional 14-byte file
// header, the 12- or 40-byte header, 12 bytes of masks and the palette. Palette entries take 3
// bytes after the short header and 4 after the long one.
inline std::vector<uint8_t> bmpBytes(const BmpLayout& layout, const std::vector<Rgb>& picture, const std::vector<Rgb>& palette) {
    Bytes o;
    const size_t headerSize = layout.header == BmpHeader::Core ? 12 : 40;
    const size_t paletteBytes = layout.bits <= 8 ? palette.size() * (layout.header == BmpHeader::Core ? 3 : 4) : 0;
    const size_t maskBytes = layout.bitFields ? 12 : 0;
    const size_t stride = (size_t(layout.width) * layout.bits + 31) / 32 * 4;
    const size_t offset = (layout.fileHeader ? 14 : 0) + headerSize + maskBytes + paletteBytes;
    if (layout.fileHeader) {
        o.u8('B');
        o.u8('M');
        o.u32(uint32_t(offset + stride * layout.height));
        o.u32(0);
        o.u32(uint32_t(offset));
    }
    o.u32(uint32_t(headerSize));
    // The short header holds 16-bit width and height and no compression field. The long one writes
    // a negative height for top-down rows, compression 3 when masks follow and 0 otherwise, the
    // image size, a fixed 2835 in both resolution fields and the palette length.
    if (layout.header == BmpHeader::Core) {
        o.u16(uint16_t(layout.width));
        o.u16(uint16_t(layout.height));
        o.u16(1);
        o.u16(uint16_t(layout.bits));
    } else {
        o.i32(layout.width);
        o.i32(layout.topDown ? -layout.height : layout.height);
        o.u16(1);
        o.u16(uint16_t(layout.bits));
        o.u32(layout.bitFields ? 3 : 0);
        o.u32(uint32_t(stride * layout.height));
        o.u32(2835);
        o.u32(2835);
        o.u32(layout.bits <= 8 ? uint32_t(palette.size()) : 0);
        o.u32(0);
    }
    uint32_t masks[3] = {0, 0, 0};
    // The masks are written little-endian. The 32-bit masks 0xFF00, 0xFF0000 and 0xFF000000
    // therefore select bytes 1, 2 and 3 of each pixel, the layout the 32-bit case writes below.
    if (layout.bitFields) {
        if (layout.bits == 16)
            masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
        else
            masks[0] = 0x0000FF00, masks[1] = 0x00FF0000, masks[2] = 0xFF000000;
        for (uint32_t m : masks)
            o.u32(m);
    }
    // Entries are stored blue, green, red, with a fourth zero byte only after the long header.
    if (layout.bits <= 8)
        for (const Rgb& c : palette) {
            o.u8(c.b);
            o.u8(c.g);
            o.u8(c.r);
            if (layout.header == BmpHeader::Info)
                o.u8(0);
        }
    // A colour missing from the palette fails the test and is written as index 0.
    auto paletteIndex = [&](const Rgb& c) {
        for (size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == c)
                return unsigned(i);
        ADD_FAILURE() << "colour not in the palette";
        return 0u;
    };
    // Maps 0..255 onto 0..2^bits - 1, truncating: for 5 bits, 255 gives 31 and 128 gives 15.
    auto scale = [](uint8_t v, int bits) { return uint32_t(v) * ((1u << bits) - 1) / 255; };
    for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
        // picture holds rows bottom-up, so a bottom-up file writes picture row 0 first and a
        // top-down one starts from row height - 1.
        const int row = layout.topDown ? layout.height - 1 - fileRow : fileRow;
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < layout.width; ++x) {
            const Rgb c = picture[size_t(row) * layout.width + x];
            switch (layout.bits) {
            case 1:
            case 4:
            case 8: {
                const size_t bit = size_t(x) * layout.bits;
                // Packs pixels high bits first. At 4 bits, pixel 0 shifts by 4 into the high
                // nibble and pixel 1 by 0 into the low one; at 1 bit, pixel 0 lands in bit 7.
                line[bit / 8] |= uint8_t(paletteIndex(c) << (8 - layout.bits - bit % 8));
                break;
            }
            case 16: {
                // With masks the 16-bit layout is 5-6-5; without them it is 5-5-5 with the top bit
                // left zero.
                const uint32_t p = layout.bitFields ? scale(c.r, 5) << 11 | scale(c.g, 6) << 5 | scale(c.b, 5)
                                                  : scale(c.r, 5) << 10 | scale(c.g, 5) << 5 | scale(c.b, 5);
                line[x * 2] = uint8_t(p);
                line[x * 2 + 1] = uint8_t(p >> 8);
                break;
            }
            case 24:
                line[x * 3] = c.b;
                line[x * 3 + 1] = c.g;
                line[x * 3 + 2] = c.r;
                break;
            case 32:
                if (layout.bitFields) {   // bytes: unused, red, green, blue
                    line[x * 4 + 1] = c.r;
                    line[x * 4 + 2] = c.g;
                    line[x * 4 + 3] = c.b;
                } else {
                    line[x * 4] = c.b;
                    line[x * 4 + 1] = c.g;
                    line[x * 4 + 2] = c.r;
                    line[x * 4 + 3] = 0x5A;   // ignored
                }
                break;
            }
        }
        o.b.insert(o.b.end(), line.begin(), line.end());
    }
    return o.b;
}

// ---- Targa --------------------------------------------------------------------------------------

// Uncompressed true colour with the fixed header; `pixels` are in file order, B-G-R(-A).
inline std::vector<uint8_t> tgaBytes(int width, int height, int bits, const std::vector<uint8_t>& pixels,
                                     uint8_t descriptor = 0) {
    // Writes the 12-byte fixed start, with image type 2 at byte 2 and no image ID or colour map.
    // Then come the width at 12, height at 14, bits at 16 and descriptor at 17. Pixels are
    // appended as given, whatever their length.
    Bytes o;
    for (uint8_t v : {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        o.u8(v);
    o.u16(uint16_t(width));
    o.u16(uint16_t(height));
    o.u8(uint8_t(bits));
    o.u8(descriptor);
    o.b.insert(o.b.end(), pixels.begin(), pixels.end());
    return o.b;
}

// ---- AI paths and effects -----------------------------------------------------------------------

inline std::vector<uint8_t> aiPathBytes(int32_t count, int points) {
    // The count is written as given, independent of the points that follow, so a file can claim
    // more or fewer points than it holds. Point i holds i × 10 - 2 through i × 10 + 2, so no two
    // coordinates are equal.
    Bytes o;
    o.i32(count);
    for (int i = 0; i < points; ++i)
        for (int k = 0; k < 5; ++k)
            o.i32(i * 10 + k - 2);
    return o.b;
}

// 24 fields: a pool of 40 with every value distinct.
inline std::vector<uint8_t> effectBytes() {
    Bytes o;
    o.i32(40);
    o.i32(1);                                   // older blend mode, replaced by the last field
    o.f32(2.5f);                                // maxSize
    for (float v : {0.0f, 0.01f, -0.02f})       // acceleration
        o.f32(v);
    for (float v : {0.1f, 0.2f, 0.3f})          // velocityScale
        o.f32(v);
    o.f32(1.5f);                                // lifeScale
    for (int32_t v : {7, 9, 11})                // spreadRange
        o.i32(v);
    for (float v : {3.5f, 4.5f, 5.5f})          // spreadOffset
        o.f32(v);
    o.i32(13);                                  // decayRange
    o.f32(1000.0f);                             // decayDivisor
    o.f32(0.004f);                              // decayBase
    o.f32(0.05f);                               // sizeGrowth
    o.f32(0.25f);                               // startSize
    o.f32(0.015f);                              // speedDecay
    o.f32(0.9f);                                // startLife
    o.i32(0);                                   // blendMode
    return o.b;
}

// ---- Test helpers -------------------------------------------------------------------------------

// Gives each test an empty folder of its own, removed afterwards.
class ReaderFolder : public ::testing::Test {
protected:
    std::filesystem::path folder;

    // Parameterised test names contain '/', which would act as a path separator, so it is
    // replaced. The process id keeps concurrent runs of the test binary apart, and a folder left
    // by an earlier run is removed before use. The message list is emptied and recordMessage
    // installed, so each test records only its own message boxes.
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder = std::filesystem::temp_directory_path() / ("reader_tests_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        messages().clear();
        setMessageBoxHandler(recordMessage);
    }
    void TearDown() override {
        // Undoes both steps of SetUp: the handler is reset to null, then the folder is removed
        // with every file written into it.
        setMessageBoxHandler(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Parent folders are created, so a name may include subfolders, and an existing file of the
    // same name is replaced. The stream is a temporary, flushed and closed at the end of its
    // statement, so the whole file is written before the path is returned.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    // One list is shared by every test through a function-local static. SetUp clears it, so its
    // entries belong to the running test.
    static std::vector<std::string>& messages() {
        static std::vector<std::string> texts;
        return texts;
    }
    // Records each box as title|text and answers IDOK as if it had been confirmed.
    static int recordMessage(const char* text, const char* title, unsigned) {
        messages().push_back(std::string(title) + "|" + text);
        return IDOK;
    }
};

// The real files of other programs, beside the repository.
#ifndef QUELVANE_CORPUS_DIR
#define QUELVANE_CORPUS_DIR "../shared/corpus"
#endif
// The default path is relative, so it resolves against the working directory unless the build
// defines QUELVANE_CORPUS_DIR.
inline std::filesystem::path corpusFolder() {
    return std::filesystem::path(QUELVANE_CORPUS_DIR);
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector.
inline std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
