// resolution_table FILE: writes the game's display resolutions (src/common/resolutions.h) as bash
// arrays for the end-to-end scripts, so that they hold no copy of the table. Index i of each
// array is options index i. The build writes the file; tests/e2e/lib.sh sources it.
#include "common/resolutions.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "resolution_table: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "# Written by the build from src/common/resolutions.h (tests/tools/resolutionTable.cpp).\n");
    std::fprintf(out, "resolution_sizes=(");
    for (int i = 0; i < displayResolutionCount; ++i)
        std::fprintf(out, "%s%dx%d", i ? " " : "", displayResolutions[i].width, displayResolutions[i].height);
    // Window pixels to the 800 x 600 virtual screen, as the game scales the mouse.
    std::fprintf(out, ")\nresolution_mouse_factors=(");
    for (int i = 0; i < displayResolutionCount; ++i)
        std::fprintf(out, "%s%g", i ? " " : "", double(displayResolutions[i].mouseFactor));
    std::fprintf(out, ")\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
