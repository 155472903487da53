// The twelve car types: each one's paint and details, and the body curves of the four families.
#include "carShapes.h"

#include <algorithm>

// Entries follow a fixed pattern: the second number cycles 0..3 and the third steps 0, 1, 2 every
// four entries, so the array index is 4 * third + second. The second number always matches the
// body word in the name (0 saloon, 1 coupe, 2 hatch, 3 muscle car), which is the same order as the
// family cases in carShape. The array is indexed directly by car type, so its order fixes which
// folder number each car is written to.
const CarStyle carStyles[carTypeCount] = {
    {"silver saloon", 0, 0, {0.56f, 0.60f, 0.66f}, {0.20f, 0.22f, 0.26f}, Stripes::None, RimStyle::Steel, {0.75f, 0.76f, 0.78f}},
    {"red coupe", 1, 0, {0.66f, 0.06f, 0.05f}, {0.92f, 0.90f, 0.86f}, Stripes::Side, RimStyle::FiveSpoke, {0.78f, 0.79f, 0.80f}},
    {"yellow hatch", 2, 0, {0.88f, 0.70f, 0.08f}, {0.10f, 0.10f, 0.11f}, Stripes::None, RimStyle::Steel, {0.20f, 0.20f, 0.22f}},
    {"green muscle car", 3, 0, {0.07f, 0.30f, 0.16f}, {0.90f, 0.86f, 0.70f}, Stripes::Single, RimStyle::Mesh, {0.80f, 0.80f, 0.80f}},
    {"white saloon", 0, 1, {0.86f, 0.87f, 0.89f}, {0.08f, 0.22f, 0.62f}, Stripes::Side, RimStyle::MultiSpoke, {0.72f, 0.73f, 0.76f}},
    {"black coupe", 1, 1, {0.07f, 0.07f, 0.08f}, {0.80f, 0.62f, 0.20f}, Stripes::Side, RimStyle::MultiSpoke, {0.80f, 0.62f, 0.24f}},
    {"teal hatch", 2, 1, {0.04f, 0.50f, 0.52f}, {0.93f, 0.93f, 0.93f}, Stripes::Twin, RimStyle::FiveSpoke, {0.85f, 0.86f, 0.88f}},
    {"blue muscle car", 3, 1, {0.08f, 0.16f, 0.52f}, {0.94f, 0.94f, 0.96f}, Stripes::Twin, RimStyle::FiveSpoke, {0.80f, 0.81f, 0.83f}},
    {"graphite saloon", 0, 2, {0.22f, 0.23f, 0.25f}, {0.80f, 0.08f, 0.06f}, Stripes::TwoTone, RimStyle::FiveSpoke, {0.16f, 0.16f, 0.17f}},
    {"lime coupe", 1, 2, {0.42f, 0.74f, 0.10f}, {0.08f, 0.08f, 0.09f}, Stripes::Twin, RimStyle::MultiSpoke, {0.14f, 0.14f, 0.15f}},
    {"purple hatch", 2, 2, {0.36f, 0.10f, 0.52f}, {0.95f, 0.72f, 0.15f}, Stripes::Side, RimStyle::Mesh, {0.85f, 0.70f, 0.30f}},
    {"orange muscle car", 3, 2, {0.95f, 0.42f, 0.04f}, {0.06f, 0.06f, 0.07f}, Stripes::Twin, RimStyle::MultiSpoke, {0.12f, 0.12f, 0.13f}},
};

namespace {

using Keys = std::vector<std::pair<float, float>>;

// Shifts every height of a key list.
Keys raised(Keys keys, float dy) {
    // The list is taken by value, so the caller's key list stays as it was. Only the second value
    // (the height) moves; the x positions keep their spacing.
    for (auto& k : keys)
        k.second += dy;
    return keys;
}

}

// The type must lie in 0..carTypeCount-1, because it indexes carStyles with no check. The curves
// are keyed by x along the car, with the front at +x. The bottom, belt, deck and halfWidth keys
// span exactly xRear..xFront, while roof, cabin and roofHalfWidth cover only the cabin.
CarShape carShape(int type) {
    const CarStyle& style = carStyles[type];
    CarShape s;
    s.family = style.family;
    s.tier = style.tier;
    s.frontAxle = frontAxleX(type);
    s.rearAxle = rearAxleX(type);
    const PipePoint& p = familyPipe[style.family];
    // This lowers the pipe point by the same bodyModelLift that checkBody adds back to get
    // body-frame heights. As a result, shape.pipe sits in model coordinates, and checkBody
    // compares body vertices to it directly.
    s.pipe = {p.x, p.y - bodyModelLift, p.z};
    // Worked example: tier 0 gives 0 and tier 2 gives -0.05, so a tier-2 saloon roof peaks at 1.02
    // - 0.05 = 0.97.
    const float low = -0.025f * float(style.tier);    // faster cars: lower roof
    // The flare is added only to the two hip keys near the wheels, never to the ends or the
    // middle. At tier 2 that makes 1.27 + 0.024 = 1.294.
    const float flare = 0.012f * float(style.tier);   // and wider hips
    // The default case takes family 3, and also any family value other than 0..2.
    switch (style.family) {
    case 0:   // saloon: three boxes, upright glass, long boot
        s.xFront = 3.22f;
        s.xRear = -3.12f;
        // Bottom heights are negative and belt or deck heights are positive. checkBody later
        // requires the whole model, raised by bodyModelLift, to stay within bodyMinY..bodyMaxY.
        s.bottom = Curve({{-3.12f, -0.41f}, {-2.9f, -0.55f}, {-2.4f, -0.61f}, {2.4f, -0.61f}, {3.0f, -0.55f}, {3.22f, -0.43f}});
        s.belt = Curve({{-3.12f, 0.40f}, {-2.6f, 0.47f}, {-1.5f, 0.47f}, {0.0f, 0.44f}, {1.3f, 0.40f}, {2.6f, 0.33f}, {3.22f, 0.24f}});
        s.deck = Curve({{-3.12f, 0.45f}, {-2.6f, 0.53f}, {-1.8f, 0.55f}, {1.3f, 0.50f}, {2.6f, 0.42f}, {3.22f, 0.31f}});
        s.roof = Curve(raised({{-1.9f, 0.92f}, {-1.2f, 0.99f}, {-0.4f, 1.02f}, {0.4f, 1.01f}, {1.3f, 0.95f}}, low));
        // Cabin values stay in 0..1, unlike the other height curves. Its first and last x lie just
        // outside the roof keys (-1.95 against -1.9, and 1.38 against 1.3).
        s.cabin = Curve({{-1.95f, 0.0f}, {-1.05f, 1.0f}, {0.35f, 1.0f}, {1.38f, 0.0f}});
        // checkWheel compares wheelTrack plus the tyre's outer face against this curve at
        // frontAxle, plus 0.02. Narrowing the keys near the front axle can make that check fail.
        s.halfWidth = Curve({{-3.12f, 1.14f}, {-2.95f, 1.23f}, {-2.5f, 1.27f + flare}, {-1.4f, 1.27f}, {1.4f, 1.27f},
                             {2.4f, 1.27f + flare}, {3.0f, 1.21f}, {3.22f, 1.10f}});
        s.roofHalfWidth = Curve({{-1.9f, 0.88f}, {-0.5f, 0.95f}, {1.3f, 0.90f}});
        // Only the saloon and hatch set the pillar pair. The coupe and hatch set the rear-glass
        // pair, and the coupe, hatch and muscle car set sideGlassRear. Any field a family leaves
        // unset keeps the value CarShape starts with.
        s.pillarFrom = -0.42f;
        s.pillarTo = -0.30f;
        break;
    case 1:   // coupe: long bonnet, low roof, fastback tail
        s.xFront = 3.25f;
        s.xRear = -3.36f;
        s.bottom = Curve({{-3.36f, -0.39f}, {-3.0f, -0.55f}, {-2.4f, -0.63f}, {2.4f, -0.63f}, {3.0f, -0.55f}, {3.25f, -0.45f}});
        s.belt = Curve({{-3.36f, 0.40f}, {-2.8f, 0.45f}, {-1.5f, 0.43f}, {0.0f, 0.38f}, {1.3f, 0.36f}, {2.3f, 0.35f}, {2.9f, 0.29f}, {3.25f, 0.18f}});
        s.deck = Curve({{-3.36f, 0.45f}, {-2.9f, 0.50f}, {-2.4f, 0.52f}, {1.2f, 0.42f}, {2.3f, 0.38f}, {2.9f, 0.31f}, {3.25f, 0.23f}});
        s.roof = Curve(raised({{-2.9f, 0.62f}, {-1.6f, 0.83f}, {-0.7f, 0.92f}, {0.0f, 0.93f}, {1.1f, 0.86f}}, low));
        s.cabin = Curve({{-3.05f, 0.0f}, {-2.3f, 0.42f}, {-1.4f, 0.84f}, {-0.7f, 1.0f}, {0.0f, 1.0f}, {1.15f, 0.0f}});
        s.halfWidth = Curve({{-3.36f, 1.10f}, {-3.1f, 1.23f}, {-2.4f, 1.30f + flare}, {-0.6f, 1.25f}, {1.2f, 1.26f},
                             {2.3f, 1.29f + flare}, {3.0f, 1.22f}, {3.25f, 1.08f}});
        s.roofHalfWidth = Curve({{-2.6f, 0.70f}, {-1.5f, 0.80f}, {-0.5f, 0.86f}, {1.0f, 0.84f}});
        s.rearGlassFrom = -2.25f;
        s.rearGlassTo = -0.7f;
        s.sideGlassRear = -1.55f;
        break;
    case 2:   // hatch: short nose, tall flat roof, steep tailgate
        s.xFront = 3.05f;
        s.xRear = -3.15f;
        s.bottom = Curve({{-3.15f, -0.43f}, {-2.9f, -0.57f}, {-2.3f, -0.60f}, {2.4f, -0.60f}, {2.85f, -0.55f}, {3.05f, -0.43f}});
        s.belt = Curve({{-3.15f, 0.44f}, {-2.8f, 0.53f}, {-1.8f, 0.51f}, {0.0f, 0.45f}, {1.4f, 0.40f}, {2.5f, 0.33f}, {3.05f, 0.25f}});
        s.deck = Curve({{-3.15f, 0.48f}, {-3.0f, 0.56f}, {-2.0f, 0.56f}, {1.4f, 0.48f}, {2.5f, 0.40f}, {3.05f, 0.30f}});
        s.roof = Curve(raised({{-2.7f, 0.88f}, {-1.7f, 0.98f}, {-0.6f, 1.04f}, {0.3f, 1.04f}, {1.5f, 0.94f}}, low));
        s.cabin = Curve({{-3.1f, 0.0f}, {-2.7f, 1.0f}, {0.40f, 1.0f}, {1.60f, 0.0f}});
        s.halfWidth = Curve({{-3.15f, 1.14f}, {-2.95f, 1.25f}, {-2.4f, 1.27f + flare}, {-1.2f, 1.27f}, {1.2f, 1.27f},
                             {2.4f, 1.27f + flare}, {2.85f, 1.20f}, {3.05f, 1.08f}});
        s.roofHalfWidth = Curve({{-2.7f, 0.90f}, {-1.0f, 0.95f}, {1.4f, 0.90f}});
        s.rearGlassFrom = -3.0f;
        s.rearGlassTo = -2.7f;
        s.sideGlassRear = -2.25f;
        s.pillarFrom = -0.55f;
        s.pillarTo = -0.43f;
        break;
    default:   // muscle car: long flat bonnet, high shoulders, short roof, hips over the rear wheels
        s.xFront = 3.30f;
        s.xRear = -3.28f;
        s.bottom = Curve({{-3.28f, -0.45f}, {-3.0f, -0.55f}, {-2.3f, -0.60f}, {2.4f, -0.60f}, {3.05f, -0.55f}, {3.30f, -0.41f}});
        s.belt = Curve({{-3.28f, 0.47f}, {-2.8f, 0.52f}, {-1.5f, 0.50f}, {0.0f, 0.48f}, {1.2f, 0.47f}, {2.8f, 0.44f}, {3.30f, 0.40f}});
        s.deck = Curve({{-3.28f, 0.50f}, {-2.9f, 0.56f}, {-1.8f, 0.57f}, {0.6f, 0.56f}, {2.8f, 0.52f}, {3.30f, 0.46f}});
        s.roof = Curve(raised({{-1.8f, 0.91f}, {-1.0f, 0.98f}, {-0.2f, 0.99f}, {0.6f, 0.93f}}, low));
        s.cabin = Curve({{-1.85f, 0.0f}, {-0.95f, 1.0f}, {-0.15f, 1.0f}, {0.68f, 0.0f}});
        s.halfWidth = Curve({{-3.28f, 1.18f}, {-3.1f, 1.26f}, {-2.3f, 1.31f + flare}, {-1.3f, 1.26f}, {1.0f, 1.25f},
                             {2.3f, 1.28f + flare}, {3.1f, 1.25f}, {3.30f, 1.18f}});
        s.roofHalfWidth = Curve({{-1.8f, 0.82f}, {-0.5f, 0.86f}, {0.6f, 0.84f}});
        s.sideGlassRear = -1.15f;
        break;
    }
    return s;
}
