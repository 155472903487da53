// The generated night city: its streets, the twenty circuits through it, the ground's height
// field and the raster helpers that the road, building, light, path and check code share.
#pragma once

#include "contentgen.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr float roadHalfWidth = 11.0f;     // map units from a street's centre line to its walls
constexpr float laneHalfWidth = 8.0f;      // ... of the old quarter's narrow lanes (16 between walls)
constexpr float pavementWidth = 2.0f;      // flush pavement strip inside the walls
constexpr float carHalfWidth = 1.3f;       // a car keeps its centre this far from the walls
constexpr float passRadius = 15.0f;        // a car passes a path point within this distance
constexpr float bodyAboveGround = 0.82f;   // the body's origin above the road at rest
constexpr float bendRadius = 26.0f;       // of the rounded barrier on the outside of a junction corner
// A corner's centre line turns on a circle of this radius at a junction: the barrier outside it
// and the building's corner inside it. Wider corners sweep round the inside of the block.
constexpr float junctionRadius = bendRadius - roadHalfWidth;
constexpr int cityMaps = 20;

// A street's centre line, axis aligned, in whole map units (x0 <= x1, z0 <= z1), and how far its
// walls stand from it.
struct Street {
    int x0, z0, x1, z1;
    float halfWidth = roadHalfWidth;
};

struct Vec2 {
    float x, z;
};

struct Vec3 {
    float x, y, z;
};

// An axis-aligned rectangle of the ground plane.
struct Rect {
    float x0, z0, x1, z1;
    bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// The outside of a circuit's corner rounded off by a barrier on a quarter circle that touches the
// outer walls of the road in and the road out (which may be a lane narrower than the other). A wide corner (a centre line radius over
// junctionRadius) also has a barrier on the inside, on a circle round the same centre that
// touches the inner walls: the road between them is a curve of constant width, cut into the
// corner of the block.
// A diagonal corner is cut straight across the block's corner at 45 degrees instead: its inner
// barrier runs from where the round one would leave the inner wall of the road in to where it
// would meet the inner wall of the road out, its outer barrier parallel to it 22 units further
// out, from the outer wall of the road in to the outer wall of the road out: a short avenue
// between two kinks of 45 degrees. Its reach (see `reach`) is measured from the same centre
// along the diagonal's normal instead of round a circle.
struct Bend {
    Vec2 centre;                 // of the circles, the corner of the block cut away for a wide corner
    float radius = bendRadius;   // reach of the outer barrier
    float innerRadius = 0;       // reach of the inner barrier, 0 for none
    bool diagonal = false;       // cut straight at 45 degrees, not round
    Vec2 corner{};               // the junction
    Vec2 in{}, out{};            // unit directions of the road in and the road out
    Vec2 outerCorner;            // where the two outer walls meet
    Vec2 innerCorner;            // where the two inner walls meet
    std::vector<Vec2> barrier;   // points along the outer barrier, in driving order
    std::vector<Vec2> inner;     // points along the inner barrier, in driving order
    // How far (x, z) lies from the centre as the barriers measure it: the distance for a round
    // corner, the distance along the diagonal's normal (towards the outer corner) for a diagonal.
    float reach(float x, float z) const;
    // The unit direction off the road (away from the centre) at (x, z) on or near the outer
    // barrier: from the centre through the point, or the diagonal's normal.
    Vec2 outward(float x, float z) const;
    // True when (x, z) lies in the pocket between the outer barrier and the outer walls, or in
    // the one between the inner barrier and its centre.
    bool behind(float x, float z) const;
};
// A roundabout: an open square round one junction of the city, with a round island in its
// middle behind a barrier and four barriers on a circle across the square's corners, so that the
// road round the island is a ring between barriers with the four streets opening into it. Cars
// go round it clockwise in x, z (the island on their left, as they see it).
constexpr float plazaHalf = 40.0f;        // half the side of the square
constexpr float islandRadius = 15.0f;     // of the island's barrier
constexpr float plazaRimRadius = 46.0f;   // of the barriers across the square's corners
constexpr float ringRadius = 30.0f;       // the computer drivers' line round the island
constexpr float plazaEntry = 42.0f;       // their points on the streets in and out, from the middle
struct Plaza {
    Vec2 centre;                 // the junction
    std::vector<Bend> rim;       // the four corner barriers, as outer barriers round the centre
    std::vector<Vec2> island;    // points round the island's barrier, closed (front == back)
    Rect square() const {
        return {centre.x - plazaHalf, centre.z - plazaHalf, centre.x + plazaHalf, centre.z + plazaHalf};
    }
    // True on the island or behind a corner barrier.
    bool behind(float x, float z) const;
};

// The junctions with a roundabout.
const std::vector<Plaza>& cityPlazas();

// The middle of the road through a roundabout for a car that comes in heading `in` and leaves
// heading `out` (unit axis directions): a point on the street in just before the square,
// points round the island no more than `step` apart, clockwise, a point on the street out.
std::vector<Vec2> plazaRing(const Plaza& plaza, Vec2 in, Vec2 out, float step);

// One circuit: the map's closed loop of street centre lines.
struct Circuit {
    int map = 0;
    Vec3 start;                  // the start position S of the map
    std::vector<Vec2> corners;   // turn points in driving order; corners[0] is the first turn
                                 // after the start, the last corner lies behind the grid
    std::vector<float> radii;    // centre line radius of each corner, junctionRadius or more
    std::vector<float> halfWidths;   // of each leg (corners[i] to corners[i + 1]): its street's
    std::vector<bool> diagonal;  // per corner: a wide corner cut straight at 45 degrees (empty:
                                 // none); its radius is the one of the round corner it replaces
    std::vector<Rect> corridor;  // the drivable area: one rectangle per leg, walls at its edges,
                                 // then one per wide corner: the block's corner cut away for it
    std::vector<Bend> bends;     // the rounded corners (not where another leg of the circuit
                                 // drives through the outer part of the junction, nor at a
                                 // roundabout)
    std::vector<Plaza> plazas;   // the roundabouts it drives round (their squares are in
                                 // the corridor)
    float length = 0;            // of the centre line, map units
};

// Whole-unit raster of the city square; cell (i, j) covers [minX + i, minX + i + 1] x
// [minZ + j, minZ + j + 1].
struct Raster {
    int minX = 0, minZ = 0, width = 0, height = 0;
    std::vector<uint8_t> cells;
    void reset(int x, int z, int w, int h) {
        minX = x;
        minZ = z;
        width = w;
        height = h;
        cells.assign(size_t(w) * size_t(h), 0);
    }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < width && j < height; }
    uint8_t at(int i, int j) const { return inside(i, j) ? cells[size_t(j) * size_t(width) + size_t(i)] : 0; }
    void set(int i, int j, uint8_t v) {
        if (inside(i, j))
            cells[size_t(j) * size_t(width) + size_t(i)] = v;
    }
    // Marks every cell inside the rectangle (whose edges lie on whole units).
    void fill(const Rect& r, uint8_t v);
};

// A straight piece of the boundary of a rastered region, on whole-unit lines.
struct BoundarySegment {
    Vec2 a, b;       // along the boundary
    Vec2 outward;    // unit normal pointing out of the region
    bool open;       // the outside is road of the city (closed by a barrier), not a building
};

// The boundary of `region`, merged into maximal straight runs of one kind. Cells of `road` that
// lie outside `region` make the boundary open there; pass an empty raster for none.
std::vector<BoundarySegment> regionBoundary(const Raster& region, const Raster& road);

// Every street: the grid and ring roads, then the old quarter's lanes.
const std::vector<Street>& cityStreets();

// The radius of the rounded barrier outside a junction corner between roads of half widths
// `inHalf` and `outHalf`: bendRadius between two streets; next to a lane twice the wider half
// width, which keeps the road round the corner as wide as the lane.
float junctionBendRadius(float inHalf, float outHalf);

// The circuit of map 1..20, built from the layout table (and checked for consistency: each leg
// runs along a street, the start stands on a leg heading +x). False with a message on error.
bool buildCircuit(int map, Circuit& circuit);

// The ground's height at (x, z): one smooth field through the start grids' levels, with the
// bridge's rise on the street it carries (cityBridge.h).
float groundHeight(float x, float z);

// The field without the bridge: the park beside the ramps and the canal's banks.
float levelGroundHeight(float x, float z);

// The middle of the road round wide corner `corner` of the circuit, from where it leaves the
// road in to where it joins the road out, in driving order, both ends included, at least three
// points at most `step` apart: on the quarter circle of a round corner, along the straight
// diagonal of a diagonal one.
std::vector<Vec2> cornerCentreLine(const Circuit& circuit, size_t corner, float step);

// How far the middle of a diagonal corner of radius r leaves the road in before the junction
// (and joins the road out after it): its inner barrier leaves the inner wall at r, and the
// middle runs 11 units outside it.
inline float diagonalSetBack(float r) { return r - roadHalfWidth * (1.41421356f - 1.0f); }

// Every street's corridor rectangle (in the order of cityStreets()): its half width either side
// of the centre line, and beyond each end as far as the far wall of the street it ends on.
std::vector<Rect> streetCorridors();

// The corners of blocks cut away for the wide corners of every circuit: road of the city.
const std::vector<Rect>& cityCorners();

// Where the circuit's wide corners (curves and diagonals) take the road off the straight: for
// each, the box from where the road in leaves its street to where the road out joins its own,
// across both streets and the junction. The straight streets' lane markings stop there, so that
// only the corner's own markings lead round it.
std::vector<Rect> curveApproaches(const Circuit& circuit);

// Which part of the city a point lies in; buildings, lamps and props take its character.
enum class District { Downtown, OldQuarter, Harbour, Park, Uptown };
District districtAt(float x, float z);

// The city square in whole units, as used by all rasters.
void resetCityRaster(Raster& raster);

// Marks the corridor of every street and every cut corner of a block (value 1).
void rasterStreets(Raster& raster);

// Marks the circuit's corridor (value 1).
void rasterCircuit(const Circuit& circuit, Raster& raster);

// Distance from p to the closest point of segment a-b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b);
