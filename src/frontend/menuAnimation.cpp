// The menu's animations: the fade and zoom of a screen change and the glow of the buttons.
#include "frontend/frontend.h"
#include "game/gameState.h"

#include <algorithm>
#include <cmath>

MenuAnimation menuAnimation;

void animateScreenChange() {
    // The old screen fades out; in the frame it reaches 0 the new one is shown and starts to fade
    // in. If gameState returns to the shown screen meanwhile, the fade simply turns round.
    if (session.shownState != session.gameState) {
        session.stateFade -= 0.05f * frameClock.frameFactor;
        if (session.stateFade <= 0.0f) {
            session.stateFade = 0.0f;
            session.shownState = session.gameState;
        }
    }
    if (session.shownState == session.gameState)
        session.stateFade = std::min(session.stateFade + 0.05f * frameClock.frameFactor, 1.0f);
    menuAnimation.screenAlpha = float(1.0 - std::cos(double(session.stateFade) * 1.5707));
    menuAnimation.screenZoom = float(1.05 - 0.05 * double(session.stateFade));
}

void animateButtonGlow(bool hovered, int index) {
    if (index < 0 || index >= hoverFlagCount)
        return;
    // Up in about 13 frames while hovered, down over 50 once the cursor has left.
    if (hovered)
        menuAnimation.buttonGlow[index] = std::min(menuAnimation.buttonGlow[index] + 0.08f * frameClock.frameFactor, 1.0f);
    else
        menuAnimation.buttonGlow[index] = std::max(menuAnimation.buttonGlow[index] - 0.02f * frameClock.frameFactor, 0.0f);
}
