// Values of the race read outside the simulation.
#include "race/race.h"

bool raceFinished = false;
float playerSpeed = 0.0f;
