// The city section: writes the twenty maps (collision, visual and light models, AI path), checks
// each against the rules a race relies on, and draws a picture of each for people.
#include "cityGeometry.h"
#include "cityPaths.h"
#include "cityPreview.h"
#include "formats.h"

#include <cstdio>
#include <string>

namespace {
// Builds and writes every city map, stopping at the first failure. generateCity first writes the
// textures and builds one city base, which every map reads but never changes. For each map,
// generateMap builds a circuit and draws it into a raster, from which it takes the wall boundary.
// It then fills the collision, visual and light meshes and runs the checks on the finished meshes,
// lamps and path. Only a map that passes all of them is written out as three models, an AI path
// and a preview image. A failure that fail reports prints the map number and reason to stderr and
// returns false; citySection registers generateCity under the name "city".
bool fail(int map, const std::string& what) {
    std::fprintf(stderr, "city: map %d: %s\n", map, what.c_str());
    return false;
}

bool generateMap(const ContentContext& context, const CityBase& city, int map) {
    Circuit circuit;
    if (!buildCircuit(map, circuit))
        return false;
    std::string error;
    if (!checkCircuitShape(circuit, error))
        return fail(map, error);
    Raster circuitRaster;
    resetCityRaster(circuitRaster);
    rasterCircuit(circuit, circuitRaster);
    const std::vector<BoundarySegment> boundary = regionBoundary(circuitRaster, city.road);

    CityMesh collision(0.0f);
    GenMaterial plain;
    plain.name = "road";
    // The road index is later passed to checkStartGrid and checkClosed, which pick the road's
    // triangles by it, so it must be the material the road surface is added with.
    const int road = collision.addMaterial(plain);
    plain.name = "wall";
    const int wall = collision.addMaterial(plain);
    plain.name = "barrier";
    const int barrier = collision.addMaterial(plain);
    CityMesh visual(128.0f);
    const CityMaterials materials = addCityMaterials(visual);

    addCollisionRoad(collision, road, circuit, circuitRaster);
    addRoadSurface(visual, materials, city.road, curveApproaches(circuit));
    addBuildings(visual, materials, city.buildings);
    addLandmarks(visual, materials);
    addBridge(visual, materials);
    addWallsAndBarriers(collision, wall, barrier, visual, materials, boundary);
    addBendBarriers(collision, barrier, visual, materials, circuit.bends);
    for (const Plaza& plaza : circuit.plazas)
        addBendBarriers(collision, barrier, visual, materials, plaza.rim);
    addIslandBarriers(collision, barrier, visual, materials, circuit.plazas);
    addPlazaLandmarks(visual, materials);
    addCurveMarkings(visual, materials, circuit.bends);
    // Lamps every 18 units (every 14 drew the main pass of a race frame about a millisecond
    // slower), wider apart on long circuits so that they stay within 300.
    std::vector<Lamp> lamps = placeLamps(boundary, circuit, 18.0f);
    // Retries at 19, 20 and so on up to 39 until at most 290 lamps remain, which leaves a margin
    // below the limit of 300 checked next. If even 39 gives more than 290, the loop ends, and the
    // check below rejects the map only if the count is above 300.
    for (float spacing = 19.0f; lamps.size() > 290 && spacing < 40.0f; spacing += 1.0f)
        lamps = placeLamps(boundary, circuit, spacing);
    addLampPosts(visual, materials, lamps);
    CityMesh light(0.0f);
    buildLightMesh(light, lamps);
    const std::vector<GenPathPoint> path = buildAiPath(circuit);

    // The checks run only after every mesh is complete, because they count the finished light and
    // visual triangles and read the collision triangles.
    if (lamps.size() < 100 || lamps.size() > 300)
        return fail(map, "has " + std::to_string(lamps.size()) + " street lamps, not 100 to 300");
    if (light.triangleCount() > 5000)
        return fail(map, "the light model has more than 5000 triangles");
    if (visual.triangleCount() > 36000)
        return fail(map, "the visual model has " + std::to_string(visual.triangleCount()) + " triangles, over budget");
    // Short-circuit order: the first failing check fills `error`, and the later checks do not run.
    if (!checkPathShape(circuit, path, error) || !checkPathPassable(circuit, path, error) ||
        !checkStartGrid(circuit, collision.allTriangles(), road, error) ||
        !checkClosed(path, collision.allTriangles(), road, error))
        return fail(map, error);

    GenModel collisionModel, visualModel, lightModel;
    if (!collision.build(collisionModel, "collision model") || !visual.build(visualModel, "visual model") ||
        !light.build(lightModel, "light model"))
        return fail(map, "a model does not fit the file format");
    // For a base of "out" and map 7, this gives "out/maps/7/".
    const std::string folder = context.base + "/maps/" + std::to_string(map) + "/";
    if (!writeMs3d(folder + "map.ms3d", collisionModel) || !writeMs3d(folder + "mapvisual.ms3d", visualModel) ||
        !writeMs3d(folder + "light.ms3d", lightModel) || !writeAiPath(folder + "points/level.ai", path))
        return false;
    if (!writeCityPreview(context.preview + "/city/map" + std::to_string(map) + ".png", city, circuit, boundary, lamps,
                          path))
        return false;
    std::printf("city: map %2d: lap %4.0f, %3zu path points, triangles: collision %5zu, visual %5zu (%zu groups, "
                "%zu vertices), lights %3zu\n",
                map, double(circuit.length), path.size(), collisionModel.triangles.size(), visualModel.triangles.size(),
                visualModel.groups.size(), visualModel.vertices.size(), lightModel.triangles.size());
    return true;
}

bool generateCity(const ContentContext& context) {
    if (!writeCityTextures(context.base))
        return false;
    CityBase city;
    buildCityBase(city);
    if (!writeCityOverview(context.preview + "/city/overview.png", city))
        return false;
    // Maps run from 1 through cityMaps inclusive; a failing map leaves the later ones unwritten.
    for (int map = 1; map <= cityMaps; ++map)
        if (!generateMap(context, city, map))
            return false;
    return true;
}

ContentSection citySection("city", generateCity);
}
