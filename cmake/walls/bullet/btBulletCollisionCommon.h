// Stand-in for <btBulletCollisionCommon.h> outside its module: see the module list in CMakeLists.txt.
#error "Bullet belongs to src/physics: use physics/physics.h"
