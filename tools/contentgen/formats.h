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
