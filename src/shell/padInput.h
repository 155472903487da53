// Gamepads in the game: in a race a pad holds the keys the driving code reads (input.keys through
// input.padKeys); in the menus it presses the menu keys, as WM_KEYDOWN then WM_KEYUP messages.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <vector>

// One pad as its messages left it.
struct PadState {
    bool connected = false;
    bool buttons[int(PadButton::Count)] = {};
    int axes[int(PadAxis::Count)] = {};   // sticks -32768..32767 (x right, y down), triggers 0..32767
};

// A stick past 30 % of full deflection steers; a trigger past 30 % of its travel counts as held.
constexpr int padStickDeadZone = 9830;
constexpr int padTriggerThreshold = 9830;
// In the menus a stick is a direction past half its deflection: a deliberate push.
constexpr int padMenuStickThreshold = 16384;

// Menu auto-repeat while a direction or button is held: the first repeat after 400 ms, then every
// 120 ms.
constexpr uint32_t padRepeatDelayMs = 400;
constexpr uint32_t padRepeatIntervalMs = 120;

// The keys the pads hold in a race (every connected pad together): stick or d-pad left/right ->
// Left/Right, right trigger or A -> Up, left trigger or B -> Down, X -> Space, Y -> C,
// Start -> Escape, Back -> R.
void raceKeysOfPads(const PadState pads[maxPads], bool keys[256]);
// The menu keys the pads hold: stick or d-pad -> the arrows, A -> Enter, B and Start -> Escape.
void menuKeysOfPads(const PadState pads[maxPads], bool keys[256]);

// Turns held menu keys into presses: a key that goes down while in a menu is pressed once, and
// repeats while held. A key already held when the menu came (say A held across the end of a race)
// gives nothing until it is let go and pressed again.
struct MenuPressTracker {
    bool held[256] = {};
    bool armed[256] = {};            // went down in a menu: may repeat
    uint32_t nextRepeatMs[256] = {};
};
struct MenuPress {
    int key;
    bool repeat;
};
// `held` is what menuKeysOfPads gives now; it is tracked in every context so that the edges are
// right, and presses come out only when `inMenu`.
std::vector<MenuPress> trackMenuPresses(MenuPressTracker& tracker, const bool held[256], bool inMenu, uint32_t nowMs);

// ---- The game's pads -------------------------------------------------------------------------

struct Gamepads {
    PadState pads[maxPads];
    MenuPressTracker menu;
    // The last pad was pulled out during the start countdown: the race pauses as soon as it may,
    // unless it ends first or a pad comes back.
    bool pausePending = false;
};
extern Gamepads gamepads;

// The window procedure's WM_PADADDED, WM_PADREMOVED, WM_PADBUTTON and WM_PADAXIS.
void handlePadMessage(unsigned message, uintptr_t wParam, intptr_t lParam, uint32_t nowMs);
// Every loop turn, and after each pad message: the race keys (none outside a race), the menu
// presses and repeats, the pending pause.
void updatePads(uint32_t nowMs);
