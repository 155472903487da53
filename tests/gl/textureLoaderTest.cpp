// The texture loaders under Mesa: what reaches GL (pixels, channels, rows), the filters and wrap
// modes of each loader and table, full mipmap chains, and the model's material textures.
#include "assets/assets.h"
#include "platform/platform.h"
#include "../readers/readerFiles.h"
#include "glTestSupport.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Each test gets a GL context made once for the suite, and runs with the working directory moved
// into the test's folder, so the loaders' relative "base/..." paths reach the files the test just
// wrote. The previous directory is kept in before and put back in TearDown.
class TextureLoaders : public ReaderFolder {
protected:
    std::filesystem::path before;

    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        // The window's size does not matter here: every check reads textures back with
        // glGetTexImage or glGetTexParameteriv, never the frame buffer.
        ASSERT_TRUE(createWindow("textures", 64, 64, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
    }
    static void TearDownTestSuite() {
        destroyGLContext();
        destroyWindow();
    }
    void SetUp() override {
        // The base set-up runs before folder is used; TearDown goes the other way round, restoring
        // the directory before the base tear-down.
        ReaderFolder::SetUp();
        before = std::filesystem::current_path();
        std::filesystem::current_path(folder);   // the loaders open "base/..." from here
    }
    void TearDown() override {
        std::filesystem::current_path(before);
        ReaderFolder::TearDown();
    }

    // Binds the texture to GL_TEXTURE_2D as a side effect, and leaves it bound after returning.
    static GLint parameter(GLuint texture, GLenum name) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
    static GLint levelParameter(GLuint texture, GLint level, GLenum name) {
        GLint value = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }
    // Level 0 as RGBA bytes, rows as uploaded.
    static std::vector<uint8_t> levelZero(GLuint texture) {
        // Width and height come from levelParameter, which leaves this texture bound for the
        // glGetTexImage call below.
        const GLint w = levelParameter(texture, 0, GL_TEXTURE_WIDTH), h = levelParameter(texture, 0, GL_TEXTURE_HEIGHT);
        // Four bytes per texel whatever the internal format, because the read asks for GL_RGBA;
        // for example, 2 x 4 texels gives 32 bytes.
        std::vector<uint8_t> rgba(size_t(w * h * 4));
        // Rows are packed with no padding, so the bytes glGetTexImage writes match the vector's
        // size.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // The chain reaches 1 x 1 at level log2 of the larger side.
    static void expectFullMipmapChain(GLuint texture, int width, int height) {
        // For example, 2 x 4 has levels 2 x 4, 1 x 2 and 1 x 1, so last is 2. For a side that is
        // not a power of two, int() rounds the logarithm down.
        const int last = int(std::log2(std::max(width, height)));
        EXPECT_EQ(levelParameter(texture, last, GL_TEXTURE_WIDTH), 1);
        EXPECT_EQ(levelParameter(texture, last, GL_TEXTURE_HEIGHT), 1);
    }
    // A one-colour bitmap whose red channel names it.
    void writeBitmap(const std::string& name, uint8_t red, int width = 2, int height = 2) {
        // The loaded texture's first byte of level zero then tells which file it came from. Green
        // and blue are the same in every bitmap, so they identify nothing.
        write(name, bmpBytes({width, height, 24}, std::vector<Rgb>(size_t(width * height), Rgb{red, 40, 50}), {}));
    }
};

// The bits field is the Targa pixel depth, 24 or 32. The alpha field says whether GL must hold an
// alpha channel.
struct TgaCase {
    const char* name;
    int bits;
    bool alpha;
};

class TgaUpload : public TextureLoaders, public ::testing::WithParamInterface<TgaCase> {};

TEST_P(TgaUpload, GivesTheFilesPixelsWithItsChannelsFiltersAndMipmaps) {
    // 2 x 4 pixels: RGB rows of 6 bytes, not a multiple of 4.
    const int width = 2, height = 4, n = GetParam().bits / 8;
    // The bytes are 17 + 9i, truncated to 8 bits, so each byte differs from its neighbours and a
    // swapped or shifted channel shows.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height * n; ++i)
        pixels.push_back(uint8_t(17 + i * 9));
    write("base/t.tga", tgaBytes(width, height, GetParam().bits, pixels));

    const GLuint texture = loadTgaTexture("base/t.tga");
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(levelParameter(texture, 0, GL_TEXTURE_ALPHA_SIZE) > 0, GetParam().alpha);
    const std::vector<uint8_t> got = levelZero(texture);
    for (int p = 0; p < width * height; ++p) {
        // The file holds each pixel as blue, green, red (then alpha). Pixel 1 of the 24-bit case
        // has file bytes 44, 53, 62, so GL must show red 62, green 53, blue 44. Comparing index p
        // with index p also proves no row was flipped.
        EXPECT_EQ(got[size_t(p * 4)], pixels[size_t(p * n + 2)]) << "red of pixel " << p;
        EXPECT_EQ(got[size_t(p * 4 + 1)], pixels[size_t(p * n + 1)]);
        EXPECT_EQ(got[size_t(p * 4 + 2)], pixels[size_t(p * n)]);
        // With no alpha in the file, GL fills in an opaque 255.
        EXPECT_EQ(got[size_t(p * 4 + 3)], n == 4 ? pixels[size_t(p * n + 3)] : 255);
    }
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    expectFullMipmapChain(texture, width, height);
    glDeleteTextures(1, &texture);
}

INSTANTIATE_TEST_SUITE_P(Depths, TgaUpload, ::testing::Values(TgaCase{"rgb", 24, false}, TgaCase{"rgba", 32, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The last tgaBytes argument is the image descriptor byte: 0x20 is the Targa top-left origin flag,
// and 0x00 means bottom-left.
TEST_F(TextureLoaders, TargaOriginBitDoesNotTurnTheUpload) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 2 * 2 * 3; ++i)
        pixels.push_back(uint8_t(i * 20));
    write("base/bottom.tga", tgaBytes(2, 2, 24, pixels, 0x00));
    write("base/top.tga", tgaBytes(2, 2, 24, pixels, 0x20));
    const GLuint bottom = loadTgaTexture("base/bottom.tga"), top = loadTgaTexture("base/top.tga");
    ASSERT_TRUE(bottom && top);
    // Same rows in the same order: a top-left picture shows upside down, as the game has it.
    EXPECT_EQ(levelZero(bottom), levelZero(top));
}

// A 24-bit bitmap row of two pixels is 6 bytes, padded to 8 in the file. If that padding reached
// GL as pixel data, every later row would be shifted.
TEST_F(TextureLoaders, BitmapOfOddRowLengthReachesGlUnshifted) {
    const std::vector<Rgb> picture = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    write("base/p.bmp", bmpBytes({2, 3, 24}, picture, {}));
    const GLuint texture = loadBmpTexture("base/p.bmp");
    ASSERT_NE(texture, 0u);
    // gluBuild2DMipmaps scales 2 x 3 to a power of two; compare the corners, which scaling keeps.
    const GLint w = levelParameter(texture, 0, GL_TEXTURE_WIDTH), h = levelParameter(texture, 0, GL_TEXTURE_HEIGHT);
    const std::vector<uint8_t> got = levelZero(texture);
    auto at = [&](int x, int y) { return Rgb{got[size_t((y * w + x) * 4)], got[size_t((y * w + x) * 4 + 1)], got[size_t((y * w + x) * 4 + 2)]}; };
    // GL row 0 holds the picture's first two entries, and the last row holds its last two.
    EXPECT_EQ(at(0, 0), picture[0]);
    EXPECT_EQ(at(w - 1, 0), picture[1]);
    EXPECT_EQ(at(0, h - 1), picture[4]);
    EXPECT_EQ(at(w - 1, h - 1), picture[5]);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    // The scaled size is passed, since that is the size the mipmap chain is built from.
    expectFullMipmapChain(texture, w, h);
    glDeleteTextures(1, &texture);
}

// A missing file yields texture name 0 and leaves messages() empty; neither loader reports
// anything.
TEST_F(TextureLoaders, MissingFilesGiveZeroWithoutMessages) {
    EXPECT_EQ(loadBmpTexture("base/none.bmp"), 0u);
    EXPECT_EQ(loadTgaTexture("base/none.tga"), 0u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextureLoaders, TgaTextureKeepsItsPixelsUntilReleased) {
    write("base/k.tga", tgaBytes(2, 2, 32, std::vector<uint8_t>(16, 77)));
    TgaTexture texture;
    // A null path fails without touching id.
    EXPECT_FALSE(texture.load(nullptr));
    EXPECT_EQ(texture.id, TgaTexture::notLoaded);
    ASSERT_TRUE(texture.load("base/k.tga"));
    EXPECT_EQ(texture.width, 2u);
    EXPECT_EQ(texture.components, 4u);
    // The 2 x 2 x 4 bytes stay in pixels after the upload.
    EXPECT_EQ(texture.pixels.size(), 16u);
    const GLuint id = texture.id;
    EXPECT_TRUE(glIsTexture(id));
    // release deletes the GL name and empties pixels, and loaded() reads false afterwards.
    texture.release();
    EXPECT_FALSE(glIsTexture(id));
    EXPECT_TRUE(texture.pixels.empty());
    EXPECT_FALSE(texture.loaded());
}

TEST_F(TextureLoaders, BitmapTableFillsFromItsFilesWithTheirWrapModes) {
    // Files tex00 to the last file are written, each tagged with red 100 + i.
    for (int i = 0; i < bmpTextureFiles; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "base/textures/tex%02d.bmp", i);
        writeBitmap(name, uint8_t(100 + i));
    }
    // The table is zeroed first, so a nonzero entry proves loadBmpTextureTable wrote it.
    std::fill(std::begin(bmpTextures), std::end(bmpTextures), 0u);
    ASSERT_TRUE(loadBmpTextureTable());
    for (int i = 0; i < bmpTextureCount; ++i)
        ASSERT_NE(bmpTextures[i], 0u) << "entry " << i;
    for (int i : {0, 7, 35, 36, 37, 50}) {
        EXPECT_EQ(levelZero(bmpTextures[i])[0], 100 + i) << "entry " << i << " comes from its own file";
        // Entry 36 alone of those sampled repeats; the others clamp to the edge.
        const GLint wrap = i == 36 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        EXPECT_EQ(parameter(bmpTextures[i], GL_TEXTURE_WRAP_S), wrap) << i;
        EXPECT_EQ(parameter(bmpTextures[i], GL_TEXTURE_WRAP_T), wrap) << i;
        EXPECT_EQ(parameter(bmpTextures[i], GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST) << i;
        EXPECT_EQ(parameter(bmpTextures[i], GL_TEXTURE_MAG_FILTER), GL_LINEAR) << i;
    }
    glDeleteTextures(bmpTextureCount, bmpTextures);

    // One file missing leaves the whole table empty.
    std::filesystem::remove(folder / "base/textures/tex17.bmp");
    // Zeroed again so old names cannot pass the check for an empty table.
    std::fill(std::begin(bmpTextures), std::end(bmpTextures), 0u);
    EXPECT_FALSE(loadBmpTextureTable());
    for (uint32_t name : bmpTextures)
        ASSERT_EQ(name, 0u);
}

TEST_F(TextureLoaders, StartTexturesComeInTheirOrderOrNotAtAll) {
    // n < 10 gets a zero pad, so 0 becomes tex00.bmp. Each file is tagged with red n + 1.
    for (int n : {42, 41, 0, 40})
        writeBitmap("base/textures/tex" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bmp", uint8_t(n + 1));
    std::fill(std::begin(startTextures), std::end(startTextures), 0u);
    ASSERT_TRUE(loadStartTextures());
    // The entries come from files 42, 41, 0 and 40 in that order, so the tags read 43, 42, 1, 41.
    const int expected[startTextureCount] = {43, 42, 1, 41};
    for (int i = 0; i < startTextureCount; ++i) {
        EXPECT_EQ(levelZero(startTextures[i])[0], expected[i]) << i;
        EXPECT_EQ(parameter(startTextures[i], GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    }
    glDeleteTextures(startTextureCount, startTextures);
    std::filesystem::remove(folder / "base/textures/tex40.bmp");
    std::fill(std::begin(startTextures), std::end(startTextures), 0u);
    // With tex40 gone, the load fails, and entry 0 stays 0 even though its file tex42 is still
    // there.
    EXPECT_FALSE(loadStartTextures());
    EXPECT_EQ(startTextures[0], 0u);
}

TEST_F(TextureLoaders, TargaTableLeavesAMissingEntryUnloaded) {
    // Every file but tex05 is written, each a single pixel whose first byte is its index.
    for (int i = 0; i < tgaTextureCount; ++i)
        if (i != 5) {
            char name[64];
            std::snprintf(name, sizeof name, "base/textures/tex%02d.tga", i);
            write(name, tgaBytes(1, 1, 24, {uint8_t(i), 0, 0}));
        }
    loadTgaTextureTable();
    for (int i = 0; i < tgaTextureCount; ++i) {
        // Only the entry without a file stays unloaded; each of the others loads. Releasing every
        // entry leaves the shared table empty for later tests.
        EXPECT_EQ(tgaTextures[i].loaded(), i != 5) << i;
        tgaTextures[i].release();
    }
}

TEST_F(TextureLoaders, ModelMaterialsGetTheirTexturesAndLoseThemWithTheModel) {
    writeBitmap("base/textures/a.bmp", 10);
    write("base/textures/b.tga", tgaBytes(1, 1, 24, {1, 2, 3}));
    // The file holds bitmap bytes under an upper-case Targa name. Red 30 in level zero shows the
    // bitmap loader read it.
    writeBitmap("base/textures/c.TGA", 30);   // upper case: the bitmap loader takes it
    TestModel m = smallModel();
    m.materials = {{{0, 0, 0, 1}, "base/textures/a.bmp"}, {{0, 0, 0, 1}, "base/textures/b.tga"},
                   {{0, 0, 0, 1}, ""}, {{0, 0, 0, 1}, "base/textures/missing.bmp"},
                   {{0, 0, 0, 1}, "base/textures/c.TGA"}};
    write("m.ms3d", ms3dBytes(m));
    // Held in a unique_ptr so reset destroys the model mid-test, before the glIsTexture checks.
    auto model = std::make_unique<Ms3dModel>();
    ASSERT_TRUE(model->load("m.ms3d"));
    model->loadTextures();
    ASSERT_EQ(model->materialCount, 5);
    const GLuint a = model->materials[0].texture, b = model->materials[1].texture, c = model->materials[4].texture;
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    // An empty texture name and a missing file both leave the material's texture at 0.
    EXPECT_EQ(model->materials[2].texture, 0u);
    EXPECT_EQ(model->materials[3].texture, 0u);
    EXPECT_NE(c, 0u);
    EXPECT_EQ(levelZero(c)[0], 30);
    EXPECT_EQ(levelParameter(b, 0, GL_TEXTURE_WIDTH), 1);
    model.reset();
    EXPECT_FALSE(glIsTexture(a));
    EXPECT_FALSE(glIsTexture(b));
    EXPECT_FALSE(glIsTexture(c));
}

// A damaged bitmap's message goes up through showImageError (the game's "Error" box) as the loader
// meets it, one per file in load order; the loaders open no box themselves.
TEST_F(TextureLoaders, DamagedBitmapsAreHandedUpInLoadOrder) {
    // Kept static so the capture-free lambda assigned to showImageError can reach it.
    static std::vector<std::string> handed;
    handed.clear();
    showImageError = [](const char* text) { handed.push_back(text); };
    Bytes unknownHeader;
    unknownHeader.b = bmpBytes({2, 2, 24}, std::vector<Rgb>(4, Rgb{1, 2, 3}), {});
    // Offset 14 is the bitmap's info header size field. Overwriting it gives a header the loader
    // rejects with "Unknown DIB file format."
    unknownHeader.put32(14, 64);
    std::vector<uint8_t> cut = bmpBytes({2, 2, 24}, std::vector<Rgb>(4, Rgb{1, 2, 3}), {});
    // Thirty bytes end inside the bitmap's headers, which gives the "Failed to open" message
    // naming the path.
    cut.resize(30);
    write("base/textures/unknown.bmp", unknownHeader.b);
    write("base/textures/cut.bmp", cut);
    writeBitmap("base/textures/good.bmp", 10);
    TestModel m = smallModel();
    m.materials = {{{0, 0, 0, 1}, "base/textures/unknown.bmp"}, {{0, 0, 0, 1}, "base/textures/good.bmp"},
                   {{0, 0, 0, 1}, "base/textures/missing.bmp"}, {{0, 0, 0, 1}, "base/textures/cut.bmp"}};
    write("m.ms3d", ms3dBytes(m));
    auto model = std::make_unique<Ms3dModel>();
    ASSERT_TRUE(model->load("m.ms3d"));
    model->loadTextures();
    EXPECT_EQ(model->materials[0].texture, 0u);
    EXPECT_NE(model->materials[1].texture, 0u);
    EXPECT_EQ(model->materials[3].texture, 0u);
    // Materials 0 and 3 each hand up one message, in material order. The missing file and the good
    // one add none.
    EXPECT_EQ(handed, (std::vector<std::string>{"Unknown DIB file format.", "Failed to open DIB file base/textures/cut.bmp.\n"}));

    // The table stops at its first damaged file: one message, nothing loaded.
    for (int i = 0; i < bmpTextureFiles; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "base/textures/tex%02d.bmp", i);
        // Only tex03 is damaged; the files before and after it are good bitmaps, yet a single
        // message comes up and the table load fails.
        if (i == 3)
            write(name, unknownHeader.b);
        else
            writeBitmap(name, 1);
    }
    handed.clear();
    EXPECT_FALSE(loadBmpTextureTable());
    EXPECT_EQ(handed, std::vector<std::string>{"Unknown DIB file format."});
    EXPECT_TRUE(messages().empty()) << "no box from the loaders";
    // Cleared so later tests do not push into handed, which this test alone owns.
    showImageError = nullptr;
}

}
