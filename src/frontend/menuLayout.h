// Where the menu items lie and what lights them: per screen, each item's rectangle of the
// 800 x 600 virtual screen (y counted down from the top, as the cursor is) and its hover flag.
// The click handling, the hover highlights and the drawing all take their places from here.
#pragma once

#include "game/gameState.h"

#include <span>

struct Rect {
    int left, top, right, bottom;   // inclusive
    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    constexpr bool operator==(const Rect&) const = default;
    // The point a key's click tests (integer centre, inside the rectangle).
    constexpr int centreX() const { return (left + right) / 2; }
    constexpr int centreY() const { return (top + bottom) / 2; }
};

// An item of a screen. The hover flag (input.hoverFlags and buttonGlow) lights the item's
// picture; an item without one (-1) answers clicks only.
struct MenuItem {
    Rect rect;
    int hoverFlag;
    const char* caption;   // a column button's caption; null for the other items
};

// ---- The menu column: rows A to E on the right, 30 apart, A at the top ----------------------
// A column button's picture is 240 x 60; the face that answers the cursor starts 6 right of the
// picture's left edge and 18 below its top, 234 x 27.
constexpr Rect columnRow(int row) { return {556, 433 + 30 * row, 789, 459 + 30 * row}; }
inline constexpr Rect rowA = columnRow(0), rowB = columnRow(1), rowC = columnRow(2), rowD = columnRow(3),
                      rowE = columnRow(4);
// Where a column button is drawn from its face, y counted up: drawMenuButton's origin, and the
// lower left of its caption.
constexpr float columnButtonX(const Rect& face) { return float(face.left - 6); }
constexpr float columnButtonY(const Rect& face) { return float(600 - 17 - face.top); }
constexpr int columnCaptionX(const Rect& face) { return face.left + 59; }

// ---- The screens' items, each list in drawing order ------------------------------------------
namespace mainMenuItems {
inline constexpr MenuItem racingSeries{rowA, 0, "Racing Series"}, quickRace{rowB, 1, "Quick Race"},
    options{rowC, 2, "Options"}, quit{rowD, 3, "Quit"};
inline constexpr MenuItem column[] = {racingSeries, quickRace, options, quit};
}  // namespace mainMenuItems

namespace quitItems {
inline constexpr MenuItem yes{rowD, 0, "Yes"}, no{rowE, 4, "No"};
inline constexpr MenuItem column[] = {yes, no};
}  // namespace quitItems

namespace seriesItems {
inline constexpr MenuItem newGame{rowC, 1, "New game"}, loadGame{rowD, 2, "Load game"}, back{rowE, 3, "Back"};
inline constexpr MenuItem column[] = {newGame, loadGame, back};
}  // namespace seriesItems

namespace garageItems {
inline constexpr MenuItem nextCar{rowA, 1, "Car >"}, previousCar{rowB, 2, "< Car"}, tuning{rowC, 3, "Tuning"},
    selectRace{rowD, 4, "Select race"}, back{rowE, 0, "Back"};
inline constexpr MenuItem column[] = {nextCar, previousCar, tuning, selectRace, back};
}  // namespace garageItems

// Tuning packets 1..6 in two rows of three, each a 99 x 99 icon around its centre, and Back.
namespace tuningItems {
inline constexpr MenuItem packets[6] = {
    {{121, 131, 219, 229}, 1, nullptr}, {{256, 131, 354, 229}, 2, nullptr}, {{391, 131, 489, 229}, 3, nullptr},
    {{121, 281, 219, 379}, 4, nullptr}, {{256, 281, 354, 379}, 5, nullptr}, {{391, 281, 489, 379}, 6, nullptr},
};
inline constexpr MenuItem back{rowE, 0, "Back"};
inline constexpr MenuItem column[] = {back};
}  // namespace tuningItems

namespace raceChoiceItems {
inline constexpr MenuItem nextRace{rowA, 0, "Race >"}, previousRace{rowC, 1, "< Race"}, start{rowD, 2, "Start"},
    back{rowE, 3, "Back"};
inline constexpr MenuItem column[] = {nextRace, previousRace, start, back};
}  // namespace raceChoiceItems

namespace pauseItems {
inline constexpr MenuItem resume{rowC, 1, "Continue"}, restart{rowD, 2, "Restart"}, quit{rowE, 3, "Quit"};
inline constexpr MenuItem column[] = {resume, restart, quit};
}  // namespace pauseItems

// The settings are lines of text: the label starts 19 right of the line's left edge, its lower
// left 19 above the line's top counted up. They have no highlight.
namespace optionsItems {
inline constexpr MenuItem resolution{{131, 131, 449, 159}, -1, nullptr}, colorDepth{{131, 181, 449, 209}, -1, nullptr},
    depthBuffer{{131, 231, 449, 259}, -1, nullptr}, sound{{131, 331, 449, 359}, -1, nullptr},
    music{{131, 381, 449, 409}, -1, nullptr};
inline constexpr MenuItem apply{rowD, 0, "Apply"}, back{rowE, 4, "Back"};
inline constexpr MenuItem column[] = {apply, back};
}  // namespace optionsItems
constexpr int settingTextX(const Rect& line) { return line.left + 19; }
constexpr int settingTextY(const Rect& line) { return 600 - 19 - line.top; }
// A tuning packet's icon centre, y counted up.
constexpr float packetCentreX(const Rect& r) { return float(r.left + r.right) / 2.0f; }
constexpr float packetCentreY(const Rect& r) { return 600.0f - float(r.top + r.bottom) / 2.0f; }

// ---- The screens by keyboard -------------------------------------------------------------------
// Each screen's items in the order Up and Down step through them (Down goes on to the next, and
// from the last round to the first), the item lit when the screen appears, the item Escape
// clicks, and what Left and Right do. Enter and Space click the lit item; every click is the
// same click a mouse makes at the item's centre.
enum class SideKeys {
    None,       // Left and Right do nothing
    ItemPair,   // Left clicks item `left`, Right clicks item `right`; the highlight stays
    Grid,       // the first `leading` items are rows of `rowLength`: Left and Right move the highlight
                // along a row (stopping at its ends), Up and Down move it a row
    Settings,   // on one of the first `leading` items (setting lines) Left and Right click it
};
struct MenuKeyOrder {
    GameState screen;
    std::span<const MenuItem> items;
    int start = 0;
    int escape = -1;   // -1: Escape does nothing
    SideKeys side = SideKeys::None;
    int left = -1, right = -1;
    int leading = 0;
    int rowLength = 0;
};

namespace tuningItems {
inline constexpr MenuItem keyOrder[] = {packets[0], packets[1], packets[2], packets[3], packets[4], packets[5], back};
}
namespace optionsItems {
inline constexpr MenuItem keyOrder[] = {resolution, colorDepth, depthBuffer, sound, music, apply, back};
}

inline constexpr MenuKeyOrder menuKeyOrders[] = {
    // Escape on the main menu asks the quit question, as "Quit" does.
    {.screen = GameState::MainMenu, .items = mainMenuItems::column, .escape = 3},
    // The quit question starts on "No": a stray Enter does not end the game.
    {.screen = GameState::QuitConfirm, .items = quitItems::column, .start = 1, .escape = 1},
    {.screen = GameState::RacingSeries, .items = seriesItems::column, .escape = 2},
    {.screen = GameState::Garage, .items = garageItems::column, .escape = 4, .side = SideKeys::ItemPair, .left = 1,
     .right = 0},
    {.screen = GameState::Tuning, .items = tuningItems::keyOrder, .escape = 6, .side = SideKeys::Grid, .leading = 6,
     .rowLength = 3},
    {.screen = GameState::SelectRace, .items = raceChoiceItems::column, .escape = 3, .side = SideKeys::ItemPair,
     .left = 1, .right = 0},
    {.screen = GameState::Pause, .items = pauseItems::column, .escape = 0},
    {.screen = GameState::Options, .items = optionsItems::keyOrder, .escape = 6, .side = SideKeys::Settings,
     .leading = 5},
};

// The items of `screen` that have a highlight, for the hover test; none for the race.
std::span<const MenuItem> hoverItems(GameState screen);

// Whether the cursor (input.mouseX, input.mouseY) lies inside `r`.
bool cursorIn(const Rect& r);

// ---- Menu keys (menuKeys.cpp) ------------------------------------------------------------------
// The keys as the menus see them; the shell maps the virtual keys onto them.
enum class MenuKey { Up, Down, Left, Right, Activate, Back };
// What a key does: the highlight afterwards and the item to click (-1: none), both indices into
// the screen's key order.
struct MenuKeyResult {
    int highlight;
    int click;
};
// The key order of `screen`; null for the race.
const MenuKeyOrder* menuKeyOrder(GameState screen);
// Key `key` on the screen of `order` with item `highlight` lit. While the highlight is not
// `shown` (the pointer leads and is not on it) a move key only shows it where it is.
MenuKeyResult menuKeyResult(const MenuKeyOrder& order, int highlight, bool shown, MenuKey key);
// Keeps the highlight with the game state: on a new screen it starts on the screen's start item,
// and no key counts as held.
void followMenuScreen();
// The item the keyboard highlights on the current screen; null in pointer mode or in the race.
const MenuItem* keyHighlightedItem();
