// The Targa texture table base/textures/tex00.tga … tex20.tga: a small neutral picture in every
// entry, so that the table is whole even for entries that no part uses (one missing file would
// empty it). The race art (raceArt.cpp) and the menu art (menuArt*.cpp) run later and replace the
// pictures that the game draws.
#include "imageArt.h"
#include "textureTable.h"

namespace {

bool writeInterfaceTextures(const ContentContext& context) {
    const GenImage neutral = solidImage(8, 8, 3, 128, 128, 128);
    for (int i = 0; i < tgaSlotCount; ++i)
        if (!writeTgaTableEntry(context, i, neutral))
            return false;
    return true;
}

ContentSection interfaceTextures("00-textures-tga", writeInterfaceTextures);

}
