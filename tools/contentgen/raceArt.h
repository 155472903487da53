// The pictures of a race: interface, fonts, sprites, sky and the start-up screens. Each function
// returns a finished picture; raceArt.cpp writes them into their texture table slots.
#pragma once

#include "contentgen.h"

#include <cairo.h>

// ---- Interface (raceArtInterface.cpp) ----------------------------------------------------------

// The glyph sheet: 512 x 512 RGBA, 16 x 16 cells of 32 texels. Cell g < 128 holds character
// g + 32 in DejaVu Sans Mono, cell 128 + g the same character in DejaVu Sans Mono Bold. A printed
// glyph's quad is about twice its pen advance wide, so each glyph sits in the left half of its
// cell. White glyphs with a dark rim, so text reads over a bright scene. Null face: empty image.
GenImage glyphSheetArt();
// The speedometer: 256 x 256 RGBA drawn over 200 x 200 screen pixels, the needle's pivot at the
// centre; the readout plate for the speed sits in the lower right.
GenImage speedometerDialArt();
// The needle: 32 x 128 RGBA over 22 x 110 screen pixels, pointing up, pivot 11 from the left
// and 6 from the bottom.
GenImage speedometerNeedleArt();
// The top bar: 1024 x 128 RGBA over the screen's top 128 pixels (800 wide): plates behind the
// lap and place texts, a dark disc behind the turn arrow.
GenImage topBarArt();
// The nitro gauge over a 200 x 200 quad at the bottom left: the frame (empty) or the fill (full);
// the fill is cut at the nitro level from the bottom up.
GenImage nitroGaugeArt(bool full);
// The turn arrow, additive: white on black, pointing up.
GenImage turnArrowArt();
// Start-up screens, 1024 x 512 RGB stretched over the whole screen.
GenImage splashArt();
GenImage loadingArt();

// Splits an RGBA layer into the two bitmaps an interface element is drawn with: a mask that the
// scene is multiplied by (1 - alpha) and a layer that is added (colour x alpha).
void splitMaskAndLayer(const GenImage& art, GenImage& mask, GenImage& layer);

// ---- Sprites and sky (raceArtSky.cpp) -----------------------------------------------------------

// Street-lamp glow, additive: a soft white spot on black.
GenImage glowSpriteArt();
// Next-checkpoint marker, additive: a glowing ring on black.
GenImage checkpointMarkerArt();
// Exhaust smoke and wheel dust (alpha blended): a soft grey puff, RGBA.
GenImage smokeSpriteArt();
// Exhaust fire (additive, tinted green while nitro burns): a white-yellow core in orange, RGBA.
GenImage fireSpriteArt();
// The sky dome's cloud layer: grey-scale value noise that tiles in both directions.
GenImage cloudArt();
// A face of the sky box seen in the car paint's reflection: `top` is the zenith face, the
// walls show the city's glow and far towers in their lower third. `seed` varies the walls.
GenImage skyBoxFaceArt(bool top, uint64_t seed);
// The skyline band around the horizon, RGBA, repeating across its left and right edges: dark
// towers with lit windows under a transparent sky.
GenImage skylineBandArt();
