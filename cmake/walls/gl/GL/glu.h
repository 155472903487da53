// Stand-in for <GL/glu.h> outside its module: see the module list in CMakeLists.txt.
#error "OpenGL belongs to src/render, src/assets and src/platform: use render/render.h"
