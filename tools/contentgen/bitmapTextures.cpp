// The bitmap texture table base/textures/tex00.bmp … tex50.bmp: a small neutral picture in every
// entry, so that the table is whole even for entries that no part uses (one missing file would
// empty it). The race art (raceArt.cpp) and the menu art (menuArt*.cpp) run later and replace the
// pictures that the game draws.
#include "imageArt.h"
#include "textureTable.h"

namespace {

bool writeBitmapTextures(const ContentContext& context) {
    const GenImage neutral = solidImage(8, 8, 3, 128, 128, 128);
    for (int i = 0; i < bmpSlotFileCount; ++i)
        if (!writeBmpTableEntry(context, i, neutral))
            return false;
    return true;
}

ContentSection bitmapTextures("00-textures-bmp", writeBitmapTextures);

}
