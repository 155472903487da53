// The pieces of the city models: road surfaces, walls and barriers, buildings, street lamps.
#pragma once

#include "cityLayout.h"
#include "cityMesh.h"
#include "cityTextures.h"

#include <vector>

struct Building {
    Rect rect;
    Vec2 facadeNormal;   // from the street into the building
    float base;          // bottom, a little below the lowest ground under it
    float ground;        // street level at its facade: the windows start here
    float height;        // above `ground`, 10 to 80
    int style;           // facade texture 0..cityFacades - 1
    int prop;            // 0 none, 1 neon sign, 2 roof box, 3 the downtown tower's crown of signs
    bool shops;          // shop fronts at street level
    bool park;           // a lot of the park: grass, a hedge along the street and trees, no building
    uint8_t hidden;      // bit k: wall k (-z, +x, +z, -x side) cannot be seen from any street
};

struct Lamp {
    Vec3 foot;      // the post's foot on the pavement
    Vec3 head;      // the lamp head, about 7 above the road
    Vec2 inward;    // from the wall towards the road
    bool white;     // cool white instead of sodium orange
};

// What every map shares: the street raster and the buildings along every street.
struct CityBase {
    Raster road;
    std::vector<Building> buildings;
};
void buildCityBase(CityBase& city);

// The visual asphalt, markings and pavements of every street, in pieces of at most 10 units so
// that they follow the ground's height field.
void addRoadSurface(CityMesh& visual, const CityMaterials& materials, const Raster& road,
                    const std::vector<Rect>& unmarked = {});

// The circuit's drivable surface for the collision model, in pieces of at most 10 units.
void addCollisionRoad(CityMesh& collision, int material, const Circuit& circuit, const Raster& circuitRaster);

// Walls along the circuit's corridor (collision only: the buildings are the visible walls) and
// barriers across every street that leaves it (collision and visual), with a skip or a pile of
// crates standing behind some of them.
void addWallsAndBarriers(CityMesh& collision, int wallMaterial, int barrierMaterial, CityMesh& visual,
                         const CityMaterials& materials, const std::vector<BoundarySegment>& boundary);

// The rounded barriers on the outside of the circuit's corners (collision and visual).
void addBendBarriers(CityMesh& collision, int barrierMaterial, CityMesh& visual, const CityMaterials& materials,
                     const std::vector<Bend>& bends);

// The barrier round the island of every roundabout (collision and visual).
void addIslandBarriers(CityMesh& collision, int barrierMaterial, CityMesh& visual, const CityMaterials& materials,
                       const std::vector<Plaza>& plazas);

// What stands on every roundabout's island, seen from afar: grass inside a kerb, and a lit
// obelisk on a plinth.
void addPlazaLandmarks(CityMesh& visual, const CityMaterials& materials);

// Lane markings round the curve of every wide corner, over its asphalt.
void addCurveMarkings(CityMesh& visual, const CityMaterials& materials, const std::vector<Bend>& bends);

void addBuildings(CityMesh& visual, const CityMaterials& materials, const std::vector<Building>& buildings);

// What is seen from afar: the harbour's water with its quay and cranes.
void addLandmarks(CityMesh& visual, const CityMaterials& materials);

// The park boulevard's bridge and its canal (cityBridge.h): water, quay walls, parapets, deck,
// girders, arches and the grass beside the ramps. The same on every map.
void addBridge(CityMesh& visual, const CityMaterials& materials);

// Lamps along the circuit's walls, every `spacing` units on both sides.
std::vector<Lamp> placeLamps(const std::vector<BoundarySegment>& boundary, const Circuit& circuit, float spacing);
void addLampPosts(CityMesh& visual, const CityMaterials& materials, const std::vector<Lamp>& lamps);
// One small emissive triangle per lamp head; the material's emissive colour is the light's.
void buildLightMesh(CityMesh& light, const std::vector<Lamp>& lamps);

// A box standing on the ground: four sides and a top (none when `lid` is false, for boxes whose
// top is above every camera), texture repeat in units per image.
void addBox(CityMesh& mesh, int material, const Rect& r, float bottom, float top, float repeat, bool lid = true);
