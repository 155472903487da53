// Writes the race's pictures into their texture table slots, over the neutral first versions
// that the table sections wrote (so this section's key sorts after theirs).
#include "formats.h"
#include "raceArt.h"

#include <cstdio>

namespace {

bool writeSlot(const ContentContext& context, int slot, const char* kind, const GenImage& image) {
    if (image.pixels.empty()) {
        std::fprintf(stderr, "contentgen: race art for tex%02d.%s is empty\n", slot, kind);
        return false;
    }
    char name[32];
    std::snprintf(name, sizeof name, "tex%02d", slot);
    const std::string file = context.base + "/textures/" + name + "." + kind;
    const bool written = std::string(kind) == "bmp" ? writeBmp(file, image) : writeTga(file, image);
    return written && writePng(context.preview + "/textures/" + name + "-" + kind + ".png", image);
}

bool writeRaceArt(const ContentContext& context) {
    GenImage dialMask, dialLayer, needleMask, needleLayer, barMask, barLayer;
    splitMaskAndLayer(speedometerDialArt(), dialMask, dialLayer);
    splitMaskAndLayer(speedometerNeedleArt(), needleMask, needleLayer);
    splitMaskAndLayer(topBarArt(), barMask, barLayer);

    struct Slot {
        int index;
        const char* kind;
        GenImage image;
    };
    const Slot slots[] = {
        {0, "tga", skylineBandArt()},
        {1, "tga", glyphSheetArt()},
        {4, "tga", smokeSpriteArt()},     // exhaust smoke and wheel dust
        {5, "tga", fireSpriteArt()},      // exhaust fire
        {9, "tga", nitroGaugeArt(false)},
        {10, "tga", nitroGaugeArt(true)},
        {1, "bmp", skyBoxFaceArt(false, 0x5C7B1)},   // reflection sky box: wall at z = -4000
        {2, "bmp", skyBoxFaceArt(false, 0x5C7B2)},   // wall at z = +4000
        {3, "bmp", skyBoxFaceArt(true, 0x5C7B3)},    // top
        {4, "bmp", skyBoxFaceArt(false, 0x5C7B4)},   // wall at x = -4000
        {5, "bmp", skyBoxFaceArt(false, 0x5C7B5)},   // wall at x = +4000
        {6, "bmp", dialMask},
        {7, "bmp", dialLayer},
        {8, "bmp", needleMask},
        {9, "bmp", needleLayer},
        {23, "bmp", checkpointMarkerArt()},
        {27, "bmp", turnArrowArt()},
        {28, "bmp", glowSpriteArt()},
        {29, "bmp", barLayer},
        {30, "bmp", barMask},
        {36, "bmp", cloudArt()},
        {41, "bmp", loadingArt()},
        {42, "bmp", splashArt()},
    };
    for (const Slot& slot : slots)
        if (!writeSlot(context, slot.index, slot.kind, slot.image))
            return false;
    return true;
}

ContentSection raceArt("01-race-art", writeRaceArt);

}
