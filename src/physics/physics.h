// Physics facade: the rigid-body operations the race uses, in the game's own vector types.
//
// A world holds materials, one static terrain mesh and rigid bodies made of boxes. Every body may
// carry line sensors (downward wheel probes) and one controller callback that runs on every
// sub-step and sets the force and torque for that sub-step only. Lengths in map units, time in
// engine seconds, mass in the car's units (a car is 100).
#pragma once

#include "common/axes.h"

#include <cstdint>

struct PhysicsWorld;
struct PhysicsBody;

// Budgets of the world. The engine underneath grows its arrays as needed and has no budgets, so
// these are kept for the record and only the body, geometry, sensor and controller counts are
// checked (a body or sensor past its budget is refused with a line on standard error).
struct PhysicsSizeInfo {
    int rigidBodiesCount = 80;
    int animatedBodiesCount = 1;
    int rigidParticleCount = 0;
    int controllersCount = 50;
    int overlappedPairsCount = 3240;
    int geometriesCount = 89;
    int constraintsCount = 448;
    int constraintSetsCount = 100;
    int constraintBufferSize = 2000;
    int sensorsCount = 100;
    int terrainNodesStartCount = 200;
    int terrainNodesGrowByCount = -1;
};

// A line sensor's reading of the current sub-step.
struct SensorReading {
    float depth = 0.0f;    // length of the line beyond the contact: (1 − hit fraction) × length; 0 when nothing is hit
    Vec3 normal;           // unit surface normal at the contact, facing the line's start
    Vec3 contactPoint;     // world point of the contact
};

// Runs on every sub-step for its body, before the engine integrates. It should call
// setControllerForce once; a controller that does not leaves the body with gravity alone.
using ControllerCallback = void (*)(PhysicsBody* body, void* userData);

// ---- World ------------------------------------------------------------------------------------

PhysicsWorld* createPhysicsWorld(const PhysicsSizeInfo& sizes, const Vec3& gravity);
// Destroys the world with every body, geometry, sensor and controller in it. Null is allowed.
void destroyPhysicsWorld(PhysicsWorld* world);
// Friction and restitution of material `index` (0..255). Where two materials meet, each value is
// the mean of the two; unset materials have friction 0.5 and restitution 0.
void setMaterial(PhysicsWorld* world, int index, float friction, float restitution);
// The static terrain: `vertices` holds x, y, z per vertex, `triangles` three vertex indices per
// triangle, `materials` one material per triangle (null: material 0). The world keeps its own
// copies. Triangles with an index outside the vertices are dropped. Replaces an earlier terrain.
void setTerrainMesh(PhysicsWorld* world, const float* vertices, int vertexCount, const int32_t* triangles,
                    int triangleCount, const int32_t* materials = nullptr);
int terrainTriangleCount(const PhysicsWorld* world);
// The share (0..1) of the line from `from` to `to` before it first meets the static terrain; 1 when
// the terrain does not cross it. Bodies (the cars) are not seen.
float terrainRayFraction(const PhysicsWorld* world, const Vec3& from, const Vec3& to);
// Advances by `time` engine seconds in `steps` equal sub-steps; every controller runs once per
// sub-step, with the force it sets acting for that sub-step alone.
void advance(PhysicsWorld* world, float time, int steps);

// ---- Bodies -----------------------------------------------------------------------------------

// A new body at the origin with the identity rotation. It joins the simulation when its mass is
// set (a body without mass does not move).
PhysicsBody* createRigidBody(PhysicsWorld* world);
// A box of full size (x, y, z) whose centre sits at `offset` in the body's frame.
void addBoxGeometry(PhysicsBody* body, const Vec3& size, const Vec3& offset, int material = 0);
// A line sensor from `start` along `line` (both in the body's frame; its length is |line|).
// Sensors keep the order they were added in. Returns the sensor's index.
int addLineSensor(PhysicsBody* body, const Vec3& start, const Vec3& line);
void setController(PhysicsBody* body, ControllerCallback callback);
// Inertia tensor (principal moments about the body's axes) of a solid box of full size `size`.
Vec3 boxInertiaTensor(const Vec3& size, float mass);
void setInertiaTensor(PhysicsBody* body, const Vec3& principalMoments);
void setMass(PhysicsBody* body, float mass);
void setUserData(PhysicsBody* body, void* data);
void* userData(const PhysicsBody* body);

Vec3 bodyPosition(const PhysicsBody* body);
Mat3 bodyRotation(const PhysicsBody* body);
Vec3 bodyVelocity(const PhysicsBody* body);
// R·I·Rᵀ·ω.
Vec3 bodyAngularMomentum(const PhysicsBody* body);
// Velocity of the body point at `relative` (world offset from the body's position).
Vec3 velocityAtPoint(const PhysicsBody* body, const Vec3& relative);
// The body's frame applied to a point of the body: position + R·local.
Vec3 transformPoint(const PhysicsBody* body, const Vec3& local);

void setBodyPosition(PhysicsBody* body, const Vec3& position);
void setBodyRotation(PhysicsBody* body, const Mat3& rotation);
void setBodyVelocity(PhysicsBody* body, const Vec3& velocity);
void setBodyAngularMomentum(PhysicsBody* body, const Vec3& momentum);

// ---- Inside a controller ----------------------------------------------------------------------

int sensorCount(const PhysicsBody* body);
// The sensor's line in the body's frame: its start and its unit direction.
Vec3 sensorLinePosition(const PhysicsBody* body, int sensor);
Vec3 sensorLineUnit(const PhysicsBody* body, int sensor);
// What the sensor sees at the body's current pose: terrain and other bodies, never its own body.
SensorReading readSensor(const PhysicsBody* body, int sensor);
// World force through the body's centre and world torque for the current sub-step.
void setControllerForce(PhysicsBody* body, const Vec3& force, const Vec3& torque);
