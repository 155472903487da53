// The message pump: SDL's events become the window messages the game's window procedure expects.
#include "platform/platformLocal.h"

#include <SDL.h>

#include <deque>

namespace {

// Translated messages wait here in arrival order; peekMessage takes from the front, while
// postQuitMessage and the gamepad layer append at the back.
std::deque<WindowMessage> pending;
bool activeSent = true;       // the window starts active, as the game assumes
// Remembered so that regaining focus while minimised does not report the window as active.
bool minimised = false;

void queue(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    pending.push_back(WindowMessage{message, wParam, lParam});
}

// Activation is sent only when it changes: SDL reports focus and minimising separately.
void queueActivation(bool active) {
    if (active == activeSent)
        return;
    activeSent = active;
    // WA_ACTIVE or WA_INACTIVE goes in the low word and 1 in the high word when minimised:
    // minimising sends WA_INACTIVE | 1 << 16 = 0x10000.
    queue(WM_ACTIVATE, uintptr_t(active ? WA_ACTIVE : WA_INACTIVE) | (uintptr_t(minimised ? 1 : 0) << 16));
}

void translateWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        queueActivation(!minimised);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        queueActivation(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        queueActivation(false);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        minimised = false;
        // Restoring reports the window active only if it already has the keyboard focus; otherwise
        // a later focus-gained event does it.
        if (sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_INPUT_FOCUS))
            queueActivation(true);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The new client size with width in the low word and height in the high word, as WM_SIZE
        // expects.
        queue(WM_SIZE, 0, makeLParam(unsigned(e.data1), unsigned(e.data2)));
        break;
    default:
        break;
    }
}

void translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        // The window's close button, the window manager's close request, SIGINT or SIGTERM.
        queue(WM_CLOSE);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys with no virtual-key code (0) are dropped; the repeat bit is set only on a key-down
        // SDL marks as repeated.
        if (int vk = virtualKeyFromKeycode(e.key.keysym.sym))
            queue(e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, uintptr_t(vk),
                  e.type == SDL_KEYDOWN && e.key.repeat ? KEY_REPEAT_BIT : 0);
        break;
    case SDL_MOUSEMOTION:
        queue(WM_MOUSEMOVE, 0, makeLParam(unsigned(e.motion.x), unsigned(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const intptr_t where = makeLParam(unsigned(e.button.x), unsigned(e.button.y));
        // Only the left and right buttons have messages; the middle and other buttons are dropped.
        if (e.button.button == SDL_BUTTON_LEFT)
            queue(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, where);
        else if (e.button.button == SDL_BUTTON_RIGHT)
            queue(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, where);
        break;
    }
    default:
        // Every other event goes to the gamepad layer, which ignores what it does not recognise.
        translateGamepadEvent(e, queue);
        break;
    }
}

} // namespace

int virtualKeyFromKeycode(int32_t keycode) {
    // Letters and digits map onto upper-case ASCII by offset (SDLK_c gives 'C'), and F1..F12 by
    // offset from VK_F1, since both ranges are consecutive in SDL and in the virtual-key codes.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return 'A' + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return '0' + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return VK_F1 + (keycode - SDLK_F1);
    switch (keycode) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    // Both Enter keys give VK_RETURN, and the left and right Shift, Ctrl and Alt keys merge into
    // one code each.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    default: return 0;
    }
}

bool peekMessage(WindowMessage& message) {
    // Events are polled only while the queue is empty and only until one yields a message, so
    // messages already waiting, such as WM_QUIT, come out first; events with no translation are
    // consumed along the way. Before SDL's event system starts, only queued messages are returned.
    if (pending.empty() && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (pending.empty() && SDL_PollEvent(&e))
            translate(e);
    }
    if (pending.empty())
        return false;
    message = pending.front();
    pending.pop_front();
    return true;
}

intptr_t dispatchMessage(const WindowMessage& message) {
    // Before a window procedure is set, messages go to defWindowProc, which drops them with result
    // 0.
    if (!windowProcedure)
        return defWindowProc(message.message, message.wParam, message.lParam);
    return windowProcedure(message.message, message.wParam, message.lParam);
}

intptr_t defWindowProc(unsigned, uintptr_t, intptr_t) { return 0; }

// The exit code travels as its unsigned bit pattern in wParam, so -1 arrives as 0xFFFFFFFF.
void postQuitMessage(int exitCode) { queue(WM_QUIT, uintptr_t(unsigned(exitCode))); }
