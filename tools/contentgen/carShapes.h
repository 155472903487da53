// The twelve cars as the generator sees them: the physics numbers they are built around, the four
// body families, each type's paint and details, and the builders of bodies, wheels and textures.
#pragma once

#include "carMesh.h"

#include <string>

// ---- Numbers shared with the game's physics and drawing ----------------------------------------
// All heights below are in the body model's own frame, which the game draws 0.15 above the body's
// origin: a body-frame height h is the model height h - 0.15.

constexpr int carTypeCount = 12;
constexpr float bodyModelLift = 0.15f;          // the body model is drawn this far above the body origin
constexpr float axleScale = 0.77f / 1.67f;      // frontAxle / rearAxle to model x
constexpr float wheelTrack = 1.18f;             // |z| of the drawn wheel centres
constexpr float wheelCentreY = 0.57f - 0.82f;   // body frame, at rest (wheelDrop about 0.82)
constexpr float groundY = -0.82f;               // body frame, at rest
constexpr float wheelRadius = 0.57f;            // every tyre; the ground is 0.57 below the hub at rest

// frontAxle and rearAxle of the game's car table, types 0 to 11.
constexpr float carFrontAxle[carTypeCount] = {4.95f, 5.00f, 5.00f, 5.00f, 4.95f, 5.00f,
                                              5.00f, 5.00f, 4.95f, 5.00f, 5.00f, 5.00f};
constexpr float carRearAxle[carTypeCount] = {4.55f, 4.65f, 4.30f, 4.25f, 4.55f, 4.65f,
                                             4.30f, 4.25f, 4.55f, 4.65f, 4.30f, 4.25f};
inline float frontAxleX(int type) { return carFrontAxle[type] * axleScale; }
inline float rearAxleX(int type) { return -carRearAxle[type] * axleScale; }

// The exhaust pipe of each family in the body frame (the right pipe; the left one is at -z), where
// the game's exhaust fire and smoke are drawn.
struct PipePoint {
    float x, y, z;
};
constexpr PipePoint familyPipe[4] = {{-3.18f, -0.15f, 0.9f}, {-3.51f, -0.3f, 0.72f},
                                     {-3.22f, -0.14f, 0.63f}, {-3.34f, -0.41f, 0.71f}};

// The body's outline (body frame) that every car keeps within.
constexpr float bodyMinX = -3.55f, bodyMaxX = 3.35f;
constexpr float bodyMaxHalfWidth = 1.35f;
constexpr float bodyMinY = -0.50f, bodyMaxY = 1.22f;
constexpr int bodyTriangleBudget = 2000;
constexpr int wheelTriangleBudget = 1000;

// ---- Looks ---------------------------------------------------------------------------------------

enum class Stripes { None, Twin, Single, Side, TwoTone };
enum class RimStyle { Steel, FiveSpoke, MultiSpoke, Mesh };

struct CarStyle {
    const char* name;      // for the report only
    int family;            // 0 saloon, 1 coupe, 2 hatch, 3 muscle (types k, k+4, k+8)
    int tier;              // 0, 1, 2: faster cars sit lower and wear more aero
    Rgb paint;
    Rgb accent;            // stripes and details
    Stripes stripes;
    RimStyle rim;
    Rgb rimColor;
};
extern const CarStyle carStyles[carTypeCount];

// The body's shape as curves along x (model frame): see carBody.cpp for how they form the rings.
struct CarShape {
    int family = 0, tier = 0;
    float xFront = 3.2f, xRear = -3.1f;
    Curve bottom, belt, deck, roof, cabin, halfWidth, roofHalfWidth;
    float rearGlassFrom = -10, rearGlassTo = 10;   // x range of the rear window on the rear slope
    float sideGlassRear = -10;                      // side windows end here
    float pillarFrom = 0, pillarTo = 0;             // blacked-out B pillar (empty when equal)
    float frontAxle = 2.3f, rearAxle = -2.1f;
    PipePoint pipe{};                               // model frame
};
CarShape carShape(int type);

struct CarTextureNames {
    std::string paint, front, rear, glass, trim, chrome, tyre, rim;
};
// Paints and writes the textures all cars share (glass, trim, chrome, tyre) into `names`, then
// those of one type (paint, front, rear, rim). False after a message when a file cannot be written.
bool writeSharedCarTextures(const ContentContext& context, CarTextureNames& names);
bool writeCarTextures(const ContentContext& context, int type, const CarShape& shape, CarTextureNames& names);

GenModel buildCarBody(int type, const CarShape& shape, const CarTextureNames& names);
GenModel buildWheel(int type, const CarTextureNames& names);
