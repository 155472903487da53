// Stand-in for <AL/alc.h> outside its module: see the module list in CMakeLists.txt.
#error "OpenAL and vorbisfile belong to src/audio: use audio/audio.h"
