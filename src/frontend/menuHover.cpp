// The menu's hover highlights: which item lies under the cursor, with the hover sound when the
// cursor has just come onto one.
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"

#include "audio/audio.h"
#include "game/gameState.h"

bool cursorIn(const Rect& r) { return r.contains(input.mouseX, input.mouseY); }

namespace {

// Sets a hover flag to whether the cursor is inside its rectangle, with the hover sound when the
// cursor has just come onto the item.
void hover(int flag, const Rect& r) {
    const bool inside = cursorIn(r);
    if (inside && !input.hoverFlags[flag])
        if (gameOptions.soundOn)
            soundMenuHover.play();
    input.hoverFlags[flag] = inside;
}

}  // namespace

void updateHoverFlags() {
    switch (session.gameState) {
    case GameState::MainMenu:
        hover(0, rowA); hover(1, rowB); hover(2, rowC); hover(3, rowD); hover(4, rowE);
        break;
    case GameState::QuitConfirm:
        hover(0, rowD); hover(4, rowE);
        break;
    case GameState::Tuning:
        hover(0, rowE);
        for (int k = 0; k < 6; ++k)
            hover(1 + k, packetRects[k]);
        break;
    case GameState::RacingSeries:
        hover(1, rowC); hover(2, rowD); hover(3, rowE);
        break;
    case GameState::Garage:
        hover(1, rowA); hover(2, rowB); hover(3, rowC); hover(4, rowD); hover(0, rowE);
        break;
    case GameState::Pause:
        hover(1, rowC); hover(2, rowD); hover(3, rowE);
        break;
    case GameState::SelectRace:
        hover(0, rowA); hover(1, rowC); hover(2, rowD); hover(3, rowE);
        break;
    case GameState::Options:
        hover(0, rowD); hover(4, rowE);
        break;
    default:
        break;
    }
}
