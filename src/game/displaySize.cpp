// The size the game draws at and where its 800 x 600 screens lie, for the run's display mode.
#include "common/virtualScreen.h"
#include "game/gameState.h"

namespace {
bool desktopSizeKnown() {
    return run.displayMode == DisplayMode::Desktop && run.desktopWidth > 0 && run.desktopHeight > 0;
}
}  // namespace

bool drawingSize(int& width, int& height) {
    if (desktopSizeKnown()) {
        width = run.desktopWidth;
        height = run.desktopHeight;
        return true;
    }
    return resolutionSize(gameOptions.resolutionIndex, width, height);
}

void layerScreenSize(int& width, int& height) {
    if (desktopSizeKnown()) {
        width = run.desktopWidth;
        height = run.desktopHeight;
        return;
    }
    width = gameOptions.screenWidth;
    height = gameOptions.screenHeight;
}

bool centredVirtualScreenArea(VirtualScreenArea& area) {
    if (!desktopSizeKnown())
        return false;
    area = centredVirtualScreen(run.desktopWidth, run.desktopHeight);
    return true;
}
