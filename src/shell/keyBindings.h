// Key bindings: which physical keys act as the race's keys, read from base/controls.txt.
//
// The file is text. Blank lines and lines starting with '#' are skipped; the first other line is
// "version 1"; then one action per line: the action, "=", then one or more key names separated by
// spaces. A key listed for an action acts as that action's key (throttle is Up, nitro is Space, ...)
// everywhere: in a race and in the menus. A key listed nowhere acts as itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The actions and the virtual key each one is (what the race and the menus read).
enum class KeyAction : int { Throttle, Brake, Left, Right, Nitro, Camera, Recover, Minimap, Pause, Count };

struct KeyBindings {
    uint8_t actsAs[256];   // by physical virtual-key code: the key it acts as
};

// Every key acts as itself.
KeyBindings identityKeyBindings();
// The bindings of a missing or unusable file: the arrows and W A S D drive, Space and Shift give
// nitro, C, R, M and Escape as themselves.
KeyBindings defaultKeyBindings();
// The text written when the file is missing: the default bindings with a short explanation.
std::string defaultKeyBindingsText();

// A key's name in the file ("Up", "Space", "W", "F5"), or null for a code without one.
const char* keyName(int vk);
// The virtual-key code of a name (letters and names in any case), or 0.
int keyFromName(const std::string& name);

// Reads the file's text. Every line that cannot be used is left out with a problem naming
// `fileName` and the line number; a missing or unknown version gives the default bindings.
KeyBindings parseKeyBindings(const std::string& text, const std::string& fileName,
                             std::vector<std::string>& problems);

// The bindings in use: the defaults until loadKeyBindings.
extern KeyBindings keyBindings;

// Start-up, before the window opens: reads `path` into keyBindings, each problem one line on
// standard error. A missing file is written with the default text (atomically, like the saves);
// a file that cannot be read gives the defaults and is left as it is.
void loadKeyBindings(const std::string& path);

// Combines the key state: keys[vk] is set while any physical key that acts as vk is held on the
// keyboard, or a gamepad holds vk.
void combineKeyState(const KeyBindings& bindings, const bool keyboardKeys[256], const bool padKeys[256],
                     bool keys[256]);
// input.keys from the keyboard's and the pads' state (combineKeyState); a key that goes down is
// also marked in input.keysPressed until the loop's keys have run, so a tap whose press and release
// both arrive between two frames still counts once.
void refreshInputKeys();
