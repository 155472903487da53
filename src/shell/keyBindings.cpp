// Key bindings: the file's reader and writer, and the key state combined from the keyboard and
// the gamepads.
#include "shell/keyBindings.h"

#include "common/fileIo.h"
#include "game/gameState.h"
#include "platform/platform.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

struct ActionInfo {
    const char* name;
    int key;
};
// Indexed by KeyAction. Each entry holds the action's name in the file and the key code that every
// key bound to the action acts as.
constexpr ActionInfo actions[int(KeyAction::Count)] = {
    {"throttle", VK_UP}, {"brake", VK_DOWN}, {"left", VK_LEFT},   {"right", VK_RIGHT},  {"nitro", VK_SPACE},
    {"camera", 'C'},     {"recover", 'R'},   {"minimap", 'M'},    {"pause", VK_ESCAPE},
};

struct NamedKey {
    const char* name;
    int key;
};
// Key names beyond letters, digits and F1 to F12. keyName and keyFromName both look names up here.
constexpr NamedKey namedKeys[] = {
    {"Up", VK_UP},         {"Down", VK_DOWN},     {"Left", VK_LEFT},       {"Right", VK_RIGHT},
    {"Space", VK_SPACE},   {"Shift", VK_SHIFT},   {"Ctrl", VK_CONTROL},    {"Alt", VK_MENU},
    {"Enter", VK_RETURN},  {"Tab", VK_TAB},       {"Backspace", VK_BACK},  {"Escape", VK_ESCAPE},
    {"Home", VK_HOME},     {"End", VK_END},       {"PageUp", VK_PRIOR},    {"PageDown", VK_NEXT},
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Pause", VK_PAUSE},
};

// The only version line parseKeyBindings accepts, "version 1".
constexpr int keyBindingsVersion = 1;
// Files larger than this, 64 KiB, are not read, and the defaults are used instead.
constexpr size_t maxBindingsFileSize = 64 * 1024;

// Case-insensitive whole-word equality: "pageup" matches "PageUp", but "Page" does not, because
// both strings must end at the same index.
bool sameWord(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// Splits a line on whitespace. An empty or blank line gives an empty vector.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

std::string where(const std::string& fileName, int lineNumber) {
    return fileName + ":" + std::to_string(lineNumber) + ": ";
}

} // namespace

// The defaults apply from static initialisation until loadKeyBindings replaces them.
KeyBindings keyBindings = defaultKeyBindings();

KeyBindings identityKeyBindings() {
    KeyBindings bindings;
    // Every key code acts as itself; this is the base that bindings are laid over.
    for (int vk = 0; vk < 256; ++vk)
        bindings.actsAs[vk] = uint8_t(vk);
    return bindings;
}

KeyBindings defaultKeyBindings() {
    KeyBindings bindings = identityKeyBindings();
    // W, A, S, D and Shift act as the arrow keys and Space, so both sets of keys drive the car.
    bindings.actsAs['W'] = VK_UP;
    bindings.actsAs['S'] = VK_DOWN;
    bindings.actsAs['A'] = VK_LEFT;
    bindings.actsAs['D'] = VK_RIGHT;
    bindings.actsAs[VK_SHIFT] = VK_SPACE;
    return bindings;
}

// This text parses to exactly what defaultKeyBindings returns.
std::string defaultKeyBindingsText() {
    return "# Quelvane controls. One action per line: the action, \"=\", then one or more key names.\n"
           "# A key listed here acts as its action's key in the race and in the menus; a key listed\n"
           "# nowhere acts as itself. Key names: A..Z, 0..9, F1..F12, Up, Down, Left, Right, Space,\n"
           "# Shift, Ctrl, Alt, Enter, Tab, Backspace, Escape, Home, End, PageUp, PageDown, Insert,\n"
           "# Delete, Pause. Delete this file to get the defaults back.\n"
           "version 1\n"
           "throttle = Up W\n"
           "brake = Down S\n"
           "left = Left A\n"
           "right = Right D\n"
           "nitro = Space Shift\n"
           "camera = C\n"
           "recover = R\n"
           "minimap = M\n"
           "pause = Escape\n";
}

const char* keyName(int vk) {
    // Holds one buffer per character code; the second byte of each stays zero from static
    // initialisation. For example, vk 'Q' (81) returns "Q", and the pointer stays valid after the
    // call returns.
    static char single[128][2];
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        single[vk][0] = char(vk);
        return single[vk];
    }
    static const char* functionKeys[12] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // F1 to F12 are taken as twelve consecutive codes starting at VK_F1.
    if (vk >= VK_F1 && vk < VK_F1 + 12)
        return functionKeys[vk - VK_F1];
    for (const NamedKey& named : namedKeys)
        if (named.key == vk)
            return named.name;
    // Any code with no name gives nullptr.
    return nullptr;
}

int keyFromName(const std::string& name) {
    // A single letter or digit maps to its upper-case character code, so "w" gives 'W'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    for (int f = 0; f < 12; ++f)
        if (sameWord(name, keyName(VK_F1 + f)))
            return VK_F1 + f;
    for (const NamedKey& named : namedKeys)
        if (sameWord(name, named.name))
            return named.key;
    // 0 means the name is unknown. Callers treat it as failure, so code 0 can never be bound.
    return 0;
}

KeyBindings parseKeyBindings(const std::string& text, const std::string& fileName,
                             std::vector<std::string>& problems) {
    // The parse starts from identity, not from the defaults. A key the file names nowhere acts as
    // itself, and listed records keys already bound so that a later line cannot bind them again.
    KeyBindings bindings = identityKeyBindings();
    bool listed[256] = {};
    bool versionSeen = false;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        // The first word is never empty, so reading w[0][0] is in range. Any line whose first word
        // starts with '#' is a comment.
        if (w.empty() || w[0][0] == '#')
            continue;
        // The first line that is neither blank nor a comment must be exactly "version 1", with
        // "version" matched case-sensitively. Otherwise the defaults are returned at once and the
        // rest of the file is not read.
        if (!versionSeen) {
            if (w.size() == 2 && w[0] == "version" && w[1] == std::to_string(keyBindingsVersion)) {
                versionSeen = true;
                continue;
            }
            if (w[0] == "version")
                problems.push_back(where(fileName, lineNumber) + "unknown version \"" + line +
                                   "\"; the default controls are used");
            else
                problems.push_back(fileName + ": no \"version 1\" line before the bindings; the default controls are used");
            return defaultKeyBindings();
        }
        // "action = key ...", with or without spaces around "=".
        const size_t equals = line.find('=');
        // Splitting at '=' makes "throttle=Up W" and "throttle = Up W" parse alike. The text
        // before '=' must be exactly one word.
        const std::vector<std::string> left = words(line.substr(0, equals == std::string::npos ? 0 : equals));
        const std::vector<std::string> keys = equals == std::string::npos ? std::vector<std::string>{} : words(line.substr(equals + 1));
        if (equals == std::string::npos || left.size() != 1 || keys.empty()) {
            problems.push_back(where(fileName, lineNumber) + "not \"action = key ...\"; the line is ignored");
            continue;
        }
        int action = -1;
        // Action names are unique, so at most one matches, even though the loop does not stop at a
        // match.
        for (int a = 0; a < int(KeyAction::Count); ++a)
            if (sameWord(left[0], actions[a].name))
                action = a;
        if (action < 0) {
            problems.push_back(where(fileName, lineNumber) + "unknown action \"" + left[0] + "\"; the line is ignored");
            continue;
        }
        std::string bad;
        std::vector<int> codes;
        // The first bad name ends the scan, and none of that line's keys are bound: each line is
        // applied whole or not at all.
        for (const std::string& name : keys) {
            const int vk = keyFromName(name);
            if (vk == 0)
                bad = "unknown key name \"" + name + "\"";
            else if (listed[vk])
                bad = "key \"" + name + "\" is bound on an earlier line";
            else
                codes.push_back(vk);
            if (!bad.empty())
                break;
        }
        if (!bad.empty()) {
            problems.push_back(where(fileName, lineNumber) + bad + "; the line is ignored");
            continue;
        }
        for (int vk : codes) {
            listed[vk] = true;
            // Bindings only add; they never remove a key from its own action. "brake = Up" makes
            // Up act as Down, so Up no longer throttles, but Down keeps braking through identity.
            bindings.actsAs[vk] = uint8_t(actions[action].key);
        }
    }
    // A file holding only comments and blank lines also falls back to the defaults.
    if (!versionSeen) {
        problems.push_back(fileName + ": no \"version 1\" line; the default controls are used");
        return defaultKeyBindings();
    }
    return bindings;
}

void loadKeyBindings(const std::string& path) {
    removeStaleTemporaryFile(path);
    std::vector<uint8_t> bytes;
    std::string why;
    switch (readSmallFile(path, bytes, maxBindingsFileSize, &why)) {
    // With no file, the defaults are used and the default text is written out, so the next run
    // reads the same bindings from the file.
    case FileReadResult::Missing: {
        keyBindings = defaultKeyBindings();
        const std::string text = defaultKeyBindingsText();
        writeFileAtomically(path, text.data(), text.size());   // a failure is told on standard error
        return;
    }
    case FileReadResult::Unreadable:
        std::fprintf(stderr, "%s cannot be read (%s); the default controls are used\n", path.c_str(), why.c_str());
        keyBindings = defaultKeyBindings();
        return;
    case FileReadResult::TooLarge:
        std::fprintf(stderr, "%s is larger than %zu bytes; the default controls are used\n", path.c_str(),
                     maxBindingsFileSize);
        keyBindings = defaultKeyBindings();
        return;
    case FileReadResult::Read:
        break;
    }
    std::vector<std::string> problems;
    // The parse itself never fails. Each problem is printed on its own line to standard error, and
    // the bindings built from the good lines are kept.
    keyBindings = parseKeyBindings(std::string(bytes.begin(), bytes.end()), path, problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
}

void refreshInputKeys() {
    bool combined[256];
    combineKeyState(keyBindings, input.keyboardKeys, input.padKeys, combined);
    for (int vk = 0; vk < 256; ++vk) {
        // keysPressed is set only when a key goes from up to down; it is never cleared here.
        if (combined[vk] && !input.keys[vk])
            input.keysPressed[vk] = true;
        input.keys[vk] = combined[vk];
    }
}

void combineKeyState(const KeyBindings& bindings, const bool keyboardKeys[256], const bool padKeys[256],
                     bool keys[256]) {
    // Gamepad keys are taken as they are, without passing through the bindings.
    for (int vk = 0; vk < 256; ++vk)
        keys[vk] = padKeys[vk];
    for (int physical = 0; physical < 256; ++physical)
        if (keyboardKeys[physical])
            keys[bindings.actsAs[physical]] = true;
}
