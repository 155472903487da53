// The automatic gearbox shared by the player and the opponents: gear bands, drive force per gear
// and the engine speed each gear gives.
#include "race/race.h"

int gearForSpeed(float s) {
    if (s <= 0.0f)
        return 0;
    if (s <= 9.0f)
        return 1;
    if (s <= 12.9f)
        return 2;
    if (s <= 18.0f)
        return 3;
    if (s <= 22.0f)
        return 4;
    return 5;
}

float gearForceFactor(int gear) {
    static const float factors[6] = {0.0f, 140.0f, 120.0f, 100.0f, 80.0f, 60.0f};
    return gear >= 1 && gear <= 5 ? factors[gear] : 0.0f;
}

float targetRpmFor(int gear, float s) {
    switch (gear) {
    case 1:
    case -1: return s * 777.7f + 1000.0f;
    case 2: return s * 542.6f + 1000.0f;
    case 3: return s * 388.8f + 1000.0f;
    case 4: return s * 318.2f + 1000.0f;
    case 5: return s * 272.7f + 1000.0f;
    default: return 1000.0f;
    }
}
