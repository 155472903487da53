// Platform layer: window and GL context, Win32-style window messages with virtual-key codes,
// display modes, message boxes, the timer and the desktop's "open". Built over SDL2; no
// other folder includes SDL.
#pragma once

#include <cstdint>

// ---- Window messages -------------------------------------------------------------------------
// The message numbers, parameters and key codes are those of the Win32 window procedure the game
// was written against, so the window procedure reads as it would there.

constexpr unsigned WM_SIZE = 0x0005;         // lParam: client width (low word), height (high word)
constexpr unsigned WM_ACTIVATE = 0x0006;     // wParam: WA_* (low word), minimised flag (high word)
constexpr unsigned WM_CLOSE = 0x0010;        // the window manager asks the window to close
constexpr unsigned WM_QUIT = 0x0012;         // posted by postQuitMessage; wParam: exit code
constexpr unsigned WM_KEYDOWN = 0x0100;      // wParam: virtual-key code; auto-repeat sends it again,
                                             // with KEY_REPEAT_BIT set in lParam
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_SYSCOMMAND = 0x0112;   // wParam: SC_* command
constexpr unsigned WM_MOUSEMOVE = 0x0200;    // lParam: client x (low word), y (high word)
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;

// Gamepads, in the application's message range. A pad is a slot 0..maxPads-1, given when it is
// plugged in and free again when it is pulled out.
constexpr unsigned WM_PADADDED = 0x8001;     // wParam: slot
constexpr unsigned WM_PADREMOVED = 0x8002;   // wParam: slot; its buttons and axes count as released
constexpr unsigned WM_PADBUTTON = 0x8003;    // wParam: button (low word), slot (high word); lParam: 1 down, 0 up
constexpr unsigned WM_PADAXIS = 0x8004;      // wParam: axis (low word), slot (high word); lParam: value,
                                             // sticks -32768..32767 (x right, y down), triggers 0..32767

constexpr unsigned WA_INACTIVE = 0;
constexpr unsigned WA_ACTIVE = 1;

constexpr unsigned SC_SCREENSAVE = 0xF140;
constexpr unsigned SC_MONITORPOWER = 0xF170;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A'..'Z', '0'..'9').
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;                // Alt
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;                  // F1..F12 are consecutive

// lParam of WM_KEYDOWN: the key was already down (an auto-repeat), as Win32's previous-state bit.
constexpr intptr_t KEY_REPEAT_BIT = intptr_t(1) << 30;
// lParam of WM_KEYDOWN and WM_KEYUP: the key is a gamepad's menu press, already the key it acts
// as; it is no physical key and holds no key state.
constexpr intptr_t KEY_FROM_PAD_BIT = intptr_t(1) << 28;

// Gamepad buttons and axes, in the standard controller layout (A bottom, B right, X left, Y top).
enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int maxPads = 4;

inline unsigned loWord(uintptr_t v) { return unsigned(v & 0xFFFF); }
inline unsigned hiWord(uintptr_t v) { return unsigned((v >> 16) & 0xFFFF); }
inline intptr_t makeLParam(unsigned lo, unsigned hi) { return intptr_t((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)); }

struct WindowMessage {
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

using WindowProcedure = intptr_t (*)(unsigned message, uintptr_t wParam, intptr_t lParam);

// ---- Start and stop ---------------------------------------------------------------------------

// Starts the video and event systems once (later calls return the first result). From then on
// SIGINT and SIGTERM arrive as a close request (WM_CLOSE), so the game shuts down in order.
bool platformInit();
// Restores the desktop's display mode, shows the cursor and shuts SDL down. Safe to call more
// than once; also runs at process exit if the game never called it. Does nothing once the display
// is lost.
void platformShutdown();
// Losing the display (the X server stops, the session ends) is watched from platformInit on. When
// it happens, `handler` runs (it may write files, but must not touch the window, GL, SDL or message
// boxes: the connection is dead) and then the process ends at once with exit code 1, without exit
// handlers or destructors. Without a handler the process just ends with code 1. Null removes it.
void setDisplayLostHandler(void (*handler)());

// ---- Window and GL context --------------------------------------------------------------------

// Switches the display to width x height at bits per pixel for the game's full-screen window.
// Fails when the display does not list that exact size (SDL would otherwise quietly give a
// window of another size). Before the window exists the switch is made when it is created.
bool changeDisplayMode(int width, int height, int bits);
// Gives the display back its desktop mode (the window leaves full-screen).
void restoreDisplayMode();
// True when the display lists a mode of exactly width x height at any depth and refresh rate.
// Enumerates the modes from index 0 until the enumeration fails.
bool isDisplayModeListed(int width, int height);
// Mode `index` of the primary display; false past the last one.
bool enumDisplayMode(int index, int& width, int& height, int& bits);

// The desktop's own size in pixels (the primary display's mode before the game changes it).
bool desktopSize(int& width, int& height);

// Popup: full-screen in the mode of the last changeDisplayMode. Overlapped: a framed window.
// DesktopFullScreen: covers the desktop at its own mode, which is never switched.
enum class WindowStyle { Popup, Overlapped, DesktopFullScreen };

// Creates the (hidden) window at (0, 0) with a client area of width x height (for
// DesktopFullScreen pass desktopSize) and a pixel format with colorBits colour, depthBits depth,
// 1 stencil bit and double buffering. `procedure` receives every message.
bool createWindow(const char* title, int width, int height, int colorBits, int depthBits,
                  WindowStyle style, WindowProcedure procedure);
bool windowExists();
void destroyWindow();
// A compatibility OpenGL 2.1 context on the window.
bool createGLContext();
bool makeGLContextCurrent();
void destroyGLContext();
bool glContextExists();
// Shows the window, raises it and gives it the keyboard focus.
void showWindow();
// Moves the window to (x, y) with a client area of width x height, without changing its stacking.
void moveWindow(int x, int y, int width, int height);
void swapBuffers();
// 0: no wait for the vertical retrace. False when the driver refuses (Xvfb does).
bool setSwapInterval(int interval);
// An OpenGL entry point by name, or null.
void* getGLProcAddress(const char* name);

// Shows or hides the system's pointer. Where the pointer is comes with the mouse messages
// (WM_MOUSEMOVE and the button messages), in window pixels.
void showCursor(bool visible);

// ---- Message pump -----------------------------------------------------------------------------

// Takes the next waiting message, translating the system's events into window messages.
// Returns false when none is waiting.
bool peekMessage(WindowMessage& message);
// Hands a message to the window procedure and returns its result.
intptr_t dispatchMessage(const WindowMessage& message);
// What the system does with a message the game does not handle: nothing is left for it to do.
intptr_t defWindowProc(unsigned message, uintptr_t wParam, intptr_t lParam);
// Queues WM_QUIT with `exitCode`; peekMessage returns it after the messages already waiting.
void postQuitMessage(int exitCode);

// ---- Message boxes ----------------------------------------------------------------------------

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHandler = int (*)(const char* text, const char* title, unsigned flags);

// Shows a modal box with no owner and waits for the answer (IDOK, IDYES or IDNO). The text and
// title are also written to standard error, so a failure is on record without a display.
int messageBox(const char* text, const char* title, unsigned flags);
// Replaces the box (tests record the text and answer without waiting). Null restores the real one.
void setMessageBoxHandler(MessageBoxHandler handler);

// ---- Timer ------------------------------------------------------------------------------------

// Ticks per second of the high-resolution counter, or 0 when there is none.
uint64_t performanceFrequency();
uint64_t performanceCounter();
// Milliseconds of the coarse system clock, the fall-back when there is no high-resolution counter.
uint32_t millisecondClock();
// Makes performanceFrequency report no counter, so the fall-back can be exercised.
void setHighResolutionTimerDisabled(bool disabled);

// ---- Desktop ----------------------------------------------------------------------------------

// Opens an address (file:// or http://) with the desktop's handler. False if none took it.
bool openAddress(const char* address);

// ---- Gamepads ---------------------------------------------------------------------------------
// Pads are opened and closed by the message pump as they come and go (WM_PADADDED/REMOVED); a
// pad already plugged in at start arrives as WM_PADADDED too. Without a game-controller system
// (one line on standard error at start) the game simply sees no pads.

// Number of pads open now.
int openPadCount();

// For tests: a virtual game controller plugged in in-process, seen by the pump like a real one.
// attachVirtualPad returns its handle, or -1 (with the reason on standard error).
int attachVirtualPad();
void setVirtualPadButton(int pad, PadButton button, bool down);
void setVirtualPadAxis(int pad, PadAxis axis, int value);
// Pulls it out; the pump then reports its removal.
void detachVirtualPad(int pad);
