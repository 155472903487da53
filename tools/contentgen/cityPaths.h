// The AI path of a circuit and the generator's checks of a map.
#pragma once

#include "cityLayout.h"
#include "cityMesh.h"
#include "formats.h"

#include <string>
#include <vector>

constexpr float pathSpacing = 20.0f;     // wanted distance between path points, at most 25
constexpr float pointZeroAhead = 25.0f;  // point 0 stands this far ahead of the grid
constexpr float wideLine = 4.0f;         // points next to a corner lie this far towards its outside
constexpr float wideLineReach = 30.0f;   // ... within this distance of the corner

// Points in driving order: point 0 ahead of the grid, one point on every junction corner, points
// about 10 apart along the curve of every wider corner, evenly spread points between, on the
// centre line except next to a junction corner, where they move towards the outside of the turn:
// a driver comes in wide, turns in later and leaves the corner wide, away from the inner walls.
// Whole map units, y at the height of a car's body.
std::vector<GenPathPoint> buildAiPath(const Circuit& circuit);

// Each check returns false and fills `error` with one line saying what is wrong.

// Count 40..150, closed, spacing at most 25, point 0 10..30 ahead of the grid on its row, every
// point on the road at body height.
bool checkPathShape(const Circuit& circuit, const std::vector<GenPathPoint>& path, std::string& error);

// No car that keeps its centre `carHalfWidth` inside the circuit's walls can get from point i - 1
// to point i + 1 without coming within `passRadius` of point i.
bool checkPathPassable(const Circuit& circuit, const std::vector<GenPathPoint>& path, std::string& error);
// The same for one point between its neighbours on the path.
bool pathPointPassable(const Circuit& circuit, const GenPathPoint& previous, const GenPathPoint& point,
                       const GenPathPoint& next);

// The four cars stand over road 0.8 +- 0.2 below the start height, with 80 units of straight road
// and no wall or barrier ahead in any of their lanes. `road` is the material of the road surface.
bool checkStartGrid(const Circuit& circuit, const std::vector<CityMesh::Triangle>& collision, int road,
                    std::string& error);

// Horizontal rays from every path point meet a wall or barrier in every direction: no car can
// leave the world.
bool checkClosed(const std::vector<GenPathPoint>& path, const std::vector<CityMesh::Triangle>& collision, int road,
                 std::string& error);

// The circuit is 1500 to 2800 units long, its ground rises less than 2 % anywhere on it, and for
// maps 1 to 15 the world point under the race's marker lies on its road.
bool checkCircuitShape(const Circuit& circuit, std::string& error);

// Nearest hit of a ray with the triangles (any material if `material` < 0), or a negative value.
float castRay(const std::vector<CityMesh::Triangle>& triangles, int material, bool skipMaterial, Vec3 origin, Vec3 dir);
