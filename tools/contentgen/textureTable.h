// Writing a picture into an entry of the game's texture tables: the file the game loads the
// entry from (base/textures/texNN.tga or .bmp, as assets/textureSlots.h names it) and a PNG of it
// in the preview folder (texNN-tga.png, texNN-bmp.png).
#pragma once

#include "contentgen.h"

#include "assets/textureSlots.h"

// By table index, for the sections that fill the whole table; false after a line on standard
// error when a file cannot be written.
bool writeTgaTableEntry(const ContentContext& context, int index, const GenImage& image);
bool writeBmpTableEntry(const ContentContext& context, int index, const GenImage& image);

// By slot, for the pictures the game draws.
inline bool writeSlotPicture(const ContentContext& context, TgaSlot slot, const GenImage& image) {
    return writeTgaTableEntry(context, slotIndex(slot), image);
}
inline bool writeSlotPicture(const ContentContext& context, BmpSlot slot, const GenImage& image) {
    return writeBmpTableEntry(context, slotIndex(slot), image);
}
