// The options file and the career file: headerless little-endian 32-bit integers.
#include "common/fileIo.h"
#include "frontend/frontend.h"

OptionsRecord readOptionsFile(const char* path) {
    int32_t v[optionsValueCount];
    if (readInt32File(gamePath(path), v, optionsValueCount) < size_t(optionsValueCount))
        return defaultOptions;
    return OptionsRecord{v[0], v[1], v[2], v[3], v[4], v[5]};
}

bool writeOptionsFile(const OptionsRecord& o, const char* path) {
    const int32_t v[optionsValueCount] = {o.resolutionIndex, o.colorBits, o.depthBits,
                                          o.soundOn ? 1 : 0, o.musicOn ? 1 : 0, o.spare};
    return writeInt32FileAtomically(gamePath(path), v, optionsValueCount);
}

void packCareerRecord(int32_t values[careerValueCount]) {
    int32_t* out = values;
    for (bool unlocked : carUnlocked)
        *out++ = unlocked ? 1 : 0;
    for (const auto& car : packetBought)
        for (int32_t bought : car)
            *out++ = bought;
    for (int n = 0; n < raceSlots; ++n) {
        *out++ = raceDone[n] ? 1 : 0;
        *out++ = racePlace[n];
    }
    *out++ = openRaces;
    *out++ = careerPoints;
    *out++ = money;
}

void unpackCareerRecord(const int32_t values[careerValueCount]) {
    const int32_t* in = values;
    for (bool& unlocked : carUnlocked)
        unlocked = *in++ != 0;
    for (auto& car : packetBought)
        for (int32_t& bought : car)
            bought = *in++;
    for (int n = 0; n < raceSlots; ++n) {
        raceDone[n] = *in++ != 0;
        racePlace[n] = *in++;
    }
    openRaces = *in++;
    careerPoints = *in++;
    money = *in++;
}

void readCareerFile(const char* path) {
    int32_t values[careerValueCount];
    if (readInt32File(gamePath(path), values, careerValueCount) < size_t(careerValueCount)) {
        resetCareerRecord();
        return;
    }
    unpackCareerRecord(values);
}

bool writeCareerFile(const char* path) {
    int32_t values[careerValueCount];
    packCareerRecord(values);
    return writeInt32FileAtomically(gamePath(path), values, careerValueCount);
}
