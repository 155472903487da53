// Writes the race's pictures into their texture table slots, over the neutral first versions
// that the table sections wrote (so this section's key sorts after theirs).
#include "raceArt.h"
#include "textureTable.h"

#include <cstdio>

namespace {

// A template, so that one check serves both the TGA and the BMP slot types; an empty image is
// refused before anything is written to its slot.
template <typename Slot>
bool writeRaceSlot(const ContentContext& context, Slot slot, const GenImage& image) {
    if (image.pixels.empty()) {
        std::fprintf(stderr, "contentgen: race art for %s is empty\n", slotFile(slot).c_str());
        return false;
    }
    return writeSlotPicture(context, slot, image);
}

bool writeRaceArt(const ContentContext& context) {
    GenImage dialMask, dialLayer, needleMask, needleLayer, barMask, barLayer;
    // Each of the dial, needle and top bar art images is split into a mask image and a layer
    // image, and each of these goes to a slot of its own.
    splitMaskAndLayer(speedometerDialArt(), dialMask, dialLayer);
    splitMaskAndLayer(speedometerNeedleArt(), needleMask, needleLayer);
    splitMaskAndLayer(topBarArt(), barMask, barLayer);

    struct TgaPicture {
        TgaSlot slot;
        GenImage image;
    };
    struct BmpPicture {
        BmpSlot slot;
        GenImage image;
    };
    const TgaPicture tgaPictures[] = {
        {TgaSlot::SkylineBand, skylineBandArt()},
        {TgaSlot::GlyphSheet, glyphSheetArt()},
        {TgaSlot::SmokeSprite, smokeSpriteArt()},
        {TgaSlot::FireSprite, fireSpriteArt()},
        {TgaSlot::NitroFrame, nitroGaugeArt(false)},
        {TgaSlot::NitroFill, nitroGaugeArt(true)},
    };
    const BmpPicture bmpPictures[] = {
        {BmpSlot::SkyBoxBack, skyBoxFaceArt(false, 0x5C7B1)},
        {BmpSlot::SkyBoxFront, skyBoxFaceArt(false, 0x5C7B2)},
        {BmpSlot::SkyBoxTop, skyBoxFaceArt(true, 0x5C7B3)},
        {BmpSlot::SkyBoxLeft, skyBoxFaceArt(false, 0x5C7B4)},
        {BmpSlot::SkyBoxRight, skyBoxFaceArt(false, 0x5C7B5)},
        {BmpSlot::DialMask, dialMask},
        {BmpSlot::DialLayer, dialLayer},
        {BmpSlot::NeedleMask, needleMask},
        {BmpSlot::NeedleLayer, needleLayer},
        {BmpSlot::CheckpointMarker, checkpointMarkerArt()},
        {BmpSlot::TurnArrow, turnArrowArt()},
        {BmpSlot::LampGlow, glowSpriteArt()},
        {BmpSlot::TopBarLayer, barLayer},
        {BmpSlot::TopBarMask, barMask},
        {BmpSlot::Clouds, cloudArt()},
        {BmpSlot::Loading, loadingArt()},
        {BmpSlot::Splash, splashArt()},
    };
    // The TGA slots are written first and then the BMP slots, in table order; the first failed
    // write stops the section and returns false.
    for (const TgaPicture& picture : tgaPictures)
        if (!writeRaceSlot(context, picture.slot, picture.image))
            return false;
    for (const BmpPicture& picture : bmpPictures)
        if (!writeRaceSlot(context, picture.slot, picture.image))
            return false;
    return true;
}

// The section is registered under this key; the key orders it after the sections that wrote the
// neutral versions of these slots.
ContentSection raceArt("01-race-art", writeRaceArt);

}
