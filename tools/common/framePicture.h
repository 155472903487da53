// Writes what the GL back buffer holds as a PNG picture. For the picture tools, not the game.
#pragma once

#include <string>

// Reads `width` x `height` pixels from the lower left corner and writes them to `path`, top row
// first. Prints the path written, or why it could not be.
bool saveFramePicture(const std::string& path, int width, int height);
