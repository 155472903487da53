// Race simulation: the values of a race that the shell and the front end read.
#pragma once

extern bool raceFinished;   // the player has completed the last lap
extern float playerSpeed;   // length of the player body's velocity this tick, map units/s
