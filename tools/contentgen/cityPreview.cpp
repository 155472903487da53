// Top-down PNG pictures of the maps, drawn with cairo.
#include "cityPreview.h"
#include "cityBridge.h"
#include "cityMap.h"

#include <cairo.h>

#include <cstdio>

namespace {
// Picture pixel of a world point: the race-choice picture's orientation at twice its scale.
double px(float x) { return double(cityMaxX - x); }
// Together with px, flips both axes: the largest world z lands on row 0 and the largest x in
// column 0, so +z points up and +x to the left.
double py(float z) { return double(cityMaxZ - z); }

// Because both axes are flipped, a rectangle's top-left pixel is its (x1, z1) corner, and width
// and height stay positive. For example, x0 = 10, x1 = 20 starts at column cityMaxX - 20 and spans
// 10 pixels.
void worldRect(cairo_t* cr, const Rect& r) {
    cairo_rectangle(cr, px(r.x1), py(r.z1), double(r.x1 - r.x0), double(r.z1 - r.z0));
}
}

// Paints back to front, so later layers cover earlier ones. The order is background, buildings,
// banks and canal, streets, circuit, bridge, walls and barriers, lamps, AI path, grid, marker and
// title. Returns false if the folders cannot be made or the PNG cannot be written.
bool writeCityPreview(const std::string& path, const CityBase& city, const Circuit& circuit,
                      const std::vector<BoundarySegment>& boundary, const std::vector<Lamp>& lamps,
                      const std::vector<GenPathPoint>& aiPath) {
    if (!makeParentFolders(path))
        return false;
    // One pixel per map unit, so the picture is exactly the city's extent.
    const int w = int(cityMaxX - cityMinX), h = int(cityMaxZ - cityMinZ);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.07);
    cairo_paint(cr);

    for (const Building& b : city.buildings) {
        // Grey brightens with height, 0.15 at height 0 and 0.4 at height 80, with a slight blue
        // tint.
        const double v = 0.15 + 0.25 * double(b.height) / 80.0;
        cairo_set_source_rgb(cr, v, v, v * 1.1);
        worldRect(cr, b.rect);
        cairo_fill(cr);
    }
    // The canal, and the bridge's banks of grass beside the ramps.
    const BridgeSite& bridge = cityBridge();
    // Both banks go into one path and are filled together in the same green.
    const std::vector<Rect> grounds = bridge.grounds();
    cairo_set_source_rgb(cr, 0.1, 0.22, 0.12);
    worldRect(cr, grounds[0]);
    worldRect(cr, grounds[1]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.08, 0.2, 0.42);
    worldRect(cr, bridge.canal);
    cairo_fill(cr);
    // Streets and cut corners share one fill. The circuit's corridor is then painted lighter on
    // top of them.
    cairo_set_source_rgb(cr, 0.32, 0.32, 0.34);
    for (const Rect& r : streetCorridors())
        worldRect(cr, r);
    for (const Rect& r : cityCorners())
        worldRect(cr, r);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.5);
    for (const Rect& r : circuit.corridor)
        worldRect(cr, r);
    cairo_fill(cr);

    // The bridge: its road shaded by height, the parapets along both sides and the arches.
    for (float z = bridge.z0; z < bridge.z1; z += 2.0f) {
        const double v = double(bridge.riseAt(z + 1.0f) / bridge.top());
        cairo_set_source_rgba(cr, 0.95, 0.75, 0.3, 0.35 * v);
        worldRect(cr, {bridge.axisX - roadHalfWidth, z, bridge.axisX + roadHalfWidth, z + 2.0f});
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.75, 0.8, 0.85);
    for (float side : {-1.0f, 1.0f}) {
        // The stroke is centred half a parapet width beyond the road edge, so a line parapetWidth
        // wide covers exactly the band beside the road.
        const float x = bridge.axisX + side * (roadHalfWidth + bridge.parapetWidth / 2);
        cairo_set_line_width(cr, double(bridge.parapetWidth));
        cairo_move_to(cr, px(x), py(bridge.z0));
        cairo_line_to(cr, px(x), py(bridge.z1));
        cairo_stroke(cr);
    }

    cairo_set_line_width(cr, 1.5);
    for (const BoundarySegment& s : boundary) {
        // Open segments, which get barriers, are drawn thick and red. Closed segments, which get
        // walls, are thin and white.
        if (s.open)
            cairo_set_source_rgb(cr, 1.0, 0.15, 0.1);
        else
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_set_line_width(cr, s.open ? 3.0 : 1.5);
        cairo_move_to(cr, px(s.a.x), py(s.a.z));
        cairo_line_to(cr, px(s.b.x), py(s.b.z));
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 1.0, 0.15, 0.1);
    cairo_set_line_width(cr, 3.0);
    // Both arcs of each bend are drawn as polylines in barrier red. Index 0 starts a new subpath,
    // so separate arcs are not joined.
    for (const Bend& bend : circuit.bends)
        for (const auto* arc : {&bend.barrier, &bend.inner}) {
            for (size_t k = 0; k < arc->size(); ++k)
                (k == 0 ? cairo_move_to : cairo_line_to)(cr, px((*arc)[k].x), py((*arc)[k].z));
            cairo_stroke(cr);
        }
    // Each roundabout's island ring and the barrier of each of its rim bends, in the same red.
    for (const Plaza& plaza : circuit.plazas) {
        std::vector<const std::vector<Vec2>*> lines{&plaza.island};
        for (const Bend& rim : plaza.rim)
            lines.push_back(&rim.barrier);
        for (const auto* line : lines) {
            for (size_t k = 0; k < line->size(); ++k)
                (k == 0 ? cairo_move_to : cairo_line_to)(cr, px((*line)[k].x), py((*line)[k].z));
            cairo_stroke(cr);
        }
    }
    // White lamps show as pale blue dots and the rest as orange, centred on the lamp head.
    for (const Lamp& l : lamps) {
        if (l.white)
            cairo_set_source_rgb(cr, 0.7, 0.85, 1.0);
        else
            cairo_set_source_rgb(cr, 1.0, 0.6, 0.15);
        cairo_arc(cr, px(l.head.x), py(l.head.z), 1.6, 0, 6.2832);
        cairo_fill(cr);
    }

    // The AI path, its points and their numbers.
    cairo_set_source_rgb(cr, 0.2, 0.55, 1.0);
    cairo_set_line_width(cr, 1.2);
    // Runs to size inclusive and wraps with the modulo, so the last segment returns to point 0 and
    // the drawn loop is closed.
    for (size_t i = 0; i <= aiPath.size(); ++i) {
        const GenPathPoint& p = aiPath[i % aiPath.size()];
        if (i == 0)
            cairo_move_to(cr, px(float(p.x)), py(float(p.z)));
        else
            cairo_line_to(cr, px(float(p.x)), py(float(p.z)));
    }
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 9);
    for (size_t i = 0; i < aiPath.size(); ++i) {
        const GenPathPoint& p = aiPath[i];
        // Point 0 is larger and green so the path's start stands out. Each number is written 3
        // pixels right of and above its dot.
        cairo_set_source_rgb(cr, i == 0 ? 0.2 : 0.35, i == 0 ? 1.0 : 0.7, i == 0 ? 0.3 : 1.0);
        cairo_arc(cr, px(float(p.x)), py(float(p.z)), i == 0 ? 3.5 : 2.2, 0, 6.2832);
        cairo_fill(cr);
        char label[24];
        std::snprintf(label, sizeof label, "%zu", i);
        cairo_set_source_rgb(cr, 0.9, 0.95, 1.0);
        cairo_move_to(cr, px(float(p.x)) + 3, py(float(p.z)) - 3);
        cairo_show_text(cr, label);
    }

    // The grid: four cars 6.6 x 2.6 facing +x.
    cairo_set_source_rgb(cr, 0.2, 1.0, 0.3);
    // Cars stand 4.5 apart in z from the start point, so the fourth is centred at start.z + 13.5.
    for (int k = 0; k < 4; ++k) {
        const float x = circuit.start.x, z = circuit.start.z + 4.5f * float(k);
        worldRect(cr, {x - 3.3f, z - 1.3f, x + 3.3f, z + 1.3f});
        cairo_fill(cr);
    }
    // Maps 1 to 15 use raceMarkers[0] to [14]. The marker is outlined by a 40-pixel square centred
    // on its world point.
    if (circuit.map <= 15) {
        const PicturePoint m = raceMarkers[circuit.map - 1];
        const WorldPoint marker = pictureToWorld(m.x, m.y);
        cairo_set_source_rgb(cr, 1.0, 0.9, 0.1);
        cairo_set_line_width(cr, 2.5);
        cairo_rectangle(cr, px(marker.x) - 20, py(marker.z) - 20, 40, 40);
        cairo_stroke(cr);
    }
    char title[128];
    // snprintf cuts the title at 127 characters if it is longer.
    std::snprintf(title, sizeof title, "map %d: %.0f units, %zu path points, %zu lamps", circuit.map,
                  double(circuit.length), aiPath.size(), lamps.size());
    cairo_set_font_size(cr, 18);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 12, 26);
    cairo_show_text(cr, title);

    // The context is released first. The surface keeps the pixels until it is written, and is then
    // freed whatever the result.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // A failed write is reported with cairo's own message. The surface is already freed at this
    // point.
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "city: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Draws the same city layers as the preview, without the circuit, at the race-choice picture's
// scale. The race markers are then drawn in that picture's own coordinates.
bool writeCityOverview(const std::string& path, const CityBase& city) {
    if (!makeParentFolders(path))
        return false;
    const int size = int(cityPictureSize);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.07);
    cairo_paint(cr);
    // One virtual pixel is two map units; picture y runs down here, up on the screen.
    cairo_scale(cr, 1.0 / cityUnitsPerPixel, 1.0 / cityUnitsPerPixel);
    for (const Building& b : city.buildings) {
        const double v = 0.15 + 0.25 * double(b.height) / 80.0;
        cairo_set_source_rgb(cr, v, v, v * 1.1);
        worldRect(cr, b.rect);
        cairo_fill(cr);
    }
    const BridgeSite& bridge = cityBridge();
    cairo_set_source_rgb(cr, 0.1, 0.22, 0.12);
    worldRect(cr, bridge.grounds()[0]);
    worldRect(cr, bridge.grounds()[1]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.08, 0.2, 0.42);
    worldRect(cr, bridge.canal);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.48);
    for (const Rect& r : streetCorridors())
        worldRect(cr, r);
    for (const Rect& r : cityCorners())
        worldRect(cr, r);
    cairo_fill(cr);
    // Resets the scale so the markers, their frames and the text are measured in plain pixels.
    cairo_identity_matrix(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    for (int race = 1; race <= 15; ++race) {
        const PicturePoint m = raceMarkers[race - 1];
        // Picture y counts up from cityPictureBottom while image rows count down, hence the flip.
        // A marker at y = cityPictureBottom + cityPictureSize lands on row 0.
        const double x = double(m.x - cityPictureLeft), y = double(cityPictureBottom + cityPictureSize - m.y);
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, x - 10, y - 10, 20, 20);
        cairo_stroke(cr);
        // Eight characters are plenty for the numbers 1 to 15.
        char label[8];
        std::snprintf(label, sizeof label, "%d", race);
        cairo_move_to(cr, x + 12, y + 4);
        cairo_show_text(cr, label);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "city: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}
