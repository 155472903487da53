// Top-down pictures of the maps for people (not game data).
#pragma once

#include "cityGeometry.h"
#include "formats.h"

#include <string>
#include <vector>

// Draws the city with map `circuit` at 1 pixel per map unit, turned like the race-choice picture
// (+z up, +x to the left): streets, buildings, the circuit, walls and barriers, lamps, the AI path
// with its point numbers, the start grid and, for maps 1 to 15, the race's marker.
bool writeCityPreview(const std::string& path, const CityBase& city, const Circuit& circuit,
                      const std::vector<BoundarySegment>& boundary, const std::vector<Lamp>& lamps,
                      const std::vector<GenPathPoint>& aiPath);

// The whole city with the fifteen race markers and their numbers, at the race-choice picture's
// size (512 x 512, one pixel per virtual pixel): the reference for drawing that picture.
bool writeCityOverview(const std::string& path, const CityBase& city);
