// The AI path file reader.
#include "race/aiPath.h"

#include "common/byteReader.h"
#include "common/fileIo.h"

#include <cstdio>
#include <vector>

AiPathPoint aiPath[maxAiPathPoints];
int aiPathCount = 0;

namespace {

constexpr size_t pointBytes = 20;

bool refuse(const std::string& path, const char* what, int& count) {
    std::fprintf(stderr, "AI path %s: %s\n", path.c_str(), what);
    count = 0;
    return false;
}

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
    int wanted = stated;
    if (wanted > maxAiPathPoints) {
        std::fprintf(stderr, "AI path %s: %d points, only the first %d are used\n", path.c_str(), wanted,
                     maxAiPathPoints);
        wanted = maxAiPathPoints;
    }
    if (!in.has(size_t(wanted) * pointBytes))
        return refuse(path, "shorter than its points", count);
    for (int i = 0; i < wanted; ++i) {
        int32_t v[5] = {};
        for (int32_t& value : v)
            in.i32(value);
        points[i] = {float(v[0]), float(v[1]), float(v[2]), float(v[3]), v[4]};
    }
    count = wanted;
    return true;
}

std::string aiPathFileName(int map) { return "base/maps/" + std::to_string(map) + "/points/level.ai"; }

bool loadAiPath(int map) { return readAiPathFile(aiPathFileName(map), aiPath, aiPathCount); }
