// The menus by keyboard: where the arrow keys move the highlight, which item Enter, Space,
// Escape, Left and Right click, and the highlight kept with the screen. The click itself is the
// shell's, the same one a mouse makes.
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"

#include "game/gameState.h"

namespace {

bool inGrid(const MenuKeyOrder& order, int item) { return order.side == SideKeys::Grid && item < order.leading; }

int stepDown(const MenuKeyOrder& order, int item) {
    const int count = int(order.items.size());
    if (inGrid(order, item)) {
        // Down a row; from the last row on to the item after the grid.
        if (item + order.rowLength < order.leading)
            return item + order.rowLength;
        return order.leading < count ? order.leading : item % order.rowLength;
    }
    return (item + 1) % count;
}

int stepUp(const MenuKeyOrder& order, int item) {
    const int count = int(order.items.size());
    if (inGrid(order, item))
        return item >= order.rowLength ? item - order.rowLength : count - 1;
    // From the item after the grid up to the nearest of its last row: the row's right end, the
    // side the menu column stands on.
    if (order.side == SideKeys::Grid && item == order.leading && order.leading > 0)
        return order.leading - 1;
    return (item + count - 1) % count;
}

int stepAlongRow(const MenuKeyOrder& order, int item, int direction) {
    if (!inGrid(order, item) || order.rowLength <= 0)
        return item;
    const int column = item % order.rowLength + direction;
    return column >= 0 && column < order.rowLength && item + direction < order.leading ? item + direction : item;
}

} // namespace

const MenuKeyOrder* menuKeyOrder(GameState screen) {
    for (const MenuKeyOrder& order : menuKeyOrders)
        if (order.screen == screen)
            return &order;
    return nullptr;
}

MenuKeyResult menuKeyResult(const MenuKeyOrder& order, int highlight, bool shown, MenuKey key) {
    const int count = int(order.items.size());
    if (count == 0)
        return {0, -1};
    if (highlight < 0 || highlight >= count)
        highlight = order.start;
    switch (key) {
    case MenuKey::Activate: return {highlight, highlight};
    case MenuKey::Back: return {highlight, order.escape};
    case MenuKey::Up: return {shown ? stepUp(order, highlight) : highlight, -1};
    case MenuKey::Down: return {shown ? stepDown(order, highlight) : highlight, -1};
    case MenuKey::Left:
    case MenuKey::Right: break;
    }
    const bool left = key == MenuKey::Left;
    switch (order.side) {
    case SideKeys::ItemPair: return {highlight, left ? order.left : order.right};
    case SideKeys::Grid: return {shown ? stepAlongRow(order, highlight, left ? -1 : 1) : highlight, -1};
    case SideKeys::Settings: return {highlight, shown && highlight < order.leading ? highlight : -1};
    case SideKeys::None: break;
    }
    return {highlight, -1};
}

void followMenuScreen() {
    if (input.menuKeyScreen == session.gameState)
        return;
    input.menuKeyScreen = session.gameState;
    input.menuHeldKey = 0;
    const MenuKeyOrder* order = menuKeyOrder(session.gameState);
    input.menuHighlight = order ? order->start : 0;
}

const MenuItem* keyHighlightedItem() {
    if (!input.menuKeyboard || input.menuKeyScreen != session.gameState)
        return nullptr;
    const MenuKeyOrder* order = menuKeyOrder(session.gameState);
    if (!order || input.menuHighlight < 0 || input.menuHighlight >= int(order->items.size()))
        return nullptr;
    return &order->items[std::size_t(input.menuHighlight)];
}
