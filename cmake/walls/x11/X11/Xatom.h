// Stand-in for <X11/Xatom.h> outside its module: see the module list in CMakeLists.txt.
#error "X11 belongs to src/platform: use platform/platform.h"
