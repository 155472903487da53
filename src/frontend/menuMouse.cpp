// The cursor in the menus' 800 x 600 virtual coordinates.
#include "frontend/frontend.h"

bool scaleMouseToVirtual(int resolution, int windowX, int windowY, int& virtualX, int& virtualY) {
    // 1024 x 768 uses 0.78, not 0.78125: its virtual height ends at 598.
    static const float factors[5] = {1.25f, 1.0f, 0.78f, 0.625f, 0.5f};
    if (resolution < 0 || resolution > 4)
        return false;
    if (resolution == 1) {
        virtualX = windowX;
        virtualY = windowY;
        return true;
    }
    virtualX = int(float(windowX) * factors[resolution]);
    virtualY = int(float(windowY) * factors[resolution]);
    return true;
}
