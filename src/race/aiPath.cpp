// The AI path file reader.
#include "race/aiPath.h"

#include "common/byteReader.h"
#include "common/fileIo.h"

#include <algorithm>
#include <cstdio>
#include <vector>

AiPathPoint aiPath[maxAiPathPoints];
int aiPathCount = 0;

namespace {

constexpr size_t pointBytes = 20;

// The coordinates are whole numbers, so as floats they are always finite; but one more than a
// million map units from the origin is far beyond any map: it comes from a damaged file.
constexpr int32_t maxCoordinate = 1000000;

bool refuse(const std::string& path, const std::string& what, int& count) {
    std::fprintf(stderr, "AI path %s: %s\n", path.c_str(), what.c_str());
    count = 0;
    return false;
}

bool usable(int32_t coordinate) { return coordinate >= -maxCoordinate && coordinate <= maxCoordinate; }

}

bool readAiPathFile(const std::string& path, AiPathPoint* points, int& count) {
    count = 0;
    std::vector<uint8_t> file;
    if (!readWholeFile(path, file))
        return refuse(path, "cannot be read", count);
    ByteReader in(file.data(), file.size());
    int32_t stated = 0;
    if (!in.i32(stated))
        return refuse(path, "no point count", count);
    if (stated < 0)
        return refuse(path, "negative point count", count);
    // The count must describe the whole file: a count that does not is not a path's.
    if (in.remaining() != size_t(stated) * pointBytes)
        return refuse(path, std::to_string(stated) + " points stated, but the file holds " +
                                std::to_string(file.size()) + " bytes instead of " +
                                std::to_string(4 + uint64_t(stated) * pointBytes),
                      count);
    int wanted = stated;
    if (wanted > maxAiPathPoints) {
        std::fprintf(stderr, "AI path %s: %d points, only the first %d are used\n", path.c_str(), wanted,
                     maxAiPathPoints);
        wanted = maxAiPathPoints;
    }
    // Read whole before anything is handed over, so a refused file leaves the caller's points alone.
    AiPathPoint read[maxAiPathPoints];
    for (int i = 0; i < wanted; ++i) {
        int32_t v[5] = {};
        for (int32_t& value : v)
            in.i32(value);
        if (!usable(v[0]) || !usable(v[1]) || !usable(v[2]))
            return refuse(path, "point " + std::to_string(i) + " lies at (" + std::to_string(v[0]) + ", " +
                                    std::to_string(v[1]) + ", " + std::to_string(v[2]) + "), not a place on any map",
                          count);
        read[i] = {float(v[0]), float(v[1]), float(v[2]), float(v[3]), v[4]};
    }
    std::copy(read, read + wanted, points);
    count = wanted;
    return true;
}

std::string aiPathFileName(int map) { return "base/maps/" + std::to_string(map) + "/points/level.ai"; }

bool loadAiPath(int map) { return readAiPathFile(aiPathFileName(map), aiPath, aiPathCount); }
