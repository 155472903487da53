// The texture table entries' files and their previews.
#include "textureTable.h"

#include "formats.h"

bool writeTgaTableEntry(const ContentContext& context, int index, const GenImage& image) {
    // The game's file is written first. Because of `&&`, the preview PNG is not written when that
    // fails.
    return writeTga(context.base + "/" + tgaSlotFile(index), image) &&
           writePng(context.preview + "/textures/" + textureSlotStem(index) + "-tga.png", image);
}

bool writeBmpTableEntry(const ContentContext& context, int index, const GenImage& image) {
    return writeBmp(context.base + "/" + bmpSlotFile(index), image) &&
           writePng(context.preview + "/textures/" + textureSlotStem(index) + "-bmp.png", image);
}
