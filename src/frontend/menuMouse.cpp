// The cursor in the menus' 800 x 600 virtual coordinates.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

bool scaleMouseToVirtual(int resolution, int screenX, int screenY, int& virtualX, int& virtualY) {
    // 1024 x 768 uses 0.78, not 0.78125: its virtual height ends at 598.
    static const float factors[5] = {1.25f, 1.0f, 0.78f, 0.625f, 0.5f};
    if (resolution < 0 || resolution > 4)
        return false;
    if (resolution == 1) {
        virtualX = screenX;
        virtualY = screenY;
        return true;
    }
    virtualX = int(float(screenX) * factors[resolution]);
    virtualY = int(float(screenY) * factors[resolution]);
    return true;
}

void readMenuMouse() {
    int x = 0, y = 0;
    getCursorPos(x, y);
    scaleMouseToVirtual(resolutionIndex, x, y, mouseX, mouseY);
}
