// The AI path of a race: the map's closed loop of points in driving order, steered along by the
// opponents and used to count every car's laps and progress. Point 0 is the start/finish point.
#pragma once

#include <cstdint>
#include <string>

constexpr int maxAiPathPoints = 150;

struct AiPathPoint {
    float x, y, z;   // world position, map units (whole units in the file)
    float w;         // read and kept, not used
    int32_t f;       // read and kept, not used
};

// Built by loadAiPath, one path per race, shared by all four cars.
extern AiPathPoint aiPath[maxAiPathPoints];
extern int aiPathCount;

// Reads an AI path file: a 32-bit count, then x, y, z, w, f as 32-bit little-endian integers per
// point, so exactly 4 + 20 x count bytes. At most maxAiPathPoints points are used. False for a
// missing file, a negative count, a count that does not match the file's length, or a used point
// more than 1,000,000 map units from the origin on any axis, after one line on standard error
// naming the file and what was wrong; `count` is then 0 and `points` untouched. Zero points is a
// valid path.
bool readAiPathFile(const std::string& path, AiPathPoint* points, int& count);

// Reads "base/maps/<map>/points/level.ai" into aiPath and aiPathCount. False (and an empty path)
// when the file is missing or invalid: the race is then refused by its caller.
bool loadAiPath(int map);

// The file that loadAiPath reads for `map`.
std::string aiPathFileName(int map);
