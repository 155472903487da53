// Where the four cars of a race stand at the start, by map number.
#pragma once

// Maps 1 to 20 each have one row. The four cars stand at S, S + (0, 0, 4.5), S + (0, 0, 9) and
// S + (0, 0, 13.5), all facing world +x; S.y is the height of the body's origin, about 0.8 above
// the road. Rows 1 to 15 are the career and quick-race positions; rows 16 to 20 serve the extra
// maps. Returns false (and leaves x, y, z alone) for a map number outside 1 to 20.
bool startPosition(int map, float& x, float& y, float& z);

constexpr int startPositionMaps = 20;    // highest map number with a start position
constexpr float startCarSpacing = 4.5f;  // map units between neighbouring cars along +z
