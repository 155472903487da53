// Building and tearing down a race with its window, music and sounds.
#pragma once

#include <cstdint>
#include <string>

class MeshModel;

// Builds race N (the map number, 1..20) in one call. A race whose AI path or map files are
// missing or invalid is refused before anything is built: a message box names the file, the game
// goes back to the screen the click came from (the race choice in the career, else the main
// menu) and false is returned. Needs the GL context for the map's textures.
bool loadRace(int N);
// Tears the current race down; nothing happens without one.
void unloadRace();
