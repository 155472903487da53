// Assets: the MilkShape 3D model object, the BMP and Targa readers, the texture loaders and the
// three global texture tables.
//
// Every reader checks sizes, counts and indices against the bytes it has. Bad or missing content
// gets the game's usual answer (an empty model, texture 0, an unloaded table entry) plus one line
// on standard error naming the file; nothing reads past a buffer.
#pragma once

#include "assets/textureSlots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ---- Models -----------------------------------------------------------------------------------

// Most triangles flattenTriangles takes; the street-light models must stay within it.
constexpr int maxFlatTriangles = 5000;

struct MeshVertex {
    int8_t boneId;       // from the file; kept, never used
    float position[3];   // x, y, z in model units
};

struct MeshTriangle {
    float normals[3][3];          // one normal per corner, in corner order
    float s[3];                   // first texture coordinate of each corner, as in the file
    float t[3];                   // second texture coordinate, stored as 1.0 - the file's value
    uint32_t vertexIndices[3];    // each corner's vertex in `vertices`; always < vertexCount
};

struct MeshGroup {
    int32_t materialIndex;        // index into `materials`; negative (the file's -1): no material
    int32_t triangleCount;
    uint32_t* triangleIndices;    // triangleCount indices into `triangles`, owned by the group
};

struct MeshMaterial {
    float ambient[4], diffuse[4], specular[4], emissive[4];   // RGBA
    float shininess;
    float transparency;
    uint32_t texture;             // OpenGL texture name, 0 = untextured; owned by the model
    char* textureFile;            // file name from the working folder; never null, maybe empty
};

struct FlatCorner {
    float position[3];
    float s, t;                   // t already flipped
    float normal[3];
};

struct FlatTriangle {
    int32_t materialIndex;        // the owning group's material index
    FlatCorner corners[3];
};

// A rigid triangle model. Created with `new`, filled by one `load`, given its textures by
// `loadTextures` (GL context needed) and released by `delete`. A model whose file is missing or
// invalid stays empty and draws nothing.
class MeshModel {
public:
    MeshModel();
    virtual ~MeshModel();
    MeshModel(const MeshModel&) = delete;
    MeshModel& operator=(const MeshModel&) = delete;

    // Reads the file at `path` (from the working folder). True on success; on failure the model
    // is empty. Whatever the model held before is released first.
    virtual bool load(const char* path) = 0;

    // Creates the texture of every material: names containing ".tga" (case-sensitive) through
    // loadTgaTexture, all others through loadBmpTexture; 0 when a file does not load.
    void loadTextures();

    // Fills flatTriangles, one per group triangle in group order. False, with flatTriangles
    // empty, when the groups hold more than maxFlatTriangles triangles. Calling it again gives
    // the same contents.
    bool flattenTriangles();

    // Draws every group with its material's texture, with the current matrices, colour and
    // shader. Leaves back-face culling off.
    void draw();

    // Draws like draw(), but the groups in view from the nearest to the eye to the farthest (ties
    // in the model's order), so that the depth test rejects hidden surfaces before they are shaded.
    // For models whose groups never share a plane, such as the city. `beforeGroup`, when given,
    // is called with the group's box (min x, y, z, max x, y, z) and `context` before each group.
    void drawNearestFirst(void (*beforeGroup)(const float* box, void* context) = nullptr, void* context = nullptr);

    // Frees everything the model owns (textures, the display list, arrays); counts become 0.
    // Textures and the display list need the GL context they were made in.
    void clear();

    int32_t groupCount;
    MeshGroup* groups;
    int32_t materialCount;
    MeshMaterial* materials;
    int32_t triangleCount;
    MeshTriangle* triangles;
    int32_t vertexCount;
    MeshVertex* vertices;

    // Compiled drawing of the model: one display list per group, named displayList + group index;
    // 0 until the first draw builds them; deleted with the model.
    uint32_t displayList;
    // Per group its bounding box (min x, y, z, max x, y, z), built with the display lists, so
    // groups outside the view are skipped.
    float* groupBounds;

    // Filled by flattenTriangles, which only the street-light models call; empty (no storage)
    // for every other model and after clear().
    std::vector<FlatTriangle> flatTriangles;
};

// A model read from a MilkShape 3D file ("MS3D000000", version 3 or 4): vertices, triangles,
// groups and materials; joints, animation and comments after the materials are ignored.
class Ms3dModel : public MeshModel {
public:
    bool load(const char* path) override;
};

// ---- Images -----------------------------------------------------------------------------------

struct BmpImage {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;   // width * height * 3 bytes, RGB, bottom row first, no padding
};

// Reads a Windows bitmap of any depth (1, 4, 8, 16, 24 or 32 bits; 12-byte core or 40-byte info
// header; bottom-up or top-down) as 24-bit RGB. A missing file gives none and no message. A present
// but unreadable one gives none after one line on standard error, and the player's message (such
// as "Image file conversion error.") in `error` when given; the reader shows nothing itself.
// `error` is left empty when there is no message.
std::optional<BmpImage> readBmpImage(const char* path, std::string* error = nullptr);

struct TgaImage {
    uint32_t width = 0, height = 0;
    uint32_t components = 0;       // 3: RGB, 4: RGBA
    std::vector<uint8_t> pixels;   // rows in file order, red-green-blue(-alpha)
};

// Reads an uncompressed true-colour Targa (24 or 32 bits, no identification field, no colour
// map). False for anything else, after one line on standard error naming the file.
bool readTgaImage(const char* path, TgaImage& image);

// True when the model texture name goes to the Targa loader: it contains ".tga" anywhere.
bool isTgaTextureName(const char* name);

// ---- Textures (a current GL context is needed) ------------------------------------------------

// Set by the shell: shows the player the message of a bitmap texture that is present but cannot
// be read (readBmpImage's `error`), at the moment the loader meets it. Null: the message goes to
// standard error only.
extern void (*showImageError)(const char* text);

// Mipmapped RGB texture of a BMP file, filters linear-mipmap-linear and linear, wrap left at
// repeat. 0 on failure.
uint32_t loadBmpTexture(const char* path);
// Mipmapped RGB or RGBA texture of a Targa file, same filters, repeat wrap. 0 on failure.
uint32_t loadTgaTexture(const char* path);

// A Targa texture that keeps its pixels after the upload.
class TgaTexture {
public:
    static constexpr uint32_t notLoaded = 0xFFFFFFFFu;

    // Reads and uploads the file (as loadTgaTexture). False for a null path or a file that does
    // not load; the object is then unloaded.
    bool load(const char* path);
    // Deletes the texture name and frees the pixels.
    void release();
    bool loaded() const { return id != notLoaded; }

    uint32_t id = notLoaded;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;   // RGB or RGBA bytes as uploaded
    uint32_t components = 0;       // 3 or 4
};

// Live for the whole run (0 = no texture). What each entry holds and which file it comes from:
// assets/textureSlots.h.
constexpr int tgaTextureCount = tgaSlotCount;
constexpr int startTextureCount = startSlotCount;
constexpr int bmpTextureCount = bmpSlotCount;   // entries 0 to 50 come from files
constexpr int bmpTextureFiles = bmpSlotFileCount;
extern TgaTexture tgaTextures[tgaTextureCount];   // base/textures/tex00.tga ... tex20.tga
extern uint32_t startTextures[startTextureCount]; // tex42, tex41, tex00, tex40 (.bmp): [0] splash, [1] loading
extern uint32_t bmpTextures[bmpTextureCount];     // base/textures/tex00.bmp ... tex50.bmp

// The entry of a named slot.
inline TgaTexture& tgaTexture(TgaSlot slot) { return tgaTextures[slotIndex(slot)]; }
inline uint32_t& bmpTexture(BmpSlot slot) { return bmpTextures[slotIndex(slot)]; }
inline uint32_t& startTexture(StartSlot slot) { return startTextures[slotIndex(slot)]; }
// The texture name to bind for a Targa slot: 0 (no texture) while the entry is not loaded.
inline uint32_t tgaTextureName(TgaSlot slot) {
    const TgaTexture& texture = tgaTexture(slot);
    return texture.loaded() ? texture.id : 0;
}

// Fills startTextures when all four images read; false (table untouched) otherwise.
bool loadStartTextures();
// Fills bmpTextures when all 51 images read (the clouds repeat, all others clamp to the edge);
// false (table untouched) otherwise.
bool loadBmpTextureTable();
// Loads tgaTextures; a file that does not load leaves its entry unloaded.
void loadTgaTextureTable();
