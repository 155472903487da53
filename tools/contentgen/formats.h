// Writers of the game's file formats. Each returns false, after one line on standard error
// naming the file, when it cannot write; parent folders are created as needed.
#pragma once

#include "contentgen.h"

#include <string>
#include <vector>

// MilkShape 3D, version 4: header, vertices, triangles, groups, materials, and nothing after them.
bool writeMs3d(const std::string& path, const GenModel& model);

// Windows bitmap: 24-bit (an RGB image) or 32-bit (an RGBA image), BITMAPINFOHEADER, bottom-up rows.
bool writeBmp(const std::string& path, const GenImage& image);

// Uncompressed true-colour Targa: 24-bit (RGB) or 32-bit (RGBA), bottom-left origin.
bool writeTga(const std::string& path, const GenImage& image);

// PNG through cairo, for the pictures meant for people (previews), not for the game.
bool writePng(const std::string& path, const GenImage& image);

// The AI path file of a map: the points in driving order. The file holds whole map units.
struct GenPathPoint {
    int32_t x, y, z;
    int32_t w = 0;   // kept by the reader, unused by the game
    int32_t f = 0;   // kept by the reader, unused by the game
};
bool writeAiPath(const std::string& path, const std::vector<GenPathPoint>& points);

// A particle effect file: exactly 24 little-endian 4-byte fields in this order, no header.
// The game's emitter reads the second field and then replaces it by the last (`blendMode`).
struct GenEffect {
    int32_t count = 0;                 // particles in the pool, at least 1
    int32_t blendModeUnused = 0;       // field 2, overwritten by the reader
    float maxSize = 0.0f;              // particles grow until this size (map units)
    float acceleration[3] = {};        // added to the velocity every step
    float velocityScale[3] = {};       // per axis, velocity to movement per step
    float lifeScale = 1.0f;            // factor on each particle's life decrement
    int32_t spreadRange[3] = {1, 1, 1};   // modulus of the random part of the respawn velocity, at least 1
    float spreadOffset[3] = {};        // subtracted from the random part
    int32_t decayRange = 1;            // modulus of the random life decrement, at least 1
    float decayDivisor = 1.0f;         // divisor of the random life decrement
    float decayBase = 0.0f;            // added to the random life decrement
    float sizeGrowth = 0.0f;           // size increase per step
    float startSize = 0.0f;            // size at (re)spawn
    float speedDecay = 0.0f;           // decrease of the speed factor per step
    float startLife = 1.0f;            // life (and alpha) at respawn
    int32_t blendMode = 0;             // 1 additive, anything else alpha blending
};
bool writeEffect(const std::string& path, const GenEffect& effect);

// RIFF WAVE, 16-bit PCM. `samples` are interleaved by channel (1 or 2 channels).
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate);

// Ogg Vorbis through libvorbisenc, 44.1 kHz. `samples` are interleaved by channel (1 or 2), in
// -1..1. `serial` is the Ogg stream's serial number: a fixed value keeps the bytes the same on
// every run.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int serial,
              float quality = 0.3f);

// Writes `size` bytes to `path`, creating parent folders. False after one line on standard error.
bool writeBytes(const std::string& path, const void* data, size_t size);

// Little-endian byte building for the writers.
struct ByteWriter {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) { u8(uint8_t(v)); u8(uint8_t(v >> 8)); }
    void u32(uint32_t v) { u16(uint16_t(v)); u16(uint16_t(v >> 16)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f32(float v);
    void text(const char* s, size_t n);          // exactly n bytes: the text, then NULs
    void raw(const void* data, size_t n);
};

// Decodes a whole Ogg Vorbis file (libogg and libvorbis, no OpenAL), for the generator's checks
// and tests: `samples` interleaved by channel, in -1..1. False, after one line on standard error,
// for anything that is not one complete Vorbis stream.
bool decodeOgg(const std::string& path, std::vector<float>& samples, int& channels, int& rate);
