// The cursor in the menus' 800 x 600 virtual coordinates.
#include "common/resolutions.h"
#include "common/virtualScreen.h"
#include "frontend/frontend.h"

// Converts a window position with the mouse factor of resolution entry `resolution`. An index
// outside the table returns false and leaves both outputs untouched. Entry 1 is taken as already
// in virtual coordinates, so its factor is never read.
bool scaleMouseToVirtual(int resolution, int windowX, int windowY, int& virtualX, int& virtualY) {
    if (resolution < 0 || resolution >= displayResolutionCount)
        return false;
    if (resolution == 1) {
        virtualX = windowX;
        virtualY = windowY;
        return true;
    }
    const float factor = displayResolutions[resolution].mouseFactor;
    // The float-to-int conversion truncates toward zero: with a factor of 0.625, window x 1023
    // gives 639.375 and then 639.
    virtualX = int(float(windowX) * factor);
    virtualY = int(float(windowY) * factor);
    return true;
}

void mouseToVirtual(int windowX, int windowY, int& virtualX, int& virtualY) {
    // A centred virtual screen area, when one exists, is used instead of the resolution table's
    // factor.
    VirtualScreenArea area;
    if (centredVirtualScreenArea(area))
        windowToVirtualScreen(area, run.desktopHeight, windowX, windowY, virtualX, virtualY);
    else
        scaleMouseToVirtual(gameOptions.resolutionIndex, windowX, windowY, virtualX, virtualY);
}
