// The cars' textures, painted with cairo from the same numbers as the bodies: the paint picture's
// upper half is the car seen from above and its lower half the car seen from the side, so stripes,
// door gaps and handles land where the body's panels are; the front and rear pictures are the car
// seen head-on, with lamps, grille, number plate and bumper.
#include "carShapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Near-black is used for grille backgrounds, vents and lettering, and the rubber shade for
// bumpers.
const Rgb black{0.03f, 0.03f, 0.035f};
const Rgb rubber{0.07f, 0.07f, 0.075f};

// Walks forward from x = 0 in 0.01 steps and keeps the last x where the cabin curve is above
// 0.001, the front end of the cabin where it meets the bonnet; with no cabin ahead of 0 it returns
// xFront.
float cowlOf(const CarShape& s) {
    float cowl = s.xFront;
    for (float x = 0.0f; x < s.xFront; x += 0.01f)
        if (std::clamp(s.cabin(x), 0.0f, 1.0f) > 0.001f)
            cowl = x;
    return cowl;
}

// Picture coordinates of the paint texture (512 x 512).
struct PaintFrame {
    const CarShape& s;
    double size = 512;
    // px maps xRear to 0 and xFront to size, so the tail is at the left edge.
    double px(float x) const { return (x - s.xRear) / (s.xFront - s.xRear) * size; }
    int region = 1;   // 1: the right side, 2: the left side
    // The top view fills the upper third: z = 1.35 is row 0 and z = -1.35 is row size/3 (about
    // 171), so rows grow as z falls.
    double topY(float z) const { return (1.35 - z) / 2.7 * size / 3.0; }
    // Each side view fills the third chosen by region, with y = 1.15 at the band's top and y =
    // -0.7 at its bottom.
    double sideY(float y) const { return size * region / 3.0 + (1.15 - y) / 1.85 * size / 3.0; }
};

GenImage paintPicture(int type, const CarShape& s) {
    const CarStyle& style = carStyles[type];
    PaintFrame f{s};
    Canvas c(512, 512);
    c.fill(style.paint);
    // The seed differs per type, so each car's grain differs yet repeats on every run.
    Rng rng(0xCA40 + uint64_t(type));
    // Panel gaps are the paint at 45% brightness.
    const Rgb seam = scaled(style.paint, 0.45f);
    const float cowl = cowlOf(s);

    // ---- Seen from above ----
    if (style.stripes == Stripes::Twin)
        for (float z0 : {0.12f, -0.34f})
            c.rect(0, f.topY(z0 + 0.22f), 512, f.topY(z0) - f.topY(z0 + 0.22f), style.accent);
    // The twin bands cover z 0.12..0.34 and -0.34..-0.12, and the single band covers z
    // -0.26..0.26. Heights are topY of the lower z minus topY of the upper z, because rows grow as
    // z falls.
    if (style.stripes == Stripes::Single)
        c.rect(0, f.topY(0.26f), 512, f.topY(-0.26f) - f.topY(0.26f), style.accent);
    if (style.stripes == Stripes::TwoTone) {   // contrasting roof
        // from and to start crossed, so the min and max below shrink onto the x range where the
        // cabin is at full height (above 0.995). The roof panel then extends 0.05 past each end
        // and spans z +-0.8.
        float from = s.xFront, to = s.xRear;
        for (float x = s.xRear; x < s.xFront; x += 0.01f)
            if (s.cabin(x) > 0.995f) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
        c.roundRect(f.px(from - 0.05f), f.topY(0.8f), f.px(to + 0.05f) - f.px(from - 0.05f), f.topY(-0.8f) - f.topY(0.8f), 8,
                    style.accent);
    }
    // Bonnet and boot lid gaps.
    const float hoodBack = cowl - 0.02f;
    // The bonnet's rear gap sits just behind the cowl, and its side gaps close in to 95% of the
    // width at the nose.
    c.line(f.px(hoodBack), f.topY(1.05f), f.px(hoodBack), f.topY(-1.05f), 1.5, seam);
    for (float z : {1.05f, -1.05f})
        c.line(f.px(hoodBack), f.topY(z), f.px(s.xFront), f.topY(z * 0.95f), 1.5, seam);
    // Family 2 gets no boot lid gap.
    if (s.family != 2) {
        // Scanning from the tail towards 0 keeps the last x where the cabin is still absent, the
        // back edge of the cabin; family 1 puts the gap at the start of its rear glass instead.
        float bootFront = s.xRear;
        for (float x = s.xRear; x < 0.0f; x += 0.01f)
            if (s.cabin(x) < 0.001f)
                bootFront = x;
        if (s.family == 1)
            bootFront = s.rearGlassFrom;
        c.line(f.px(bootFront), f.topY(1.0f), f.px(bootFront), f.topY(-1.0f), 1.5, seam);
        for (float z : {1.0f, -1.0f})
            c.line(f.px(bootFront), f.topY(z), f.px(s.xRear), f.topY(z * 0.97f), 1.5, seam);
    }
    // Two rows of five slots, each 3 pixels wide and 0.09 apart, start 0.35 ahead of the cowl at z
    // 0.55..0.85 and -0.85..-0.55.
    if (style.tier == 2 && s.family != 3)   // bonnet vents
        for (float z : {0.55f, -0.85f})
            for (int i = 0; i < 5; ++i)
                c.roundRect(f.px(cowl + 0.35f + 0.09f * float(i)), f.topY(z + 0.3f), 3, f.topY(z) - f.topY(z + 0.3f), 1.5, black);

    // ---- Seen from the right side, then the left (where the picture runs backwards) ----
    for (int region : {1, 2}) {
        f.region = region;
        // Light from above: a soft highlight under the shoulder, the sill in shadow.
        const float beltMid = s.belt(0.0f);
        // The gradient runs from just above the mid belt line down to y = -0.6 across the whole
        // band. It peaks as a 16% white highlight at 8%, fades out by 25%, and darkens from 70%
        // towards 45% black at the bottom.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, f.sideY(beltMid + 0.1f), 0, f.sideY(-0.6f));
        cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(shade, 0.08, 1, 1, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(shade, 0.25, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(shade, 0.7, 0, 0, 0, 0.0);
        cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.45);
        cairo_rectangle(c.cr(), 0, f.size * f.region / 3.0, 512, f.size / 3.0);
        cairo_set_source(c.cr(), shade);
        cairo_fill(c.cr());
        cairo_pattern_destroy(shade);

        if (style.stripes == Stripes::Side || style.stripes == Stripes::TwoTone)
            for (int x = 0; x < 512; ++x) {
                // wx is the body x of this pixel column; the stripe spans 0.15 to 0.20 below the
                // belt there, and tiers 1 and 2 add a pinstripe 0.03 to 0.045 below the stripe's
                // lower edge. Columns are 1.5 wide, so neighbours overlap without gaps.
                const float wx = s.xRear + float(x) / 512.0f * (s.xFront - s.xRear);
                const float y = s.belt(wx) - 0.20f;
                c.rect(x, f.sideY(y + 0.05f), 1.5, f.sideY(y) - f.sideY(y + 0.05f), style.accent);
                if (style.tier >= 1)
                    c.rect(x, f.sideY(y - 0.03f), 1.5, f.sideY(y - 0.045f) - f.sideY(y - 0.03f), style.accent);
            }
        if (style.stripes == Stripes::Twin || style.stripes == Stripes::Single) {   // rocker stripe
            // The rocker stripe sits 0.2 above the bottom at x = 0 and runs between the axles,
            // 0.75 in from each.
            const float y = s.bottom(0.0f) + 0.2f;
            c.rect(f.px(s.rearAxle + 0.75f), f.sideY(y + 0.06f), f.px(s.frontAxle - 0.75f) - f.px(s.rearAxle + 0.75f),
                   f.sideY(y) - f.sideY(y + 0.06f), style.accent);
        }
        // Doors: gaps, handles and a sill line.
        std::vector<std::pair<float, float>> doors;
        // Doors are (back, front) x pairs ending 0.12 behind the cowl; families 0 and 2 split into
        // two doors, and the others keep one.
        const float doorFront = cowl - 0.12f;
        switch (s.family) {
        case 0: doors = {{-0.36f, doorFront}, {-1.75f, -0.36f}}; break;
        case 1: doors = {{-1.35f, doorFront}}; break;
        case 2: doors = {{-0.49f, doorFront}, {-2.05f, -0.49f}}; break;
        default: doors = {{-0.95f, doorFront}}; break;
        }
        const float sill = s.bottom(0.0f) + 0.13f;
        for (const auto& [back, front] : doors) {
            // The rear gap is vertical and the front gap leans 0.04 forward at the sill. The
            // handle sits 0.18 to 0.36 ahead of the rear gap and 0.07 below the belt, with a faint
            // white line on its top edge.
            const float top = s.belt((back + front) * 0.5f) + 0.05f;
            c.line(f.px(back), f.sideY(top), f.px(back), f.sideY(sill), 1.6, seam);
            c.line(f.px(front), f.sideY(top), f.px(front + 0.04f), f.sideY(sill), 1.6, seam);
            const float hy = s.belt(back + 0.3f) - 0.07f;
            c.roundRect(f.px(back + 0.18f), f.sideY(hy + 0.035f), f.px(back + 0.36f) - f.px(back + 0.18f), 4, 2, scaled(style.paint, 0.3f));
            c.line(f.px(back + 0.18f), f.sideY(hy + 0.035f), f.px(back + 0.36f), f.sideY(hy + 0.035f), 1, {1, 1, 1}, 0.35f);
        }
        c.line(f.px(s.rearAxle + 0.7f), f.sideY(sill), f.px(s.frontAxle - 0.7f), f.sideY(sill), 1.2, seam);
        // Side markers at the corners and a fuel flap on the right rear quarter.
        c.roundRect(f.px(s.xFront - 0.35f), f.sideY(s.belt(s.xFront - 0.3f) - 0.13f), 9, 4, 2, {1.0f, 0.55f, 0.05f});
        c.roundRect(f.px(s.xRear + 0.2f), f.sideY(s.belt(s.xRear + 0.3f) - 0.13f), 9, 4, 2, {0.8f, 0.05f, 0.03f});
        if (style.tier == 2) {   // a roundel with the car number on the doors
            // The roundel is centred on the first door, 0.36 below the belt, and shows type + 1;
            // in region 2, whose picture runs backwards, the number is mirrored.
            const float x = (doors[0].first + doors[0].second) * 0.5f, y = s.belt(x) - 0.36f;
            char number[16];
            std::snprintf(number, sizeof number, "%d", type + 1);
            c.circle(f.px(x), f.sideY(y), 13, {0.95f, 0.95f, 0.95f});
            c.text(number, f.px(x), f.sideY(y), 15, black, true, f.region == 2);
        }
    }
    // Noise comes last, so paint, stripes and details share the same grain.
    c.noise(rng, 0.025f);
    return c.image();
}

// Picture coordinates of the front and rear pictures (256 x 128): z across, y down.
struct FaceFrame {
    // z = 0 maps to column 128, z = +1.35 to 0 and z = -1.35 to 256; py maps y = 0.75 to row 0 and
    // y = -0.7 to row 128.
    double px(float z) const { return (0.5 - z / 2.7) * 256.0; }   // mirrored for the rear by the caller
    double py(float y) const { return (0.75 - y) / 1.45 * 128.0; }
};

void lamp(Canvas& c, double x, double y, double w, double h, double r, Rgb rim, Rgb glass, Rgb glow) {
    // The rim colour is a rounded box 1.5 pixels larger on every side and shows as a border around
    // the lens.
    c.roundRect(x - 1.5, y - 1.5, w + 3, h + 3, r + 1.5, rim);
    // The radial gradient is centred slightly above the middle, at 0.45 of the height, and fades
    // from glow to glass at 0.6 of the larger side.
    cairo_pattern_t* p = cairo_pattern_create_radial(x + w * 0.5, y + h * 0.45, 0, x + w * 0.5, y + h * 0.45, std::max(w, h) * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, glow.r, glow.g, glow.b);
    cairo_pattern_add_color_stop_rgb(p, 1, glass.r, glass.g, glass.b);
    cairo_new_sub_path(c.cr());
    c.roundRect(x, y, w, h, r, glass);
    cairo_new_sub_path(c.cr());
    // The lens outline is traced again with the same clamped radius as roundRect, so the gradient
    // fill matches the flat glass shape.
    const double rr = std::min({r, w * 0.5, h * 0.5});
    cairo_arc(c.cr(), x + w - rr, y + rr, rr, -M_PI / 2, 0);
    cairo_arc(c.cr(), x + w - rr, y + h - rr, rr, 0, M_PI / 2);
    cairo_arc(c.cr(), x + rr, y + h - rr, rr, M_PI / 2, M_PI);
    cairo_arc(c.cr(), x + rr, y + rr, rr, M_PI, 3 * M_PI / 2);
    cairo_close_path(c.cr());
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

void grilleBars(Canvas& c, double x, double y, double w, double h, Rgb bar, int bars, bool mesh) {
    c.roundRect(x, y, w, h, 3, black);
    // A mesh grille draws 1-pixel lines every 4 pixels both ways at 60% opacity and ignores
    // `bars`.
    if (mesh) {
        for (double i = x + 2; i < x + w; i += 4)
            c.line(i, y + 1, i, y + h - 1, 1, bar, 0.6f);
        for (double j = y + 2; j < y + h; j += 4)
            c.line(x + 1, j, x + w - 1, j, 1, bar, 0.6f);
        return;
    }
    // Otherwise bars - 1 horizontal lines split the box into `bars` equal strips, and a count of 0
    // or 1 draws none. Example: bars 5 with h 20 puts lines at y + 4, 8, 12 and 16.
    for (int i = 1; i < bars; ++i) {
        const double j = y + h * double(i) / bars;
        c.line(x + 2, j, x + w - 2, j, 1.6, bar);
    }
}

GenImage frontPicture(int type, const CarShape& s) {
    const CarStyle& style = carStyles[type];
    const FaceFrame f;
    Canvas c(256, 128);
    c.fill(style.paint);
    // Heights are sampled 0.1 behind the nose.
    const float belt = s.belt(s.xFront - 0.1f), bottom = s.bottom(s.xFront - 0.1f);
    const Rgb chrome{0.75f, 0.76f, 0.78f};
    const Rgb lens{0.78f, 0.83f, 0.90f}, glow{1.0f, 1.0f, 0.97f};
    // The lamp band runs from 0.02 to 0.22 below the belt, about 17.7 pixels tall.
    const double top = f.py(belt - 0.02f), lampH = f.py(belt - 0.22f) - top;
    // Head lamps.
    for (float side : {1.0f, -1.0f}) {
        const double x0 = f.px(side * 1.12f), x1 = f.px(side * 0.56f);
        // px decreases as z grows, so the left edge and width come from min and abs to work on
        // both sides.
        const double l = std::min(x0, x1), w = std::abs(x1 - x0);
        switch (s.family) {
        case 0: lamp(c, l, top, w, lampH, 3, chrome, lens, glow); break;
        case 1: lamp(c, l, top + 2, w, lampH * 0.7, 6, black, lens, glow); break;
        case 2:
            lamp(c, l + w * 0.1, top, w * 0.8, lampH, lampH * 0.5, chrome, lens, glow);
            break;
        default:
            for (int i = 0; i < 2; ++i)
                lamp(c, l + w * (0.05 + 0.5 * i), top, w * 0.42, lampH, lampH * 0.5, chrome, lens, glow);
            break;
        }
    }
    // Grille between the lamps, intake and plate below.
    const double gx = f.px(0.5f), gw = f.px(-0.5f) - gx;
    switch (s.family) {
    case 0: grilleBars(c, gx, top, gw, lampH, chrome, 5, false); break;
    case 1: grilleBars(c, f.px(0.3f), top + lampH * 0.3, f.px(-0.3f) - f.px(0.3f), lampH * 0.6, {0.3f, 0.3f, 0.32f}, 0, true); break;
    case 2: grilleBars(c, gx, top + lampH * 0.35, gw, lampH * 0.5, {0.35f, 0.35f, 0.38f}, 3, false); break;
    // Family 3's mesh spans z +-1.0 and covers the lamps already drawn, so they are drawn again on
    // top of it, narrowed to z 0.56..1.0.
    default: grilleBars(c, f.px(1.0f), top - 1, f.px(-1.0f) - f.px(1.0f), lampH + 2, chrome, 0, true);
        for (float side : {1.0f, -1.0f}) {   // the lamps sit inside the full-width grille
            const double x0 = f.px(side * 1.0f), x1 = f.px(side * 0.56f);
            const double l = std::min(x0, x1), w = std::abs(x1 - x0);
            for (int i = 0; i < 2; ++i)
                lamp(c, l + w * (0.05 + 0.5 * i), top + 1, w * 0.42, lampH - 2, lampH * 0.5, chrome, lens, glow);
        }
        break;
    }
    // The intake spans 0.06 to 0.26 above the bottom, over z +-0.55 for tier 0 and +-0.85
    // otherwise; tiers 1 and 2 add round fog lamps at z +-0.98.
    const double intakeTop = f.py(bottom + 0.26f), intakeH = f.py(bottom + 0.06f) - intakeTop;
    const double iw = style.tier == 0 ? 0.55 : 0.85;
    grilleBars(c, f.px(float(iw)), intakeTop, f.px(float(-iw)) - f.px(float(iw)), intakeH, {0.22f, 0.22f, 0.24f}, 0, true);
    if (style.tier >= 1)
        for (float side : {1.0f, -1.0f})
            c.circle(f.px(side * 0.98f), intakeTop + intakeH * 0.5, intakeH * 0.32, glow);
    // The bumper runs from 0.04 above the bottom past the picture's lower edge, where the surface
    // clips it.
    c.rect(0, f.py(bottom + 0.04f), 256, 128, rubber);
    // Number plate on the bumper.
    const double plateY = (top + lampH + intakeTop) * 0.5;
    c.roundRect(f.px(0.28f), plateY - 6, f.px(-0.28f) - f.px(0.28f), 12, 1.5, {0.92f, 0.92f, 0.88f});
    char plate[16];
    // The plate number is 100 plus 37 per type: type 0 gives "QV 100" and type 11 gives "QV 507".
    std::snprintf(plate, sizeof plate, "QV %03d", 100 + type * 37);
    c.text(plate, 128, plateY, 8, black);
    return c.image();
}

GenImage rearPicture(int type, const CarShape& s) {
    const CarStyle& style = carStyles[type];
    const FaceFrame f;
    Canvas c(256, 128);
    c.fill(style.paint);
    // Heights are sampled 0.1 ahead of the tail.
    const float belt = s.belt(s.xRear + 0.1f), bottom = s.bottom(s.xRear + 0.1f);
    const Rgb red{0.45f, 0.02f, 0.02f}, redGlow{1.0f, 0.18f, 0.10f}, white{0.9f, 0.9f, 0.9f};
    const double top = f.py(belt - 0.03f), lampH = f.py(belt - 0.25f) - top;
    // Tail lamps (the picture is symmetric, so which side is which does not matter here).
    for (float side : {1.0f, -1.0f}) {
        const double x0 = f.px(side * 1.15f), x1 = f.px(side * 0.52f);
        const double l = std::min(x0, x1), w = std::abs(x1 - x0);
        // Family 1 gets two round lamps per side and family 2 one tall lamp reaching 0.6 of the
        // band above it; the others get one lamp over the whole span from z 0.52 to 1.15.
        switch (s.family) {
        case 1:
            for (int i = 0; i < 2; ++i)
                lamp(c, l + w * (0.08 + 0.48 * i), top, w * 0.40, lampH, lampH * 0.5, black, red, redGlow);
            break;
        case 2: lamp(c, l + w * 0.3, top - lampH * 0.6, w * 0.7, lampH * 1.6, 3, black, red, redGlow); break;
        default: lamp(c, l, top, w, lampH, 3, black, red, redGlow); break;
        }
        // Reversing light at the inner end.
        const double rx = side > 0 ? std::max(x0, x1) - w * 0.18 : l + 2;
        c.roundRect(rx, top + lampH * 0.25, w * 0.16, lampH * 0.5, 2, white);
    }
    if (s.family == 3)   // a light bar across the panel between the lamps
        lamp(c, f.px(0.52f), top + lampH * 0.3, f.px(-0.52f) - f.px(0.52f), lampH * 0.4, 2, black, red, redGlow);
    const double plateY = f.py(belt - 0.36f);
    c.roundRect(f.px(0.34f), plateY - 8, f.px(-0.34f) - f.px(0.34f), 16, 2, {0.95f, 0.93f, 0.70f});
    char plate[16];
    std::snprintf(plate, sizeof plate, "QV %03d", 100 + type * 37);
    c.text(plate, 128, plateY, 10, black);
    // Bumper and diffuser.
    c.rect(0, f.py(bottom + 0.17f), 256, 128, rubber);
    if (style.tier >= 1)
        for (int i = -3; i <= 3; ++i)
            c.line(128 + i * 12, f.py(bottom + 0.17f), 128 + i * 12, 128, 1.5, {0.16f, 0.16f, 0.18f});
    return c.image();
}

GenImage rimPicture(int type) {
    const CarStyle& style = carStyles[type];
    Canvas c(256, 256);
    // k makes radius 0.41 reach the picture's edge at 128 pixels.
    const double cx = 128, cy = 128, k = 128.0 / 0.41;   // pixels per unit of radius
    c.fill(black);
    // Brake disc seen through the spokes.
    c.circle(cx, cy, 0.33 * k, {0.30f, 0.30f, 0.31f});
    c.circle(cx, cy, 0.17 * k, {0.12f, 0.12f, 0.13f});
    const Rgb metal = style.rimColor, dark = scaled(style.rimColor, 0.55f);
    cairo_t* cr = c.cr();
    // Each spoke is a quad from radius `from` to `to`, 0.5 of `width` either side at the hub
    // widening to 0.65 at the rim. It is drawn in a frame rotated about the centre, which is
    // restored afterwards.
    auto spoke = [&](double angle, double width, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, from * k, -width * k * 0.5);
        cairo_line_to(cr, to * k, -width * k * 0.65);
        cairo_line_to(cr, to * k, width * k * 0.65);
        cairo_line_to(cr, from * k, width * k * 0.5);
        cairo_close_path(cr);
        c.color(metal);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    switch (style.rim) {
    case RimStyle::Steel:
        // The steel wheel is a plain disc with eight holes at radius 0.27 and a brighter centre.
        c.circle(cx, cy, 0.37 * k, metal);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            c.circle(cx + std::cos(a) * 0.27 * k, cy + std::sin(a) * 0.27 * k, 0.045 * k, black);
        }
        c.circle(cx, cy, 0.20 * k, scaled(metal, 1.12f));
        break;
    case RimStyle::FiveSpoke:
        for (int i = 0; i < 5; ++i)
            spoke(i * 2 * M_PI / 5 - M_PI / 2, 0.11, 0.05, 0.38);
        break;
    case RimStyle::MultiSpoke:
        for (int i = 0; i < 10; ++i)
            spoke(i * M_PI / 5, 0.045, 0.05, 0.38);
        break;
    case RimStyle::Mesh:
        // Each of the 16 anchors near the hub sends two lines outward, 0.7 radians either way, so
        // neighbouring lines cross into a lattice.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            c.line(cx + std::cos(a) * 0.08 * k, cy + std::sin(a) * 0.08 * k, cx + std::cos(a + 0.7) * 0.37 * k,
                   cy + std::sin(a + 0.7) * 0.37 * k, 3, metal);
            c.line(cx + std::cos(a) * 0.08 * k, cy + std::sin(a) * 0.08 * k, cx + std::cos(a - 0.7) * 0.37 * k,
                   cy + std::sin(a - 0.7) * 0.37 * k, 3, metal);
        }
        break;
    }
    // Outer rim ring with its lip, and the centre cap with five nuts.
    cairo_new_sub_path(cr);
    // The ring stroke is 0.04 wide at radius 0.385 and covers 0.365 to 0.405; the thin darker lip
    // is stroked along its outer edge.
    cairo_arc(cr, cx, cy, 0.385 * k, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.04 * k);
    c.color(metal);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 0.405 * k, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.012 * k);
    c.color(dark);
    cairo_stroke(cr);
    // The cap has radius 0.085, with five darker nuts at radius 0.06 and a darker centre.
    c.circle(cx, cy, 0.085 * k, metal);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        c.circle(cx + std::cos(a) * 0.06 * k, cy + std::sin(a) * 0.06 * k, 0.012 * k, dark);
    }
    c.circle(cx, cy, 0.035 * k, scaled(metal, 0.8f));
    return c.image();
}

GenImage tyrePicture() {
    Canvas c(256, 128);
    Rng rng(0x7E7E);
    c.fill({0.085f, 0.085f, 0.09f});
    // Tread (rows of the profile 0.34 to 0.66): blocks cut by two grooves and sipes.
    c.rect(0, 0.34 * 128, 256, 0.32 * 128, {0.11f, 0.11f, 0.115f});
    for (double v : {0.44, 0.56})
        c.rect(0, v * 128 - 1.5, 256, 3, {0.03f, 0.03f, 0.03f});
    // Sipes every 8 pixels slant between each tread edge and the nearer groove.
    for (int i = 0; i < 256; i += 8) {
        c.line(i, 0.34 * 128, i + 3, 0.44 * 128, 1.5, {0.04f, 0.04f, 0.04f});
        c.line(i + 4, 0.56 * 128, i + 1, 0.66 * 128, 1.5, {0.04f, 0.04f, 0.04f});
    }
    // Outer sidewall: a ring near the rim and raised lettering.
    c.rect(0, 0.93 * 128, 256, 2, {0.2f, 0.2f, 0.21f});
    // Four groups, 64 pixels apart, each hold seven 4-by-5 blocks at row 0.80.
    for (int i = 0; i < 256; i += 64)
        for (int j = 0; j < 7; ++j)
            c.rect(i + 12 + j * 6, 0.80 * 128, 4, 5, {0.19f, 0.19f, 0.2f});
    c.noise(rng, 0.08f);
    return c.image();
}

GenImage glassPicture() {
    Canvas c(128, 128);
    c.verticalGradient(0, 0, 128, 128, {0.30f, 0.35f, 0.42f}, {0.06f, 0.07f, 0.09f});
    // Three faint streaks, 8, 11 and 14 pixels wide, start and end outside the picture so they
    // cross it fully.
    for (int i = 0; i < 3; ++i)
        c.line(-20 + i * 50, 140, 60 + i * 50, -10, 8 + i * 3, {1, 1, 1}, 0.06f);
    return c.image();
}

GenImage trimPicture() {
    Canvas c(64, 64);
    Rng rng(0x7219);
    c.fill({0.07f, 0.07f, 0.075f});
    // Strong noise over flat dark grey gives the trim its grain, and the fixed seed keeps it the
    // same on each run.
    c.noise(rng, 0.15f);
    return c.image();
}

GenImage chromePicture() {
    Canvas c(64, 64);
    // The picture is bright at the top, dark at the middle row and bright again at the bottom.
    c.verticalGradient(0, 0, 64, 32, {0.95f, 0.95f, 0.97f}, {0.35f, 0.36f, 0.38f});
    c.verticalGradient(0, 32, 64, 32, {0.35f, 0.36f, 0.38f}, {0.85f, 0.86f, 0.88f});
    return c.image();
}

bool put(const ContentContext& context, const std::string& name, const GenImage& image, std::string& out) {
    // out is overwritten even when the write fails, and then holds an empty string.
    out = writeTexture(context, "textures/cars/" + name, image);
    return !out.empty();
}

}

bool writeSharedCarTextures(const ContentContext& context, CarTextureNames& names) {
    // && stops at the first failed write, so the later textures are neither written nor named.
    return put(context, "glass.bmp", glassPicture(), names.glass) && put(context, "trim.bmp", trimPicture(), names.trim) &&
           put(context, "chrome.bmp", chromePicture(), names.chrome) && put(context, "tyre.bmp", tyrePicture(), names.tyre);
}

bool writeCarTextures(const ContentContext& context, int type, const CarShape& shape, CarTextureNames& names) {
    // Type 0 gives "car1_paint.bmp", which writeTexture returns as
    // "base/textures/cars/car1_paint.bmp".
    const std::string prefix = "car" + std::to_string(type + 1) + "_";
    return put(context, prefix + "paint.bmp", paintPicture(type, shape), names.paint) &&
           put(context, prefix + "front.bmp", frontPicture(type, shape), names.front) &&
           put(context, prefix + "rear.bmp", rearPicture(type, shape), names.rear) &&
           put(context, prefix + "rim.bmp", rimPicture(type), names.rim);
}
