// The game's five display resolutions, in the order of the options file's resolution index
// (0..4). Every copy the game needs reads this table: the window size, the options screen's text,
// the menu mouse's scale; the end-to-end tests get it through tests/tools/resolutionTable.cpp,
// which prints it as shell arrays at build time.
#pragma once

struct DisplayResolution {
    int width, height;   // pixels
    const char* label;   // as the options screen shows it
    // Window pixels to the menus' 800 x 600 virtual screen. 1024 x 768 uses 0.78, not 0.78125:
    // its virtual height ends at 598.
    float mouseFactor;
};

constexpr DisplayResolution displayResolutions[] = {
    {640, 480, "640x480", 1.25f},
    {800, 600, "800x600", 1.0f},
    {1024, 768, "1024x768", 0.78f},
    {1280, 1024, "1280x1024", 0.625f},
    {1600, 1200, "1600x1200", 0.5f},
};
constexpr int displayResolutionCount = int(sizeof displayResolutions / sizeof displayResolutions[0]);
