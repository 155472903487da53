// The menus' and the race interface's 800 x 600 virtual screen inside a window of another shape:
// the largest area of the same 4:3 shape that fits, centred, with one scale for x and y.
#pragma once

struct VirtualScreenArea {
    int x = 0, y = 0;               // lower-left corner in window pixels, y counted up (as GL counts)
    int width = 800, height = 600;  // pixels
};

// The centred area of a window of windowWidth x windowHeight pixels (both at least 1). Sizes are
// rounded to the nearest pixel, the margins split evenly (the odd pixel goes to the right or top).
constexpr VirtualScreenArea centredVirtualScreen(int windowWidth, int windowHeight) {
    VirtualScreenArea area;
    // Wider than 4:3 (or exactly it): full height; narrower: full width.
    if (windowWidth * 3 >= windowHeight * 4) {
        area.height = windowHeight;
        area.width = (windowHeight * 8 + 3) / 6;   // round(height * 4 / 3)
    } else {
        area.width = windowWidth;
        area.height = (windowWidth * 6 + 4) / 8;   // round(width * 3 / 4)
    }
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

// Floor division for pixel positions that may lie left of or above the area.
constexpr int floorDivide(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// A window pixel (x right, y down from the window's top, as the mouse reports it) in virtual
// coordinates (800 x 600, y down). Points outside the area give values outside 0..799 / 0..599.
constexpr void windowToVirtualScreen(const VirtualScreenArea& area, int windowHeight, int windowX, int windowY,
                                     int& virtualX, int& virtualY) {
    const int top = windowHeight - area.y - area.height;   // the area's top edge, counted down
    virtualX = floorDivide((windowX - area.x) * 800, area.width);
    virtualY = floorDivide((windowY - top) * 600, area.height);
}

// The orthographic bounds that put the virtual screen on the area and the rest of the window
// around it: what glOrtho takes for left, right, bottom, top.
struct VirtualScreenBounds {
    double left, right, bottom, top;
};
constexpr VirtualScreenBounds virtualScreenBounds(const VirtualScreenArea& area, int windowWidth, int windowHeight) {
    const double sx = double(area.width) / 800.0, sy = double(area.height) / 600.0;
    return {-double(area.x) / sx, double(windowWidth - area.x) / sx, -double(area.y) / sy,
            double(windowHeight - area.y) / sy};
}
