// The way back on the road in the race interface: the hints a stuck player gets (the R key, and
// how reverse engages) and the fade to black under which the car is put back. Only reads the
// race state; the race's update step (advancePlayerRecovery) moves it on.
#include "render/draw2d.h"
#include "render/render.h"

#include "race/race.h"

#include <cstring>

namespace {

// Large-font hints centred on the 800-wide screen over a dark band, in the lower third where the
// drift line, the countdown and the results leave room; the reverse hint above the key's, clear
// of the speedometer.
constexpr int hintAdvance = 13;        // printLarge's pen advance
constexpr int recoveryHintY = 170;
constexpr int reverseHintY = 212;

void drawHint(int y, const char* text) {
    const int width = int(std::strlen(text)) * hintAdvance;
    const int x = (800 - width) / 2;
    beginScreen2d();
    unlit2d();
    depthTest2d(false);
    texturing2d(false);
    blend2d(Blend2d::Alpha);
    color2d(0.0f, 0.0f, 0.0f, 0.55f);
    quad2d(float(x - 12), float(y - 9), float(x + width + 12), float(y + 30));
    texturing2d(true);
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    endScreen2d();
    printLarge(x, y, 0, "%s", text);
}

void drawFade(float level) {
    beginScreen2d();
    unlit2d();
    depthTest2d(false);
    texturing2d(false);
    blend2d(Blend2d::Alpha);
    color2d(0.0f, 0.0f, 0.0f, level);
    windowQuad2d();
    texturing2d(true);
    blend2d(Blend2d::Off);
    depthTest2d(true);
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    endScreen2d();
}

}  // namespace

const char* const recoveryHintText = "Press R to get back on the road";
const char* const reverseHintText = "Release and hold Down to reverse";

void drawRecoveryOverlay() {
    if (recoveryHintDue())
        drawHint(recoveryHintY, recoveryHintText);
    if (reverseHintDue())
        drawHint(reverseHintY, reverseHintText);
    const float fade = recoveryFadeLevel();
    if (fade > 0.0f)
        drawFade(fade);
}

void recoveryHintBox(int line, int& x0, int& y0, int& x1, int& y1) {
    const char* text = line == 0 ? recoveryHintText : reverseHintText;
    const int width = int(std::strlen(text)) * hintAdvance;
    x0 = (800 - width) / 2;
    x1 = x0 + width;
    y0 = line == 0 ? recoveryHintY : reverseHintY;
    y1 = y0 + 27;
}
