// Texture loaders and the three global texture tables. Every file texture gets a full mipmap
// chain built by GLU, which also scales sizes that are not powers of two.
#include "assets/assets.h"

#include <GL/gl.h>
#include <GL/glu.h>

// Each slot is filled by loadTgaTextureTable through TgaTexture::load; a slot whose file fails
// stays released, with id notLoaded and all sizes 0.
TgaTexture tgaTextures[tgaTextureCount];
uint32_t startTextures[startTextureCount];
uint32_t bmpTextures[bmpTextureCount];

// While this is null, readBmpForTexture writes the message to standard error with an "Error: "
// prefix.
void (*showImageError)(const char* text) = nullptr;

namespace {

// Reads a bitmap for a texture, handing a damaged file's message on.
std::optional<BmpImage> readBmpForTexture(const char* path) {
    std::string error;
    std::optional<BmpImage> image = readBmpImage(path, &error);
    // The message is passed on whenever one was set, even if an image came back as well; callers
    // still check both the optional and its pixels.
    if (!error.empty()) {
        if (showImageError)
            showImageError(error.c_str());
        else
            std::fprintf(stderr, "Error: %s\n", error.c_str());
    }
    return image;
}

// Uploads packed rows (no padding) into the bound texture with a full mipmap chain.
void buildMipmaps(int components, int width, int height, const uint8_t* pixels) {
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows of an odd width are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A 5-pixel RGB row is 15 bytes; at alignment 4, GL would expect 16 and skew every row after
    // the first. A component count of 4 picks GL_RGBA, and any other count picks GL_RGB.
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, components == 4 ? GL_RGBA : GL_RGB,
                      GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// Magnification is always linear. The single-file loaders pass trilinear minification, and the two
// tables pass nearest-mipmap.
void setFilters(GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

void setWrap(GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Leaves the new texture bound, wrapping on both axes.
uint32_t uploadTga(const TgaImage& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setFilters(GL_LINEAR_MIPMAP_LINEAR);
    setWrap(GL_REPEAT);
    buildMipmaps(int(image.components), int(image.width), int(image.height), image.pixels.data());
    return name;
}

}

// Returns 0 on failure. The wrap mode is not set, so it stays at GL's default of repeat, and the
// pixels are always taken as 3 components.
uint32_t loadBmpTexture(const char* path) {
    const std::optional<BmpImage> image = readBmpForTexture(path);
    if (!image || image->pixels.empty())
        return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setFilters(GL_LINEAR_MIPMAP_LINEAR);
    buildMipmaps(3, image->width, image->height, image->pixels.data());
    return name;
}

uint32_t loadTgaTexture(const char* path) {
    TgaImage image;
    if (!readTgaImage(path, image))
        return 0;
    return uploadTga(image);
}

bool TgaTexture::load(const char* path) {
    // Releasing first means a failed load leaves the slot empty rather than holding the previous
    // texture.
    release();
    TgaImage image;
    if (!path || !readTgaImage(path, image))
        return false;
    id = uploadTga(image);
    width = image.width;
    height = image.height;
    components = image.components;
    // The pixels stay in memory beside the GL copy until release.
    pixels = std::move(image.pixels);
    return true;
}

void TgaTexture::release() {
    // Only a loaded slot owns a GL name, so repeated release calls delete nothing twice.
    if (id != notLoaded) {
        const GLuint name = id;
        glDeleteTextures(1, &name);
    }
    id = notLoaded;
    width = height = components = 0;
    pixels.clear();
    // clear keeps the capacity, so this returns the memory.
    pixels.shrink_to_fit();
}

bool loadStartTextures() {
    std::optional<BmpImage> images[startTextureCount];
    // Every file is read before any name is generated, so one bad file returns false with
    // startTextures untouched and no GL objects made.
    for (int i = 0; i < startTextureCount; ++i) {
        images[i] = readBmpForTexture(("base/" + slotFile(startSlotFiles[i])).c_str());
        if (!images[i] || images[i]->pixels.empty())
            return false;
    }
    glGenTextures(startTextureCount, startTextures);
    for (int i = 0; i < startTextureCount; ++i) {
        glBindTexture(GL_TEXTURE_2D, startTextures[i]);
        setFilters(GL_LINEAR_MIPMAP_NEAREST);
        buildMipmaps(3, images[i]->width, images[i]->height, images[i]->pixels.data());
    }
    return true;
}

bool loadBmpTextureTable() {
    std::vector<BmpImage> images;
    images.reserve(bmpTextureFiles);
    for (int i = 0; i < bmpTextureFiles; ++i) {
        std::optional<BmpImage> image = readBmpForTexture(("base/" + bmpSlotFile(i)).c_str());
        if (!image || image->pixels.empty())
            return false;
        images.push_back(std::move(*image));
    }
    // Names are generated for all bmpTextureCount entries, and images go into the first
    // bmpTextureFiles of them.
    glGenTextures(bmpTextureCount, bmpTextures);
    for (int i = 0; i < bmpTextureFiles; ++i) {
        glBindTexture(GL_TEXTURE_2D, bmpTextures[i]);
        setFilters(GL_LINEAR_MIPMAP_NEAREST);
        // The cloud layer scrolls across the sky dome; everything else is drawn edge to edge.
        setWrap(i == slotIndex(BmpSlot::Clouds) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        buildMipmaps(3, images[size_t(i)].width, images[size_t(i)].height, images[size_t(i)].pixels.data());
    }
    return true;
}

void loadTgaTextureTable() {
    // The slots load independently: a failed file leaves its slot released and the loop goes on,
    // with nothing reported back.
    for (int i = 0; i < tgaTextureCount; ++i)
        tgaTextures[i].load(("base/" + tgaSlotFile(i)).c_str());
}
