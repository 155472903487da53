// The "WRONG WAY" sign of the race interface, over the picture while the wrong-way rule says so.
#include "render/raceInterfaceLocal.h"
#include "render/render.h"

void drawWrongWaySign(bool shown) {
    if (!shown)
        return;
    // Centred: nine characters at the large font's advance of 13.
    textColor = 1;
    printLarge(400 - 9 * 13 / 2, 430, 1, "WRONG WAY");
    textColor = 0;
}
