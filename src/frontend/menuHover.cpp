// The menu's hover highlights: which item lies under the cursor, with the hover sound when the
// cursor has just come onto one.
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"

#include "audio/audio.h"
#include "game/gameState.h"

bool cursorIn(const Rect& r) { return r.contains(input.mouseX, input.mouseY); }

std::span<const MenuItem> hoverItems(GameState screen) {
    switch (screen) {
    case GameState::MainMenu: return mainMenuItems::column;
    case GameState::QuitConfirm: return quitItems::column;
    case GameState::RacingSeries: return seriesItems::column;
    case GameState::Garage: return garageItems::column;
    case GameState::SelectRace: return raceChoiceItems::column;
    case GameState::Pause: return pauseItems::column;
    case GameState::Options: return optionsItems::column;
    case GameState::Tuning: {
        static constexpr MenuItem items[] = {tuningItems::back,       tuningItems::packets[0], tuningItems::packets[1],
                                             tuningItems::packets[2], tuningItems::packets[3], tuningItems::packets[4],
                                             tuningItems::packets[5]};
        return items;
    }
    default: return {};
    }
}

void updateHoverFlags() {
    followMenuScreen();
    // A pointer that moved since a key took the lead leads again, from this very message on.
    if (input.menuKeyboard && (input.mouseX != input.menuKeyMouseX || input.mouseY != input.menuKeyMouseY))
        input.menuKeyboard = false;
    // In keyboard mode the highlighted item is lit as if the cursor stood on it.
    const MenuItem* keyItem = keyHighlightedItem();
    for (const MenuItem& item : hoverItems(session.gameState)) {
        if (item.hoverFlag < 0 || item.hoverFlag >= hoverFlagCount)
            continue;
        // The hover sound when the cursor has just come onto the item.
        const bool inside = keyItem ? item.rect == keyItem->rect : cursorIn(item.rect);
        if (inside && !input.hoverFlags[item.hoverFlag])
            if (gameOptions.soundOn)
                soundMenuHover.play();
        input.hoverFlags[item.hoverFlag] = inside;
    }
    // While the pointer leads, the keys go on from the item under it.
    if (!input.menuKeyboard)
        if (const MenuKeyOrder* order = menuKeyOrder(session.gameState))
            for (std::size_t i = 0; i < order->items.size(); ++i)
                if (cursorIn(order->items[i].rect))
                    input.menuHighlight = int(i);
}
