// Damaged files of every kind the game reads: cut at each block, with counts the file cannot hold
// and with indices beyond their arrays. Each must be refused, leave nothing half-read behind and,
// under the address and undefined-behaviour sanitizers, never touch a byte it does not have.
#include "assets/assets.h"
#include "race/aiPath.h"
#include "render/effectFile.h"
#include "../readerFiles.h"

#include <climits>

namespace {

// Each kind has its own reader in readerAccepts, its own valid file in validFile and its own
// suffix in extension, so a new kind needs all three switches extended.
enum class Kind { Model, Bitmap, Targa, AiPath, Effect };

// The suffix ends the written file's name. EveryCut's test names drop its first character, so each
// suffix must begin with the dot.
const char* extension(Kind kind) {
    switch (kind) {
    case Kind::Model: return ".ms3d";
    case Kind::Bitmap: return ".bmp";
    case Kind::Targa: return ".tga";
    case Kind::AiPath: return ".ai";
    case Kind::Effect: return ".eff";
    }
    return "";
}

// Reads the file with the game's reader of its kind; true when the reader accepts it.
bool readerAccepts(Kind kind, const std::string& path) {
    // Besides the accept-or-refuse answer, the refused cases check that nothing half-read is left.
    // The model's four counts must add up to zero and its groups must be null. A Targa image must
    // hold pixels exactly when accepted. An AI path count must be zero. Bitmaps and effects are
    // judged by the answer alone.
    switch (kind) {
    case Kind::Model: {
        Ms3dModel model;
        const bool ok = model.load(path.c_str());
        if (!ok) {
            EXPECT_EQ(model.vertexCount + model.triangleCount + model.groupCount + model.materialCount, 0);
            EXPECT_EQ(model.groups, nullptr);
        }
        return ok;
    }
    case Kind::Bitmap:
        return readBmpImage(path.c_str()).has_value();
    case Kind::Targa: {
        TgaImage image;
        const bool ok = readTgaImage(path.c_str(), image);
        EXPECT_EQ(ok, !image.pixels.empty());
        return ok;
    }
    case Kind::AiPath: {
        AiPathPoint points[maxAiPathPoints];
        // Starting at -1 rather than 0 means a reader that does not reset the count on failure is
        // caught by the check below.
        int count = -1;
        const bool ok = readAiPathFile(path, points, count);
        if (!ok) {
            EXPECT_EQ(count, 0);
        }
        return ok;
    }
    case Kind::Effect: {
        EffectSettings settings;
        return readEffectFile(path.c_str(), settings);
    }
    }
    return false;
}

// Builds the small model's bytes only for the offsets ms3dBytes records, and drops the bytes. The
// damaged model cases use these offsets instead of fixed numbers.
Ms3dLayout modelLayout() {
    Ms3dLayout l;
    ms3dBytes(smallModel(), &l);
    return l;
}

// One valid file per kind, the start of every damaged case. The bitmap is 5 by 3 at 8 bits with a
// three-colour palette, and its rows of 5 bytes are padded to 8, so it takes 14 + 40 + 12 + 3 × 8
// = 90 bytes. The Targa is 3 by 3 at 32 bits, 18 + 36 = 54 bytes. The AI path holds 3 points of 5
// ints, 4 + 60 = 64 bytes. The effect holds 24 four-byte fields, 96 bytes.
std::vector<uint8_t> validFile(Kind kind) {
    switch (kind) {
    case Kind::Model: return ms3dBytes(smallModel());
    case Kind::Bitmap: {
        std::vector<Rgb> palette = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}};
        std::vector<Rgb> picture;
        for (int i = 0; i < 5 * 3; ++i)
            picture.push_back(palette[size_t(i) % 3]);
        return bmpBytes({5, 3, 8}, picture, palette);
    }
    case Kind::Targa: return tgaBytes(3, 3, 32, std::vector<uint8_t>(36, 90));
    case Kind::AiPath: return aiPathBytes(3, 3);
    case Kind::Effect: return effectBytes();
    }
    return {};
}

struct Damage {
    std::string name;
    Kind kind;
    std::vector<uint8_t> bytes;
};

// The size must not exceed the valid file, or resize pads with zeros instead of cutting.
std::vector<uint8_t> cut(Kind kind, size_t size) {
    std::vector<uint8_t> b = validFile(kind);
    b.resize(size);
    return b;
}

// Overwrites one little-endian field in a copy of the valid file. put16 and put32 go through at(),
// so an offset past the end throws instead of writing out of bounds.
std::vector<uint8_t> patched16(Kind kind, size_t at, uint16_t value) {
    Bytes b;
    b.b = validFile(kind);
    b.put16(at, value);
    return b.b;
}

std::vector<uint8_t> patched32(Kind kind, size_t at, uint32_t value) {
    Bytes b;
    b.b = validFile(kind);
    b.put32(at, value);
    return b.b;
}

// A single byte is patched the same way, and at() likewise throws for an offset past the end.
std::vector<uint8_t> patched8(Kind kind, size_t at, uint8_t value) {
    std::vector<uint8_t> b = validFile(kind);
    b.at(at) = value;
    return b;
}

std::vector<Damage> damagedFiles() {
    // The model offsets come from smallModel's bytes. The vertex count sits at 14, after the
    // 10-byte magic and the 4-byte version, and vertices take 15 bytes each. The triangle count
    // sits at 76, and 70-byte triangles start at 78. So m.vertexCount + 2 + 15 + 7 stops 7 bytes
    // into the second vertex, and firstTriangle + 70 + 33 stops 33 bytes into the second triangle.
    // Materials take 361 bytes, so m.end - 200 falls 56 bytes into the last material's 128-byte
    // texture name.
    const Ms3dLayout m = modelLayout();
    const Kind M = Kind::Model, B = Kind::Bitmap, T = Kind::Targa, A = Kind::AiPath, E = Kind::Effect;
    // Pixels of the valid bitmap start at 66: 14 bytes of file header, 40 of info header and three
    // 4-byte palette entries. Cutting at bmpSize - 8 + 4 = 86 keeps 4 of the last row's 5 pixels.
    // The patched offsets 10, 14, 18, 22, 28 and 30 are the pixel offset, header size, width,
    // height, bit count and compression, where compression 1 is run-length and 3 is bit fields.
    const size_t bmpSize = validFile(B).size(), bmpPixels = 14 + 40 + 3 * 4;
    // Index cases use the first value out of range: vertex index 4 with four vertices, triangle
    // index 2 with two triangles, material index 2 with two materials, and 127 as the largest
    // signed byte. A path count of 2 with three points present must also be refused.
    // pathCoordinateFar patches the third value of the second point (4 + 20 + 8), and the effect
    // offset 16 * 4 = 64 is decayRange, the 17th field.
    return {
        // A model cut in each of its blocks.
        {"modelEmpty", M, cut(M, 0)},
        {"modelInMagic", M, cut(M, 6)},
        {"modelBeforeVersion", M, cut(M, 10)},
        {"modelInVersion", M, cut(M, 12)},
        {"modelBeforeVertexCount", M, cut(M, m.vertexCount)},
        {"modelInVertexCount", M, cut(M, m.vertexCount + 1)},
        {"modelInVertices", M, cut(M, m.vertexCount + 2 + 15 + 7)},
        {"modelBeforeTriangleCount", M, cut(M, m.triangleCount)},
        {"modelInTriangles", M, cut(M, m.firstTriangle + 70 + 33)},
        {"modelBeforeGroupCount", M, cut(M, m.groupCount)},
        {"modelInGroupName", M, cut(M, m.groupCount + 2 + 10)},
        {"modelInGroupIndices", M, cut(M, m.firstGroupIndices + 1)},
        {"modelBeforeGroupMaterial", M, cut(M, m.firstGroupMaterial)},
        {"modelBeforeMaterialCount", M, cut(M, m.materialCount)},
        {"modelInMaterial", M, cut(M, m.materialCount + 2 + 100)},
        {"modelInSecondTextureName", M, cut(M, m.end - 200)},
        {"modelLastByteMissing", M, cut(M, m.end - 1)},
        // Counts the file cannot hold.
        {"modelVertexCountTooLarge", M, patched16(M, m.vertexCount, 65535)},
        {"modelTriangleCountTooLarge", M, patched16(M, m.triangleCount, 65535)},
        {"modelGroupCountTooLarge", M, patched16(M, m.groupCount, 65535)},
        {"modelGroupTrianglesTooMany", M, patched16(M, m.firstGroupIndices - 2, 65535)},
        {"modelMaterialCountTooLarge", M, patched16(M, m.materialCount, 3)},
        // Indices beyond their arrays.
        {"modelVertexIndexBeyond", M, patched16(M, m.firstTriangle + 2 + 4, 4)},
        {"modelVertexIndexFar", M, patched16(M, m.firstTriangle + 2, 65535)},
        {"modelTriangleIndexBeyond", M, patched16(M, m.firstGroupIndices, 2)},
        {"modelMaterialIndexBeyond", M, patched8(M, m.firstGroupMaterial, 2)},
        {"modelMaterialIndexLargest", M, patched8(M, m.firstGroupMaterial, 127)},
        // Bitmaps.
        {"bitmapEmpty", B, cut(B, 0)},
        {"bitmapOnlyTheMagic", B, cut(B, 2)},
        {"bitmapInFileHeader", B, cut(B, 9)},
        {"bitmapBeforeInfoHeader", B, cut(B, 14)},
        {"bitmapInInfoHeader", B, cut(B, 14 + 22)},
        {"bitmapInColourTable", B, cut(B, 14 + 40 + 5)},
        {"bitmapBeforePixels", B, cut(B, bmpPixels)},
        {"bitmapInFirstRow", B, cut(B, bmpPixels + 3)},
        {"bitmapInLastRow", B, cut(B, bmpSize - 8 + 4)},
        {"bitmapWidthNegative", B, patched32(B, 18, uint32_t(-5))},
        {"bitmapWidthHuge", B, patched32(B, 18, 0x7FFFFFFF)},
        {"bitmapHeightMostNegative", B, patched32(B, 22, uint32_t(INT_MIN))},
        {"bitmapHeightTooLarge", B, patched32(B, 22, 70000)},
        {"bitmapPixelOffsetBeyond", B, patched32(B, 10, 0xFFFFFFF0)},
        {"bitmapHeaderSizeHuge", B, patched32(B, 14, 0xFFFFFFFF)},
        {"bitmapBitsZero", B, patched16(B, 28, 0)},
        {"bitmapRunLength", B, patched32(B, 30, 1)},
        {"bitmapMasksWithEightBits", B, patched32(B, 30, 3)},
        // Targa.
        {"targaEmpty", T, cut(T, 0)},
        {"targaInFixedHeader", T, cut(T, 7)},
        {"targaBeforeSize", T, cut(T, 12)},
        {"targaInSize", T, cut(T, 15)},
        {"targaBeforePixels", T, cut(T, 18)},
        {"targaInPixels", T, cut(T, 18 + 17)},
        {"targaLastByteMissing", T, cut(T, 18 + 35)},
        {"targaWidthTooLarge", T, patched16(T, 12, 65535)},
        {"targaHeightZero", T, patched16(T, 14, 0)},
        {"targaBitsOdd", T, patched8(T, 16, 33)},
        // AI paths.
        {"pathEmpty", A, cut(A, 0)},
        {"pathInCount", A, cut(A, 2)},
        {"pathInFirstPoint", A, cut(A, 4 + 7)},
        {"pathLastByteMissing", A, cut(A, 4 + 60 - 1)},
        {"pathCountLargest", A, patched32(A, 0, 0x7FFFFFFF)},
        {"pathCountMostNegative", A, patched32(A, 0, 0x80000000)},
        {"pathCountOneLess", A, patched32(A, 0, 2)},
        {"pathCoordinateFar", A, patched32(A, 4 + 20 + 8, 0x80000000)},
        // Effects.
        {"effectEmpty", E, cut(E, 0)},
        {"effectHalfTheFields", E, cut(E, 48)},
        {"effectLastFieldMissing", E, cut(E, 92)},
        {"effectLastByteMissing", E, cut(E, 95)},
        {"effectCountLargest", E, patched32(E, 0, 0x7FFFFFFF)},
        {"effectDecayRangeMostNegative", E, patched32(E, 16 * 4, 0x80000000)},
    };
}

// Lets gtest print a failing case by its name rather than as the raw bytes of the Damage.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedFile : public ReaderFolder, public ::testing::WithParamInterface<Damage> {};

// The suffix names the file as its kind. readerAccepts picks the reader by kind and adds its
// leftover checks on refusal.
TEST_P(DamagedFile, IsRefused) {
    const std::string path = write("damaged" + std::string(extension(GetParam().kind)), GetParam().bytes);
    EXPECT_FALSE(readerAccepts(GetParam().kind, path));
}

// Each case is named after Damage::name, so names must stay unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(damagedFiles()),
                         [](const auto& testCase) { return testCase.param.name; });

// The same files cut at every length: nothing but the whole file is read. A bitmap may lose the
// padding after its last row's pixels, which nothing reads.
class EveryCut : public ReaderFolder, public ::testing::WithParamInterface<Kind> {};

// The whole file is asserted first, so every failure in the loop comes from a cut. The bitmap's
// last row has 5 pixel bytes and 3 of padding, so only cuts below 90 - 3 = 87 must be refused.
// Each shorter prefix overwrites the same file, and the first accepted cut ends the test and
// reports its size.
TEST_P(EveryCut, OnlyTheWholeFileIsAccepted) {
    const std::vector<uint8_t> whole = validFile(GetParam());
    const std::string name = std::string("whole") + extension(GetParam());
    ASSERT_TRUE(readerAccepts(GetParam(), write(name, whole)));
    const size_t needed = GetParam() == Kind::Bitmap ? whole.size() - 3 : whole.size();
    for (size_t size = 0; size < needed; ++size) {
        const std::string path = write(name, std::vector<uint8_t>(whole.begin(), whole.begin() + long(size)));
        ASSERT_FALSE(readerAccepts(GetParam(), path)) << "cut to " << size << " of " << whole.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryCut, ::testing::Values(Kind::Model, Kind::Bitmap, Kind::Targa, Kind::AiPath, Kind::Effect),
                         [](const auto& testCase) { return std::string(extension(testCase.param) + 1); });

}
