// Gamepads in the game: the mapping of buttons and axes to keys, the menu presses with their
// auto-repeat, and what a pad's coming and going does to a race.
#include "shell/padInput.h"

#include "race/race.h"
#include "shell/keyBindings.h"
#include "shell/shell.h"

#include <cstring>

// The pads by slot, the menu press tracker and the pending pause; handlePadMessage writes the pad
// states, and updatePads reads them every loop turn and after each message.
Gamepads gamepads;

namespace {

// The only keys trackMenuPresses watches. They are the keys menuKeysOfPads can set, so a menu key
// the pads hold here is never lost.
constexpr int menuKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ESCAPE};

bool button(const PadState& pad, PadButton b) { return pad.buttons[int(b)]; }
int axis(const PadState& pad, PadAxis a) { return pad.axes[int(a)]; }

} // namespace

// Keys are cleared first and then ORed over every connected pad, so two pads add up and a
// disconnected slot adds nothing. Example: LeftX at -10000 is past -9830, so Left is held.
void raceKeysOfPads(const PadState pads[maxPads], bool keys[256]) {
    std::memset(keys, 0, 256 * sizeof(bool));
    for (int slot = 0; slot < maxPads; ++slot) {
        const PadState& pad = pads[slot];
        if (!pad.connected)
            continue;
        const int x = axis(pad, PadAxis::LeftX);
        keys[VK_LEFT] |= x < -padStickDeadZone || button(pad, PadButton::DpadLeft);
        keys[VK_RIGHT] |= x > padStickDeadZone || button(pad, PadButton::DpadRight);
        // A strict comparison: a trigger at exactly 9830 does not count as held.
        keys[VK_UP] |= axis(pad, PadAxis::RightTrigger) > padTriggerThreshold || button(pad, PadButton::A);
        keys[VK_DOWN] |= axis(pad, PadAxis::LeftTrigger) > padTriggerThreshold || button(pad, PadButton::B);
        keys[VK_SPACE] |= button(pad, PadButton::X);
        keys['C'] |= button(pad, PadButton::Y);
        keys[VK_ESCAPE] |= button(pad, PadButton::Start);
        keys['R'] |= button(pad, PadButton::Back);
    }
}

void menuKeysOfPads(const PadState pads[maxPads], bool keys[256]) {
    std::memset(keys, 0, 256 * sizeof(bool));
    for (int slot = 0; slot < maxPads; ++slot) {
        const PadState& pad = pads[slot];
        if (!pad.connected)
            continue;
        const int x = axis(pad, PadAxis::LeftX);
        // Y grows downwards, so a push up is a negative Y: -20000 is below -16384 and gives Up.
        const int y = axis(pad, PadAxis::LeftY);
        keys[VK_LEFT] |= x < -padMenuStickThreshold || button(pad, PadButton::DpadLeft);
        keys[VK_RIGHT] |= x > padMenuStickThreshold || button(pad, PadButton::DpadRight);
        keys[VK_UP] |= y < -padMenuStickThreshold || button(pad, PadButton::DpadUp);
        keys[VK_DOWN] |= y > padMenuStickThreshold || button(pad, PadButton::DpadDown);
        keys[VK_RETURN] |= button(pad, PadButton::A);
        keys[VK_ESCAPE] |= button(pad, PadButton::B) || button(pad, PadButton::Start);
    }
}

// For each key, held is stored before the menu check, so the next turn's edge is right. A key
// still held when a menu comes has wasHeld set and armed clear, so it gives nothing. Example: a
// press at 1000 ms repeats at 1400 ms, then 1520 ms and so on.
std::vector<MenuPress> trackMenuPresses(MenuPressTracker& tracker, const bool held[256], bool inMenu, uint32_t nowMs) {
    std::vector<MenuPress> presses;
    for (int key : menuKeys) {
        const bool wasHeld = tracker.held[key];
        tracker.held[key] = held[key];
        if (!held[key] || !inMenu) {
            // Let go, or out of the menus: a key held on into a menu must be pressed afresh there.
            tracker.armed[key] = false;
            continue;
        }
        if (!wasHeld) {
            tracker.armed[key] = true;
            // The signed difference below stays right across a wrap of the millisecond clock. For
            // example, now = 16 against next = 4294967040 gives 272, so the repeat is due.
            tracker.nextRepeatMs[key] = nowMs + padRepeatDelayMs;
            presses.push_back({key, false});
        } else if (tracker.armed[key] && int32_t(nowMs - tracker.nextRepeatMs[key]) >= 0) {
            // One repeat per turn at most: a long stall does not fire a burst.
            tracker.nextRepeatMs[key] = nowMs + padRepeatIntervalMs;
            presses.push_back({key, true});
        }
    }
    return presses;
}

namespace {

enum class PadContext { None, Race, Menu };

// During start-up loading, no pad keys reach the race and no pad presses reach the menus.
PadContext padContext() {
    if (run.startupLoading)
        return PadContext::None;
    return session.gameState == GameState::Race ? PadContext::Race : PadContext::Menu;
}

bool anyPadConnected() {
    for (const PadState& pad : gamepads.pads)
        if (pad.connected)
            return true;
    return false;
}

// The last pad gone in a race: the pause menu now, or as soon as the countdown is over. Nothing
// once the race is finished.
void pauseForLostPad() {
    if (session.gameState != GameState::Race || raceSession.raceFinished)
        return;
    // pauseRace refuses during the countdown. The pause is then left to updatePads, which tries
    // again every turn.
    if (!pauseRace())
        gamepads.pausePending = true;
}

} // namespace

// For added and removed, wParam is the slot itself. For buttons and axes, the slot is the high
// word and the index is the low word. A message with an out-of-range slot, or of any other kind,
// changes nothing and does not run updatePads.
void handlePadMessage(unsigned message, uintptr_t wParam, intptr_t lParam, uint32_t nowMs) {
    const unsigned what = loWord(wParam);
    const unsigned slot = message == WM_PADADDED || message == WM_PADREMOVED ? unsigned(wParam) : hiWord(wParam);
    if (slot >= unsigned(maxPads))
        return;
    PadState& pad = gamepads.pads[slot];
    switch (message) {
    case WM_PADADDED:
        // A new pad starts with nothing held and cancels a pause still waiting for the countdown.
        pad = PadState{};
        pad.connected = true;
        gamepads.pausePending = false;
        break;
    case WM_PADREMOVED:
        // Everything the pad held is let go with it.
        pad = PadState{};
        if (!anyPadConnected())
            pauseForLostPad();
        break;
    case WM_PADBUTTON:
        if (what < unsigned(PadButton::Count))
            pad.buttons[what] = lParam != 0;
        break;
    case WM_PADAXIS:
        if (what < unsigned(PadAxis::Count))
            pad.axes[what] = int(lParam);
        break;
    default:
        return;
    }
    updatePads(nowMs);
}

void updatePads(uint32_t nowMs) {
    // The pending pause ends once it succeeds, or once the race is left or finished.
    if (gamepads.pausePending) {
        if (session.gameState != GameState::Race || raceSession.raceFinished || pauseRace())
            gamepads.pausePending = false;
    }
    const PadContext context = padContext();

    bool raceKeys[256];
    raceKeysOfPads(gamepads.pads, raceKeys);
    // The pad state is still mapped, but outside a race nothing of it reaches the keys.
    if (context != PadContext::Race)
        std::memset(raceKeys, 0, sizeof raceKeys);
    // refreshInputKeys runs only when the pads' race keys change.
    if (std::memcmp(raceKeys, input.padKeys, sizeof raceKeys) != 0) {
        std::memcpy(input.padKeys, raceKeys, sizeof raceKeys);
        refreshInputKeys();
    }

    bool menuHeld[256];
    menuKeysOfPads(gamepads.pads, menuHeld);
    for (const MenuPress& press : trackMenuPresses(gamepads.menu, menuHeld, context == PadContext::Menu, nowMs)) {
        // Each press goes through windowProc as a key down and then a key up, marked as coming
        // from a pad. A repeat also carries the repeat bit that handleMenuKey reads.
        windowProc(WM_KEYDOWN, uintptr_t(press.key), KEY_FROM_PAD_BIT | (press.repeat ? KEY_REPEAT_BIT : 0));
        windowProc(WM_KEYUP, uintptr_t(press.key), KEY_FROM_PAD_BIT);
    }
}
