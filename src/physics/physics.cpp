// Physics facade on Bullet: worlds, materials, the terrain mesh, box bodies, line sensors and
// per-sub-step controllers.
#include "physics/physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Copies the components one for one; fromBt below narrows each Bullet component back to float.
btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

// Row i of the Bullet matrix takes component i of each of the three columns, so column c of m
// stays column c in Bullet.
btMatrix3x3 toBt(const Mat3& m) {
    // btMatrix3x3 is stored by rows; our matrix by columns.
    return btMatrix3x3(m.col[0].x, m.col[1].x, m.col[2].x,
                       m.col[0].y, m.col[1].y, m.col[2].y,
                       m.col[0].z, m.col[1].z, m.col[2].z);
}
// Reads each Bullet column back into col[c], the inverse of toBt above, so a round trip gives back
// the same matrix.
Mat3 fromBt(const btMatrix3x3& b) {
    Mat3 m;
    for (int c = 0; c < 3; ++c)
        m.col[c] = fromBt(b.getColumn(c));
    return m;
}

// These defaults (friction 0.5, no bounce) hold for any of the 256 slots setMaterial never set,
// and for objects without a world pointer.
struct Material {
    float friction = 0.5f;
    float restitution = 0.0f;
};

// Both vectors are in the body's own frame; readSensor casts from start to start + line, so the
// line's length is the sensor's reach.
struct Sensor {
    Vec3 start;
    Vec3 line;
};

}  // namespace

// Members are destroyed in reverse order, so rigid goes before the compound shape and its boxes,
// which the compound refers to by pointer.
struct PhysicsBody {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<Sensor> sensors;
    // Called once per sub-step by advance, and only while the body is in the world.
    ControllerCallback controller = nullptr;
    void* data = nullptr;
    Vec3 inertia{1.0f, 1.0f, 1.0f};
    float mass = 0.0f;
    // Set only by addToWorld; a new body stays out of the simulation until setMass adds it.
    bool inWorld = false;
    // Also stored as the rigid body's user index, which materialOf reads per contact.
    int material = 0;
    Vec3 force;    // what the controller set for the current sub-step
    Vec3 torque;
};

// The dispatcher's initialiser takes &config, which works because config is declared, and so
// constructed, before it.
struct PhysicsWorld {
    PhysicsSizeInfo sizes;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    // Indexed 0..255; setMaterial ignores any other index.
    Material materials[256];

    // The terrain: Bullet keeps pointers into these arrays, so the world owns them.
    std::vector<btScalar> terrainVertices;
    std::vector<int> terrainIndices;
    std::unique_ptr<btTriangleIndexVertexArray> terrainArray;
    std::unique_ptr<btBvhTriangleMeshShape> terrainShape;
    std::unique_ptr<btTriangleInfoMap> terrainEdges;
    std::unique_ptr<btCollisionObject> terrain;
    int terrainMaterial = 0;   // the mesh's first triangle's material stands for the whole mesh

    // Each body lives in its own unique_ptr, so the pointer createRigidBody returns stays valid as
    // the vector grows, until destroyPhysicsWorld.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // Totals over all bodies, checked against the size limits; nothing lowers them.
    int geometries = 0;
    int sensors = 0;
};

namespace {

// The world pointer is set on the terrain and on every body. The index is masked, so material 260
// would read slot 4.
const Material& materialOf(const btCollisionObject* object) {
    const auto* world = static_cast<const PhysicsWorld*>(object->getUserPointer());
    static const Material none;
    if (!world)
        return none;
    return world->materials[object->getUserIndex() & 255];
}

// Bullet multiplies the two objects' friction and restitution; the game's materials are meant to
// act as given, so each contact takes the mean of the two materials. The same callback smooths
// contacts on the terrain's internal edges, which would otherwise kick a body sliding across
// triangle seams into the air.
bool combineContact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA,
                    const btCollisionObjectWrapper* b, int partB, int indexB) {
    // Each object takes the mesh's place in turn, since either side of a pair can be the terrain.
    btAdjustInternalEdgeContacts(cp, b, a, partB, indexB);
    btAdjustInternalEdgeContacts(cp, a, b, partA, indexA);
    const Material& ma = materialOf(a->getCollisionObject());
    const Material& mb = materialOf(b->getCollisionObject());
    // With friction 0.8 and 0.4 the contact gets 0.6, where Bullet's product would give 0.32.
    cp.m_combinedFriction = 0.5f * (ma.friction + mb.friction);
    cp.m_combinedRestitution = 0.5f * (ma.restitution + mb.restitution);
    return true;
}

// The closest hit along a ray that is not the sensor's own body.
struct SensorRayCallback : btCollisionWorld::ClosestRayResultCallback {
    // Dropping the sensor's own body at the broadphase keeps a ray that starts inside the body's
    // boxes from hitting them.
    SensorRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* sensorBody)
        : ClosestRayResultCallback(from, to), self(sensorBody) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self)
            return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

// Removing first keeps the same body from being added twice; setMass calls this on every mass
// change, and addBoxGeometry does when new bounds must be taken up.
void addToWorld(PhysicsBody* body) {
    btDiscreteDynamicsWorld* dynamics = body->world->dynamics.get();
    if (body->inWorld)
        dynamics->removeRigidBody(body->rigid.get());
    // A body that changed from static to dynamic must be re-added to be simulated as such.
    dynamics->addRigidBody(body->rigid.get());
    body->inWorld = true;
}

// Mass 0 gets zero inertia, which Bullet treats as a static body. updateInertiaTensor rebuilds the
// world-frame inverse inertia from the current rotation.
void applyMassProperties(PhysicsBody* body) {
    btRigidBody* rigid = body->rigid.get();
    const btVector3 inertia = body->mass > 0.0f ? toBt(body->inertia) : btVector3(0, 0, 0);
    rigid->setMassProps(body->mass, inertia);
    rigid->updateInertiaTensor();
}

}  // namespace

// The world must be freed with destroyPhysicsWorld. gContactAddedCallback is a Bullet global, so
// every world shares it, and it fires only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK.
PhysicsWorld* createPhysicsWorld(const PhysicsSizeInfo& sizes, const Vec3& gravity) {
    auto* world = new PhysicsWorld;
    world->sizes = sizes;
    world->dynamics = std::make_unique<btDiscreteDynamicsWorld>(&world->dispatcher, &world->broadphase,
                                                                &world->solver, &world->config);
    world->dynamics->setGravity(toBt(gravity));
    gContactAddedCallback = combineContact;
    return world;
}

// Bodies and terrain leave the dynamics world before they are freed, and the dynamics world goes
// before the members it points into. Null is ignored.
void destroyPhysicsWorld(PhysicsWorld* world) {
    if (!world)
        return;
    for (auto& body : world->bodies)
        if (body->inWorld)
            world->dynamics->removeRigidBody(body->rigid.get());
    if (world->terrain)
        world->dynamics->removeCollisionObject(world->terrain.get());
    world->bodies.clear();
    world->dynamics.reset();
    delete world;
}

// combineContact reads the table at every contact, so a change acts from the next contact on.
void setMaterial(PhysicsWorld* world, int index, float friction, float restitution) {
    if (index < 0 || index > 255)
        return;
    world->materials[index] = {friction, restitution};
}

// Replaces any earlier terrain. A triangle with an index outside the vertices is dropped: with 5
// vertices, triangle (0,1,7) is skipped.
void setTerrainMesh(PhysicsWorld* world, const float* vertices, int vertexCount, const int32_t* triangles,
                    int triangleCount, const int32_t* materials) {
    if (world->terrain) {
        world->dynamics->removeCollisionObject(world->terrain.get());
        world->terrain.reset();
        world->terrainShape.reset();
        world->terrainArray.reset();
        world->terrainEdges.reset();
    }
    // A negative vertexCount copies nothing; the floats are widened or kept to btScalar here.
    world->terrainVertices.assign(vertices, vertices + 3 * std::max(vertexCount, 0));
    world->terrainIndices.clear();
    for (int t = 0; t < triangleCount; ++t) {
        const int32_t* tri = triangles + 3 * t;
        if (tri[0] < 0 || tri[1] < 0 || tri[2] < 0 || tri[0] >= vertexCount || tri[1] >= vertexCount ||
            tri[2] >= vertexCount)
            continue;
        world->terrainIndices.insert(world->terrainIndices.end(), tri, tri + 3);
    }
    // Taken from materials[0] even when triangle 0 was one of those dropped.
    world->terrainMaterial = (materials && triangleCount > 0) ? materials[0] : 0;
    const int kept = int(world->terrainIndices.size() / 3);
    // With no terrain object, terrainRayFraction returns 1 and nothing collides with the ground.
    if (kept == 0)
        return;   // an empty terrain: nothing to collide with

    // Strides are three ints per triangle and three btScalars per vertex; Bullet reads these
    // vectors in place, so they must not be reassigned while the shape lives.
    world->terrainArray = std::make_unique<btTriangleIndexVertexArray>(
        kept, world->terrainIndices.data(), int(3 * sizeof(int)), vertexCount, world->terrainVertices.data(),
        int(3 * sizeof(btScalar)));
    // true asks Bullet for a quantized-AABB tree over the triangles.
    world->terrainShape = std::make_unique<btBvhTriangleMeshShape>(world->terrainArray.get(), true);
    world->terrainEdges = std::make_unique<btTriangleInfoMap>();
    // Fills the edge map that btAdjustInternalEdgeContacts uses in combineContact.
    btGenerateInternalEdgeInfo(world->terrainShape.get(), world->terrainEdges.get());

    world->terrain = std::make_unique<btCollisionObject>();
    world->terrain->setCollisionShape(world->terrainShape.get());
    world->terrain->setCollisionFlags(world->terrain->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    world->terrain->setUserPointer(world);
    world->terrain->setUserIndex(world->terrainMaterial);
    world->dynamics->addCollisionObject(world->terrain.get());
}

// Counts the triangles kept, not the triangles given.
int terrainTriangleCount(const PhysicsWorld* world) { return int(world->terrainIndices.size() / 3); }

// Returns the part of from→to before the first terrain hit: a ray from y = 10 to y = -10 over flat
// ground at y = 0 gives 0.5. It returns 1 for no hit, no terrain or a zero-length ray.
float terrainRayFraction(const PhysicsWorld* world, const Vec3& from, const Vec3& to) {
    if (!world || !world->terrain)
        return 1.0f;
    const btVector3 a = toBt(from), b = toBt(to);
    if (a == b)
        return 1.0f;
    // Only the terrain object is tested, so no body is seen and the broadphase is not asked.
    btCollisionWorld::ClosestRayResultCallback hit(a, b);
    btTransform fromT, toT;
    fromT.setIdentity();
    toT.setIdentity();
    fromT.setOrigin(a);
    toT.setOrigin(b);
    btCollisionWorld::rayTestSingle(fromT, toT, world->terrain.get(), world->terrainShape.get(),
                                    world->terrain->getWorldTransform(), hit);
    return hit.hasHit() ? float(hit.m_closestHitFraction) : 1.0f;
}

// Time 0.02 in 4 steps gives four steps of 0.005. The !(time > 0) test also turns away NaN.
void advance(PhysicsWorld* world, float time, int steps) {
    if (steps <= 0 || !(time > 0.0f))
        return;
    const float h = time / float(steps);
    // One Bullet step per call: stepSimulation applies gravity once before its sub-steps and
    // clears forces once after them, so several sub-steps in one call would pile up the
    // controllers' forces. Here each sub-step gets exactly the force its controller set.
    for (int s = 0; s < steps; ++s) {
        for (auto& body : world->bodies) {
            if (!body->inWorld || !body->controller)
                continue;
            // Cleared each sub-step, so a controller that sets nothing applies no force.
            body->force = Vec3{};
            body->torque = Vec3{};
            body->controller(body.get(), body->data);
            body->rigid->applyCentralForce(toBt(body->force));
            body->rigid->applyTorque(toBt(body->torque));
        }
        // maxSubSteps 0 makes Bullet take exactly one step of length h, with no interpolation.
        world->dynamics->stepSimulation(h, 0, h);
    }
}

// The new body has mass 0 and is outside the world. Past the limit it returns nullptr, and the
// functions here that check for null then do nothing.
PhysicsBody* createRigidBody(PhysicsWorld* world) {
    if (int(world->bodies.size()) >= world->sizes.rigidBodiesCount) {
        std::fprintf(stderr, "Run out of RigidBodies. Increase 'rigidBodiesCount'.\n");
        return nullptr;
    }
    auto body = std::make_unique<PhysicsBody>();
    body->world = world;
    // Children stay where they are put: the compound is not recentred on a centre of mass, so the
    // body's origin is the point the game's forces and sensors refer to.
    body->shape = std::make_unique<btCompoundShape>(false);
    // No motion state: the world transform is read from and written to the rigid body itself.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape.get());
    body->rigid = std::make_unique<btRigidBody>(info);
    body->rigid->setUserPointer(world);
    body->rigid->setUserIndex(0);
    // A sleeping body ignores the forces its controller sets.
    body->rigid->setActivationState(DISABLE_DEACTIVATION);
    body->rigid->setCollisionFlags(body->rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // No engine damping: the game's own resistance forces do that.
    body->rigid->setDamping(0.0f, 0.0f);
    world->bodies.push_back(std::move(body));
    return world->bodies.back().get();
}

// size is the full extent; btBoxShape takes half extents. Each box adds one to the world's count,
// and the last box's material becomes the whole body's.
void addBoxGeometry(PhysicsBody* body, const Vec3& size, const Vec3& offset, int material) {
    if (!body)
        return;
    PhysicsWorld* world = body->world;
    if (world->geometries >= world->sizes.geometriesCount) {
        std::fprintf(stderr, "Run out of Geometries. Increase 'geometriesCount'.\n");
        return;
    }
    ++world->geometries;
    body->boxes.push_back(std::make_unique<btBoxShape>(toBt(size * 0.5f)));
    btTransform local;
    local.setIdentity();
    local.setOrigin(toBt(offset));
    body->shape->addChildShape(local, body->boxes.back().get());
    body->material = material;
    body->rigid->setUserIndex(material);
    if (body->inWorld)
        addToWorld(body);   // new bounds
}

// Returns the sensor's index within this body, or -1 for a null body or past the limit.
int addLineSensor(PhysicsBody* body, const Vec3& start, const Vec3& line) {
    if (!body)
        return -1;
    PhysicsWorld* world = body->world;
    if (world->sensors >= world->sizes.sensorsCount) {
        std::fprintf(stderr, "Run out of Sensors. Increase 'sensorsCount'.\n");
        return -1;
    }
    ++world->sensors;
    body->sensors.push_back({start, line});
    return int(body->sensors.size()) - 1;
}

void setController(PhysicsBody* body, ControllerCallback callback) {
    if (body)
        body->controller = callback;
}

// For a box of size (2, 1, 4) with mass 12, k = 1 and the moments are (17, 20, 5).
Vec3 boxInertiaTensor(const Vec3& size, float mass) {
    const float k = mass / 12.0f;
    return {k * (size.y * size.y + size.z * size.z), k * (size.x * size.x + size.z * size.z),
            k * (size.x * size.x + size.y * size.y)};
}

// Moments about the body's own axes; while the mass is 0 they are kept but not applied.
void setInertiaTensor(PhysicsBody* body, const Vec3& principalMoments) {
    if (!body)
        return;
    body->inertia = principalMoments;
    applyMassProperties(body);
}

// The only call that adds a body to the world: a body is simulated only once setMass has run.
void setMass(PhysicsBody* body, float mass) {
    if (!body)
        return;
    body->mass = mass;
    applyMassProperties(body);
    addToWorld(body);
}

void setUserData(PhysicsBody* body, void* data) {
    if (body)
        body->data = data;
}
void* userData(const PhysicsBody* body) { return body ? body->data : nullptr; }

// These read the current world transform and velocity directly, with no interpolation.
Vec3 bodyPosition(const PhysicsBody* body) { return fromBt(body->rigid->getWorldTransform().getOrigin()); }
Mat3 bodyRotation(const PhysicsBody* body) { return fromBt(body->rigid->getWorldTransform().getBasis()); }
Vec3 bodyVelocity(const PhysicsBody* body) { return fromBt(body->rigid->getLinearVelocity()); }

// L = R·I·Rᵀ·ω: ω goes into the body frame, is scaled by each principal moment, then goes back to
// world axes.
Vec3 bodyAngularMomentum(const PhysicsBody* body) {
    const Mat3 r = bodyRotation(body);
    const Vec3 w = fromBt(body->rigid->getAngularVelocity());
    const Vec3 local = r.transposeTimes(w);
    const Vec3 scaled{local.x * body->inertia.x, local.y * body->inertia.y, local.z * body->inertia.z};
    return r * scaled;
}

// Gives v + ω × relative, where relative is measured from the body's origin in world axes.
Vec3 velocityAtPoint(const PhysicsBody* body, const Vec3& relative) {
    return fromBt(body->rigid->getVelocityInLocalPoint(toBt(relative)));
}

Vec3 transformPoint(const PhysicsBody* body, const Vec3& local) {
    return fromBt(body->rigid->getWorldTransform() * toBt(local));
}

// The interpolation transform is set too, and the AABB is refreshed, so the broadphase sees the
// move before the next step.
void setBodyPosition(PhysicsBody* body, const Vec3& position) {
    btTransform t = body->rigid->getWorldTransform();
    t.setOrigin(toBt(position));
    body->rigid->setWorldTransform(t);
    body->rigid->setInterpolationWorldTransform(t);
    if (body->inWorld)
        body->world->dynamics->updateSingleAabb(body->rigid.get());
}

// The world-frame inverse inertia depends on the orientation, so it is rebuilt after a rotation.
void setBodyRotation(PhysicsBody* body, const Mat3& rotation) {
    btTransform t = body->rigid->getWorldTransform();
    t.setBasis(toBt(rotation));
    body->rigid->setWorldTransform(t);
    body->rigid->setInterpolationWorldTransform(t);
    body->rigid->updateInertiaTensor();
    if (body->inWorld)
        body->world->dynamics->updateSingleAabb(body->rigid.get());
}

void setBodyVelocity(PhysicsBody* body, const Vec3& velocity) {
    body->rigid->setLinearVelocity(toBt(velocity));
    body->rigid->setInterpolationLinearVelocity(toBt(velocity));
}

// The inverse of bodyAngularMomentum; an axis with zero moment gets zero angular velocity rather
// than a division by zero.
void setBodyAngularMomentum(PhysicsBody* body, const Vec3& momentum) {
    const Mat3 r = bodyRotation(body);
    const Vec3 local = r.transposeTimes(momentum);
    const Vec3 w = r * Vec3{body->inertia.x > 0 ? local.x / body->inertia.x : 0.0f,
                            body->inertia.y > 0 ? local.y / body->inertia.y : 0.0f,
                            body->inertia.z > 0 ? local.z / body->inertia.z : 0.0f};
    body->rigid->setAngularVelocity(toBt(w));
    body->rigid->setInterpolationAngularVelocity(toBt(w));
}

// Sensor indices passed to the calls below must come from addLineSensor on this body.
int sensorCount(const PhysicsBody* body) { return int(body->sensors.size()); }

Vec3 sensorLinePosition(const PhysicsBody* body, int sensor) { return body->sensors[sensor].start; }

// A zero-length line gives the zero vector.
Vec3 sensorLineUnit(const PhysicsBody* body, int sensor) {
    const Vec3& line = body->sensors[sensor].line;
    const float len = std::sqrt(dot(line, line));
    return len > 0.0f ? line / len : Vec3{};
}

// Casts against everything but the body itself. The depth is how far the hit lies short of the
// line's end: a line of length 0.5 hit at fraction 0.6 gives 0.2. With no hit the reading stays as
// constructed.
SensorReading readSensor(const PhysicsBody* body, int sensor) {
    SensorReading reading;
    const Sensor& s = body->sensors[sensor];
    const btTransform& t = body->rigid->getWorldTransform();
    const btVector3 from = t * toBt(s.start);
    const btVector3 to = t * toBt(s.start + s.line);
    SensorRayCallback hit(from, to, body->rigid.get());
    body->world->dynamics->rayTest(from, to, hit);
    if (!hit.hasHit())
        return reading;
    const float length = std::sqrt(dot(s.line, s.line));
    reading.depth = float(1.0 - hit.m_closestHitFraction) * length;
    reading.normal = fromBt(hit.m_hitNormalWorld.normalized());
    reading.contactPoint = fromBt(hit.m_hitPointWorld);
    return reading;
}

// For use inside the controller: advance applies these values once the callback returns, and
// clears them before the next call.
void setControllerForce(PhysicsBody* body, const Vec3& force, const Vec3& torque) {
    body->force = force;
    body->torque = torque;
}
