// Audio: the OpenAL device and context.
#pragma once

// Opens the default OpenAL device and makes a context on it current. With no device the game
// cannot run: one line on standard error and the process ends with exit code -1.
void openAudio();
// Releases the context and closes the device.
void closeAudio();
// Inverse-distance attenuation for every source, set once the sounds are loaded.
void setInverseDistanceModel();
