// Stand-in for <SDL2/SDL_messagebox.h> outside its module: see the module list in CMakeLists.txt.
#error "SDL belongs to src/platform: use platform/platform.h"
