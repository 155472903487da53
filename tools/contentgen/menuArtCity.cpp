// The city map of the race choice (TgaSlot::CityMap): the generated city seen from above, drawn
// with the mapping of cityMap.h so that each race's marker sits on its own circuit.
#include "cityBridge.h"
#include "cityGeometry.h"
#include "cityMap.h"
#include "imageArt.h"
#include "menuArt.h"
#include "textureTable.h"

#include <cstdio>

using namespace menuPalette;

namespace {

// Picture pixels of a world point; picture y runs down, the screen's y up.
double pictureX(float x) { return double(cityMaxX - x) / double(cityUnitsPerPixel); }
double pictureY(float z) { return double(cityMaxZ - z) / double(cityUnitsPerPixel); }

void worldRect(cairo_t* cr, const Rect& r, double grow = 0.0) {
    cairo_rectangle(cr, pictureX(r.x1) - grow, pictureY(r.z1) - grow, double(r.x1 - r.x0) / cityUnitsPerPixel + 2 * grow,
                    double(r.z1 - r.z0) / cityUnitsPerPixel + 2 * grow);
}

GenImage cityMap(const CityBase& city) {
    return paintImage(512, 512, 4, [&](cairo_t* cr) {
        // Ground.
        setColor(cr, ink, 0.96);
        cairo_rectangle(cr, 0, 0, 512, 512);
        cairo_fill(cr);
        // A faint grid every 100 map units.
        setColor(cr, line, 0.07);
        cairo_set_line_width(cr, 1);
        for (double p = 0; p <= 512; p += 50) {
            cairo_move_to(cr, p + 0.5, 0);
            cairo_line_to(cr, p + 0.5, 512);
            cairo_move_to(cr, 0, p + 0.5);
            cairo_line_to(cr, 512, p + 0.5);
        }
        cairo_stroke(cr);
        // The harbour's water along the bottom of the city.
        worldRect(cr, {cityMinX, cityMinZ, cityMaxX, -341.0f});
        cairo_set_source_rgba(cr, 0.05, 0.12, 0.22, 1.0);
        cairo_fill(cr);
        // The canal under the park boulevard's bridge.
        worldRect(cr, cityBridge().canal);
        cairo_set_source_rgba(cr, 0.05, 0.12, 0.22, 1.0);
        cairo_fill(cr);
        // Streets: a soft glow, then the asphalt (with the corners cut for wide curves and the
        // roundabouts' squares).
        std::vector<Rect> streets = streetCorridors();
        streets.insert(streets.end(), cityCorners().begin(), cityCorners().end());
        for (const Plaza& plaza : cityPlazas())
            streets.push_back(plaza.square());
        for (const Rect& r : streets)
            worldRect(cr, r, 2.0);
        setColor(cr, accent, 0.12);
        cairo_fill(cr);
        for (const Rect& r : streets)
            worldRect(cr, r);
        setColor(cr, {0.36, 0.4, 0.5});
        cairo_fill(cr);
        // Buildings, lighter as they rise, with a thin roof edge.
        for (const Building& b : city.buildings) {
            const double v = double(b.height) / 80.0;
            worldRect(cr, b.rect);
            if (b.park) {
                cairo_set_source_rgba(cr, 0.08, 0.22, 0.12, 1.0);
                cairo_fill(cr);
                continue;
            }
            cairo_set_source_rgba(cr, panel.r + 0.1 * v, panel.g + 0.11 * v, panel.b + 0.14 * v, 1.0);
            cairo_fill_preserve(cr);
            setColor(cr, line, 0.18 + 0.2 * v);
            cairo_set_line_width(cr, 0.6);
            cairo_stroke(cr);
        }
        // The roundabouts' islands, with the monument's light in the middle.
        for (const Plaza& plaza : cityPlazas()) {
            const double cx = pictureX(plaza.centre.x), cy = pictureY(plaza.centre.z);
            cairo_arc(cr, cx, cy, double(islandRadius) / cityUnitsPerPixel, 0, 6.2831853);
            cairo_set_source_rgba(cr, 0.08, 0.22, 0.12, 1.0);
            cairo_fill(cr);
            cairo_arc(cr, cx, cy, 1.5, 0, 6.2831853);
            setColor(cr, accentLight, 0.9);
            cairo_fill(cr);
        }
        // The bridge's deck over the canal: the boulevard drawn on across the water, with a light
        // edge along each parapet.
        {
            const BridgeSite& bridge = cityBridge();
            const Rect deck{bridge.axisX - roadHalfWidth, bridge.canal.z0 - 4.0f, bridge.axisX + roadHalfWidth,
                            bridge.canal.z1 + 4.0f};
            worldRect(cr, deck);
            setColor(cr, {0.36, 0.4, 0.5});
            cairo_fill(cr);
            setColor(cr, accentLight, 0.6);
            cairo_set_line_width(cr, 1.0);
            for (float x : {deck.x0, deck.x1}) {
                cairo_move_to(cr, pictureX(x), pictureY(deck.z0));
                cairo_line_to(cr, pictureX(x), pictureY(deck.z1));
            }
            cairo_stroke(cr);
        }
        // Centre lines along the streets.
        setColor(cr, accentLight, 0.35);
        cairo_set_line_width(cr, 0.6);
        for (const Rect& r : streetCorridors()) {
            const double w = double(r.x1 - r.x0), d = double(r.z1 - r.z0);
            if (w > d) {
                const double y = pictureY((r.z0 + r.z1) * 0.5f);
                cairo_move_to(cr, pictureX(r.x1), y);
                cairo_line_to(cr, pictureX(r.x0), y);
            } else {
                const double x = pictureX((r.x0 + r.x1) * 0.5f);
                cairo_move_to(cr, x, pictureY(r.z1));
                cairo_line_to(cr, x, pictureY(r.z0));
            }
        }
        cairo_stroke(cr);
        // Frame with the orange corner marks of the panels.
        setColor(cr, line, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, 1, 1, 510, 510);
        cairo_stroke(cr);
        setColor(cr, accent);
        cairo_set_line_width(cr, 4);
        const double corners[4][2] = {{2, 2}, {510, 2}, {510, 510}, {2, 510}};
        for (const auto& c : corners) {
            const double sx = c[0] < 256 ? 1 : -1, sy = c[1] < 256 ? 1 : -1;
            cairo_move_to(cr, c[0], c[1] + sy * 30);
            cairo_line_to(cr, c[0], c[1]);
            cairo_line_to(cr, c[0] + sx * 30, c[1]);
        }
        cairo_stroke(cr);
    });
}

bool writeCityMap(const ContentContext& context) {
    CityBase city;
    buildCityBase(city);
    const GenImage map = cityMap(city);
    return writeSlotPicture(context, TgaSlot::CityMap, map);
}

ContentSection cityMapSection("01-menu-art-city", writeCityMap);

} // namespace
