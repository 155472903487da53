// Stand-in for <SDL_events.h> outside its module: see the module list in CMakeLists.txt.
#error "SDL belongs to src/platform: use platform/platform.h"
