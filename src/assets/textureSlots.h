// The texture tables' slots: which file of base/textures/ fills which entry of tgaTextures,
// bmpTextures and startTextures, and what the game draws with it. The content generator writes
// every picture through these same names, so a slot and the picture in its file cannot drift
// apart. No GL here: the generator includes it too.
#pragma once

#include <cstdio>
#include <string>

// Entries of tgaTextures. Entry n is loaded from base/textures/texNN.tga (NN = n, two digits);
// entry 2 has no user and holds the generator's neutral placeholder.
enum class TgaSlot : int {
    SkylineBand = 0,        // tex00.tga: the city skyline band round the horizon (RGBA)
    GlyphSheet = 1,         // tex01.tga: the glyph sheet of both bitmap fonts
    ButtonHighlight = 3,    // tex03.tga: a menu button's glow, faded in while the mouse is over it
    SmokeSprite = 4,        // tex04.tga: exhaust smoke and wheel dust particles
    FireSprite = 5,         // tex05.tga: exhaust fire particles
    PodiumMarker = 6,       // tex06.tga: the city map's marker of a race with a podium place
    RaceMarker = 7,         // tex07.tga: the city map's marker of any other race
    CityMap = 8,            // tex08.tga: the city seen from above, on the race choice screen
    NitroFrame = 9,         // tex09.tga: the nitro gauge, empty
    NitroFill = 10,         // tex10.tga: the nitro gauge, full (cut at the nitro level)
    MainMenuOverlay = 11,   // tex11.tga: the main menu's full-screen overlay
    TitleArtwork = 12,      // tex12.tga: the title picture at the top right of the menus
    ScreenOverlay = 13,     // tex13.tga: the other menu screens' full-screen overlay
    Banner = 14,            // tex14.tga: the banner along the bottom left of a menu screen
    Panel = 15,             // tex15.tga: the panel behind the options and the tuning packets
    Cursor = 16,            // tex16.tga: the mouse cursor
    Button = 17,            // tex17.tga: a button of the menu column
    PacketIcon = 18,        // tex18.tga: a tuning packet
    LockedBadge = 19,       // tex19.tga: a packet's badge while it is not on offer (a padlock)
    BoughtBadge = 20,       // tex20.tga: a packet's badge once bought (a tick)
};
constexpr int tgaSlotCount = 21;   // tex00.tga to tex20.tga

// Entries of bmpTextures. Entries 0 to 50 are loaded from base/textures/texNN.bmp (NN = n, two
// digits); the table has 101 names, the rest without a picture. Entries not named here have no
// user and hold the generator's neutral placeholder. Interface elements come in pairs: a mask the
// scene is multiplied by and a layer that is added.
enum class BmpSlot : int {
    StartSpare00 = 0,       // tex00.bmp: no user; also read into startTextures[2]
    SkyBoxBack = 1,         // tex01.bmp: reflection sky box, the wall at z = -4000
    SkyBoxFront = 2,        // tex02.bmp: reflection sky box, the wall at z = +4000
    SkyBoxTop = 3,          // tex03.bmp: reflection sky box, the zenith face
    SkyBoxLeft = 4,         // tex04.bmp: reflection sky box, the wall at x = -4000
    SkyBoxRight = 5,        // tex05.bmp: reflection sky box, the wall at x = +4000
    DialMask = 6,           // tex06.bmp: the speedometer's dial, mask
    DialLayer = 7,          // tex07.bmp: the speedometer's dial, layer
    NeedleMask = 8,         // tex08.bmp: the speedometer's needle, mask
    NeedleLayer = 9,        // tex09.bmp: the speedometer's needle, layer
    StatBarStrip = 10,      // tex10.bmp: the garage's performance bar, its strip
    CheckpointMarker = 23,  // tex23.bmp: the next-checkpoint marker, additive
    TurnArrow = 27,         // tex27.bmp: the turn arrow at the top of a race, additive
    LampGlow = 28,          // tex28.bmp: a street lamp's glow sprite, additive
    TopBarLayer = 29,       // tex29.bmp: the race's top bar, layer
    TopBarMask = 30,        // tex30.bmp: the race's top bar, mask
    StatBarFill = 33,       // tex33.bmp: the garage's performance bar, its fill
    Clouds = 36,            // tex36.bmp: the sky dome's scrolling cloud layer (the one entry that repeats)
    StartSpare40 = 40,      // tex40.bmp: no user; also read into startTextures[3]
    Loading = 41,           // tex41.bmp: the start-up "Loading" picture (read into startTextures[1])
    Splash = 42,            // tex42.bmp: the start-up splash picture (read into startTextures[0])
    CountdownGo = 43,       // tex43.bmp: the start countdown's last picture, "GO!"
    Countdown1 = 44,        // tex44.bmp: the start countdown's "1"
    Countdown2 = 45,        // tex45.bmp: the start countdown's "2"
    Countdown3 = 46,        // tex46.bmp: the start countdown's first picture, "3"
};
constexpr int bmpSlotFileCount = 51;   // tex00.bmp to tex50.bmp
constexpr int bmpSlotCount = 101;

// The slots the game draws with, for checks that walk them: the generator's self-check fails when
// one of them still holds the neutral placeholder. A new slot above belongs here too.
constexpr TgaSlot drawnTgaSlots[] = {
    TgaSlot::SkylineBand, TgaSlot::GlyphSheet, TgaSlot::ButtonHighlight, TgaSlot::SmokeSprite,
    TgaSlot::FireSprite, TgaSlot::PodiumMarker, TgaSlot::RaceMarker, TgaSlot::CityMap,
    TgaSlot::NitroFrame, TgaSlot::NitroFill, TgaSlot::MainMenuOverlay, TgaSlot::TitleArtwork,
    TgaSlot::ScreenOverlay, TgaSlot::Banner, TgaSlot::Panel, TgaSlot::Cursor,
    TgaSlot::Button, TgaSlot::PacketIcon, TgaSlot::LockedBadge, TgaSlot::BoughtBadge,
};
constexpr BmpSlot drawnBmpSlots[] = {
    BmpSlot::SkyBoxBack, BmpSlot::SkyBoxFront, BmpSlot::SkyBoxTop, BmpSlot::SkyBoxLeft,
    BmpSlot::SkyBoxRight, BmpSlot::DialMask, BmpSlot::DialLayer, BmpSlot::NeedleMask,
    BmpSlot::NeedleLayer, BmpSlot::StatBarStrip, BmpSlot::CheckpointMarker, BmpSlot::TurnArrow,
    BmpSlot::LampGlow, BmpSlot::TopBarLayer, BmpSlot::TopBarMask, BmpSlot::StatBarFill,
    BmpSlot::Clouds, BmpSlot::Loading, BmpSlot::Splash, BmpSlot::CountdownGo,
    BmpSlot::Countdown1, BmpSlot::Countdown2, BmpSlot::Countdown3,
};

// Entries of startTextures, made before the BMP table for the start-up loading screen from their
// own copies of four BMP files (startSlotFiles, in entry order).
enum class StartSlot : int {
    Splash = 0,    // the splash picture
    Loading = 1,   // the "Loading" picture
    Spare2 = 2,    // no user
    Spare3 = 3,    // no user
};
constexpr int startSlotCount = 4;
constexpr BmpSlot startSlotFiles[startSlotCount] = {BmpSlot::Splash, BmpSlot::Loading, BmpSlot::StartSpare00,
                                                    BmpSlot::StartSpare40};

constexpr int slotIndex(TgaSlot slot) { return static_cast<int>(slot); }
constexpr int slotIndex(BmpSlot slot) { return static_cast<int>(slot); }
constexpr int slotIndex(StartSlot slot) { return static_cast<int>(slot); }

// "texNN": the name, without folder or extension, of table entry `index` (0..99).
inline std::string textureSlotStem(int index) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "tex%02d", index);
    return stem;
}
// The file of a table entry, relative to base/: "textures/texNN.tga" or "textures/texNN.bmp".
inline std::string tgaSlotFile(int index) { return "textures/" + textureSlotStem(index) + ".tga"; }
inline std::string bmpSlotFile(int index) { return "textures/" + textureSlotStem(index) + ".bmp"; }
inline std::string slotFile(TgaSlot slot) { return tgaSlotFile(slotIndex(slot)); }
inline std::string slotFile(BmpSlot slot) { return bmpSlotFile(slotIndex(slot)); }
