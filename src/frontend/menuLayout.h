// Where the menu items lie: rectangles of the 800 x 600 virtual screen (y counted down from the
// top, as the cursor is), shared by the click handling and the hover highlights.
#pragma once

struct Rect {
    int left, top, right, bottom;   // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The menu column shared by most screens.
inline constexpr Rect rowA{556, 433, 789, 459};
inline constexpr Rect rowB{556, 463, 789, 489};
inline constexpr Rect rowC{556, 493, 789, 519};
inline constexpr Rect rowD{556, 523, 789, 549};
inline constexpr Rect rowE{556, 553, 789, 579};

// The options screen's settings.
inline constexpr Rect optionResolution{131, 131, 449, 159};
inline constexpr Rect optionColorDepth{131, 181, 449, 209};
inline constexpr Rect optionDepthBuffer{131, 231, 449, 259};
inline constexpr Rect optionSound{131, 331, 449, 359};
inline constexpr Rect optionMusic{131, 381, 449, 409};

// Tuning packets 1..6: two rows of three.
inline constexpr Rect packetRects[6] = {
    {121, 131, 219, 229}, {256, 131, 354, 229}, {391, 131, 489, 229},
    {121, 281, 219, 379}, {256, 281, 354, 379}, {391, 281, 489, 379},
};

// Whether the cursor (input.mouseX, input.mouseY) lies inside `r`.
bool cursorIn(const Rect& r);
