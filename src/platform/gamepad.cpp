// Gamepads through SDL's game-controller layer (its built-in mapping database): pads opened and
// closed as they are plugged in and pulled out, their events turned into WM_PAD* messages, and
// virtual pads for tests.
#include "platform/platformLocal.h"

#include <SDL.h>

#include <cstdio>

namespace {

// Set only when the game-controller subsystem started; stopGamepads and attachVirtualPad check it
// before touching any pad.
bool padSystemRunning = false;
// pads and padIds are parallel by slot: a slot is free while its pad is null, and padIds is only
// compared for filled slots, so an id left behind in a freed slot never matches.
SDL_GameController* pads[maxPads] = {};
SDL_JoystickID padIds[maxPads] = {};

// The virtual pads tests plug in, held open so that their buttons and axes can be set.
constexpr int maxVirtualPads = 8;
SDL_Joystick* virtualPads[maxVirtualPads] = {};

// Finds the slot holding the pad with this instance id, or -1; button, axis and removal events
// identify a pad by instance id, not by device index.
int slotOfInstance(SDL_JoystickID id) {
    for (int slot = 0; slot < maxPads; ++slot)
        if (pads[slot] && padIds[slot] == id)
            return slot;
    return -1;
}

// SDL's button and axis numbers for ours; -1 for those the game has no name for.
int padButtonFromSdl(int button) {
    // SDL's number passes through unchanged because PadButton follows SDL's order, as the asserts
    // below check at its ends; any SDL button after DPAD_RIGHT gives -1.
    return button >= SDL_CONTROLLER_BUTTON_A && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? button : -1;
}
static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT && int(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(int(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && int(PadAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY);

// Packs the button or axis into the low word and the slot into the high word, as loWord and hiWord
// read them: button 3 on slot 2 gives 0x20003.
uintptr_t padWParam(int what, int slot) { return uintptr_t(what) | (uintptr_t(slot) << 16); }

// Takes the lowest free slot; a pad already in a slot, or one arriving when all slots are full, is
// skipped, so the game hears WM_PADADDED once per slot.
void openPad(int deviceIndex, PadMessageSink queue) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (slotOfInstance(id) >= 0)
        return;   // already open (SDL can report a pad twice at start)
    int slot = 0;
    while (slot < maxPads && pads[slot])
        ++slot;
    if (slot == maxPads) {
        std::fprintf(stderr, "A gamepad was plugged in, but %d are in use already: it is ignored.\n", maxPads);
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        std::fprintf(stderr, "A gamepad could not be opened: %s\n", SDL_GetError());
        return;
    }
    pads[slot] = pad;
    // The id is read back from the opened pad so that later events, which carry instance ids, find
    // this slot.
    padIds[slot] = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    queue(WM_PADADDED, uintptr_t(slot), 0);
}

// The slot is freed before the game is told, so the next pad plugged in may take the same slot
// number.
void closePad(int slot, PadMessageSink queue) {
    SDL_GameControllerClose(pads[slot]);
    pads[slot] = nullptr;
    queue(WM_PADREMOVED, uintptr_t(slot), 0);
}

} // namespace

// Until this succeeds no controller events arrive and attachVirtualPad refuses; a failure leaves
// padSystemRunning false.
void startGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "SDL could not start its game-controller system (no gamepads): %s\n", SDL_GetError());
        return;
    }
    padSystemRunning = true;
}

// Closes virtual pads before real ones; no WM_PADREMOVED is queued for the pads closed here.
void stopGamepads() {
    if (!padSystemRunning)
        return;
    for (SDL_Joystick*& joystick : virtualPads)
        if (joystick) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
        }
    for (SDL_GameController*& pad : pads)
        if (pad) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
    padSystemRunning = false;
}

// Returns true for every controller event type, whether or not a message was queued (an unknown
// slot or button queues nothing); false for any other event.
bool translateGamepadEvent(const SDL_Event& e, PadMessageSink queue) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        openPad(e.cdevice.which, queue);   // a device index
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A pad that never got a slot, for instance one refused when all slots were full, has
        // nothing to close.
        if (const int slot = slotOfInstance(e.cdevice.which); slot >= 0)   // an instance id
            closePad(slot, queue);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int slot = slotOfInstance(e.cbutton.which);
        const int button = padButtonFromSdl(e.cbutton.button);
        if (slot >= 0 && button >= 0)
            queue(WM_PADBUTTON, padWParam(button, slot), e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int slot = slotOfInstance(e.caxis.which);
        if (slot >= 0 && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
            queue(WM_PADAXIS, padWParam(e.caxis.axis, slot), intptr_t(e.caxis.value));
        return true;
    }
    default:
        return false;
    }
}

int openPadCount() {
    int count = 0;
    for (SDL_GameController* pad : pads)
        count += pad ? 1 : 0;
    return count;
}

// Takes the lowest free handle, attaches a virtual device and opens it as a joystick; that open
// joystick is what the setters below drive, while the pump sees the device arrive like a real pad.
int attachVirtualPad() {
    if (!padSystemRunning) {
        std::fprintf(stderr, "No virtual gamepad: the game-controller system is not running.\n");
        return -1;
    }
    int handle = 0;
    while (handle < maxVirtualPads && virtualPads[handle])
        ++handle;
    if (handle == maxVirtualPads)
        return -1;
    // Typed as a game controller with the standard buttons and axes, SDL maps it like a real pad.
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quelvane test pad";
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex < 0) {
        std::fprintf(stderr, "No virtual gamepad: %s\n", SDL_GetError());
        return -1;
    }
    virtualPads[handle] = SDL_JoystickOpen(deviceIndex);
    if (!virtualPads[handle]) {
        std::fprintf(stderr, "No virtual gamepad: %s\n", SDL_GetError());
        // The device is detached again so no attached device is left without a handle.
        SDL_JoystickDetachVirtual(deviceIndex);
        return -1;
    }
    return handle;
}

// Null for a handle out of range or not attached, so the setters do nothing for it.
static SDL_Joystick* virtualPad(int pad) {
    return pad >= 0 && pad < maxVirtualPads ? virtualPads[pad] : nullptr;
}

void setVirtualPadButton(int pad, PadButton button, bool down) {
    if (SDL_Joystick* joystick = virtualPad(pad))
        SDL_JoystickSetVirtualButton(joystick, int(button), down ? 1 : 0);
}

void setVirtualPadAxis(int pad, PadAxis axis, int value) {
    if (SDL_Joystick* joystick = virtualPad(pad))
        SDL_JoystickSetVirtualAxis(joystick, int(axis), Sint16(value < -32768 ? -32768 : value > 32767 ? 32767 : value));
}

void detachVirtualPad(int pad) {
    SDL_Joystick* joystick = virtualPad(pad);
    if (!joystick)
        return;
    // The instance id is read while the joystick is still open, since it is needed after closing
    // to find the device index.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    virtualPads[pad] = nullptr;
    // Device indices move as devices come and go: find the pad's index now.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
}
