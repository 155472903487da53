// The content generator: writes the whole base/ tree of the game, deterministically.
//
// Each kind of content lives in its own file and registers a section with
// `static ContentSection name("order-key", function);`. main() runs every section in the order of
// their keys, so a new file needs no edit anywhere else. A section returns false (after one line
// on standard error saying what is wrong) to fail the build loudly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ContentContext {
    std::string base;      // the base/ folder being written, e.g. build/run/base
    std::string preview;   // a folder beside it for pictures meant for people (not game data)
};

using ContentFunction = bool (*)(const ContentContext& context);

struct ContentSection {
    ContentSection(const char* key, ContentFunction function);
};

// Creates every missing folder on the way to `path`'s parent. False on failure.
bool makeParentFolders(const std::string& path);

// A small deterministic random generator (splitmix64): the same seed gives the same content on
// every machine. Never seed from the clock.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % uint64_t(n)); }
};

// ---- Models, as the MilkShape 3D file holds them --------------------------------------------
// y is up; a car faces +x in its own frame and +z is its right.

struct GenVertex {
    float x, y, z;
    int8_t boneId = -1;
};

struct GenTriangle {
    uint16_t v[3];          // vertex indices
    float normal[3][3];     // one normal per corner
    float s[3];             // texture coordinates as the file stores them:
    float t[3];             // the game's reader flips t (1 - t), so t = 0 is the image's bottom row
};

struct GenGroup {
    std::string name;                 // at most 31 characters
    int8_t material = -1;             // -1: no material
    std::vector<uint16_t> triangles;  // indices into GenModel::triangles
};

struct GenMaterial {
    std::string name;                          // at most 31 characters
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float emissive[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
    float transparency = 1.0f;
    std::string texture;                       // path from the game's working folder, e.g.
                                               // "base/textures/city/asphalt.bmp"; at most 127 characters
};

struct GenModel {
    std::vector<GenVertex> vertices;   // at most 65535
    std::vector<GenTriangle> triangles;
    std::vector<GenGroup> groups;
    std::vector<GenMaterial> materials;  // at most 127 (the group's material index is one signed byte)
};

// ---- Images ---------------------------------------------------------------------------------

struct GenImage {
    int width = 0;
    int height = 0;
    int channels = 3;                 // 3 RGB or 4 RGBA
    std::vector<uint8_t> pixels;      // rows top to bottom, channels interleaved R, G, B(, A)

    GenImage() = default;
    GenImage(int w, int h, int c) : width(w), height(h), channels(c), pixels(size_t(w) * size_t(h) * size_t(c), 0) {}
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels)]; }
};
