// The menu's look, shared by its pictures: one palette and one type family (DejaVu Sans).
#pragma once

#include "contentgen.h"

#include <cairo.h>

struct MenuColor {
    double r, g, b;
};

namespace menuPalette {
constexpr MenuColor ink{0.035, 0.045, 0.075};      // the darkest surfaces
constexpr MenuColor panel{0.075, 0.09, 0.135};     // panels and buttons
constexpr MenuColor line{0.58, 0.66, 0.8};         // thin frames
constexpr MenuColor accent{1.0, 0.54, 0.12};       // the game's orange
constexpr MenuColor accentLight{1.0, 0.78, 0.42};
constexpr MenuColor cool{0.22, 0.74, 1.0};         // a race still to win
constexpr MenuColor gold{1.0, 0.8, 0.22};          // a podium
constexpr MenuColor good{0.26, 0.82, 0.42};
constexpr MenuColor bad{0.86, 0.2, 0.18};
} // namespace menuPalette

void setColor(cairo_t* cr, const MenuColor& c, double alpha = 1.0);

// Gives every fully transparent pixel the colour of its nearest visible neighbour, so that
// filtering and mipmaps do not pull a dark fringe into the edges of a blended picture.
void bleedTransparentEdges(GenImage& image);
