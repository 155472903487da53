// The options file and the career file: headerless little-endian 32-bit integers, read with every
// value checked against what the game allows, written through a temporary file.
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Anything longer than this is not one of our saves; reading stops there.
constexpr size_t saveReadLimit = 64 * 1024;

// Game paths that writeOptionsFile and writeCareerFile refuse. Entries are stored after gamePath,
// so two spellings of one path match. Nothing here removes entries.
std::vector<std::string> protectedPaths;

// For example, a 25-byte options file gives "it is 25 bytes long (an options file has 24)".
std::string sizeProblem(size_t size, size_t wanted, const char* what) {
    return "it is " + std::to_string(size) + " bytes long (" + what + " has " + std::to_string(wanted) + ")";
}

// Reads a save of exactly `count` values. On anything else `check` says what was wrong.
bool readSaveValues(const std::string& path, int32_t* values, size_t count, const char* what,
                    SaveFileCheck& check) {
    // A missing file gives Missing with no text. A read error, more than 64 kB or a wrong length
    // gives Damaged with a reason. `values` is written only when the file is exactly count * 4
    // bytes.
    std::vector<uint8_t> bytes;
    std::string why;
    switch (readSmallFile(path, bytes, saveReadLimit, &why)) {
    case FileReadResult::Missing:
        check = {SaveFileState::Missing, ""};
        return false;
    case FileReadResult::Unreadable:
        check = {SaveFileState::Damaged, "it could not be read (" + why + ")"};
        return false;
    case FileReadResult::TooLarge:
        check = {SaveFileState::Damaged, "it is larger than " + std::to_string(saveReadLimit / 1024) + " kB (" +
                                             what + " has " + std::to_string(count * 4) + " bytes)"};
        return false;
    case FileReadResult::Read:
        break;
    }
    if (bytes.size() != count * 4) {
        check = {SaveFileState::Damaged, sizeProblem(bytes.size(), count * 4, what)};
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* b = bytes.data() + i * 4;
        // The bytes are assembled unsigned and then cast, so FF FF FF FF reads as -1.
        values[i] = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
    check = {SaveFileState::Good, ""};
    return true;
}

// One options value: kept when `allowed`, else its default with a line on standard error.
int32_t checkedOption(const std::string& path, const char* name, int32_t value, bool allowed, const char* range,
                      int32_t fallback, std::string& problem) {
    // Every rejected value gets its own line on standard error, but only the first one names
    // `problem`. A colour depth of 24 gives "its colour depth is 24 (16 or 32 can be used)".
    if (allowed)
        return value;
    std::fprintf(stderr, "%s: %s %d is not %s; %d is used\n", path.c_str(), name, value, range, fallback);
    if (problem.empty())
        problem = std::string("its ") + name + " is " + std::to_string(value) + " (" + range + " can be used)";
    return fallback;
}

bool isFlag(int32_t v) { return v == 0 || v == 1; }

std::string valueProblem(const std::string& name, int32_t value, const char* range) {
    return name + " is " + std::to_string(value) + ", it can be " + range;
}

// For a protected path this prints one line, fills `why` when given and returns true, so the
// caller skips the write and the damaged file stays on disk.
bool refuseProtected(const std::string& path, std::string* why) {
    if (!saveFileProtected(path.c_str()))
        return false;
    std::fprintf(stderr, "Not saving %s: the damaged file there is kept as it is\n", path.c_str());
    if (why)
        *why = "the damaged file there is kept as it is";
    return true;
}

} // namespace

// An unreadable or wrongly sized file gives defaultOptions for every value. A file of the right
// size keeps its good values, and each bad one falls back alone, with the check set to Damaged.
// `check` may be null.
OptionsRecord readOptionsFile(const char* path, SaveFileCheck* check) {
    const std::string file = gamePath(path);
    int32_t v[optionsValueCount];
    SaveFileCheck found;
    if (!readSaveValues(file, v, optionsValueCount, "an options file", found)) {
        if (check)
            *check = found;
        return defaultOptions;
    }
    std::string problem;
    const OptionsRecord d = defaultOptions;
    OptionsRecord o;
    o.resolutionIndex = checkedOption(file, "resolution index", v[0], v[0] >= 0 && v[0] <= 4, "0 to 4",
                                      d.resolutionIndex, problem);
    o.colorBits = checkedOption(file, "colour depth", v[1], v[1] == 16 || v[1] == 32, "16 or 32", d.colorBits, problem);
    o.depthBits = checkedOption(file, "depth buffer", v[2], v[2] == 16 || v[2] == 24 || v[2] == 32, "16, 24 or 32",
                                d.depthBits, problem);
    o.soundOn = checkedOption(file, "sound flag", v[3], isFlag(v[3]), "0 or 1", d.soundOn, problem);
    o.musicOn = checkedOption(file, "music flag", v[4], isFlag(v[4]), "0 or 1", d.musicOn, problem);
    // Only this value is carried through without a range check.
    o.spare = v[5];   // any value, carried through unchanged
    if (check)
        *check = problem.empty() ? SaveFileCheck{SaveFileState::Good, ""} : SaveFileCheck{SaveFileState::Damaged, problem};
    return o;
}

bool writeOptionsFile(const OptionsRecord& o, const char* path, std::string* why) {
    const std::string file = gamePath(path);
    if (refuseProtected(file, why))
        return false;
    // The values are written in the order readOptionsFile reads them, with the flags as 0 or 1.
    const int32_t v[optionsValueCount] = {o.resolutionIndex, o.colorBits, o.depthBits,
                                          o.soundOn ? 1 : 0, o.musicOn ? 1 : 0, o.spare};
    return writeInt32FileAtomically(file, v, optionsValueCount, why);
}

// Layout: car flags, then each car's packet values, then a done flag and place per race slot, then
// open races, points and money. unpackCareerRecord and careerRecordProblem walk the same order, so
// a change to one needs the other two and careerValueCount to match.
void packCareerRecord(int32_t values[careerValueCount]) {
    int32_t* out = values;
    for (bool unlocked : career.carUnlocked)
        *out++ = unlocked ? 1 : 0;
    for (const auto& car : career.packetBought)
        for (int32_t bought : car)
            *out++ = bought;
    for (int n = 0; n < raceSlots; ++n) {
        *out++ = career.raceDone[n] ? 1 : 0;
        *out++ = career.racePlace[n];
    }
    *out++ = career.openRaces;
    *out++ = career.careerPoints;
    *out++ = career.money;
}

void unpackCareerRecord(const int32_t values[careerValueCount]) {
    const int32_t* in = values;
    for (bool& unlocked : career.carUnlocked)
        unlocked = *in++ != 0;
    for (auto& car : career.packetBought)
        for (int32_t& bought : car)
            bought = *in++;
    for (int n = 0; n < raceSlots; ++n) {
        career.raceDone[n] = *in++ != 0;
        career.racePlace[n] = *in++;
    }
    career.openRaces = *in++;
    career.careerPoints = *in++;
    career.money = *in++;
}

// Walks the values in file order and returns the first problem, or "" when all fit. A race slot 3
// with place 5 gives "the place of race 3 is 5, it can be 0 to 4".
std::string careerRecordProblem(const int32_t values[careerValueCount]) {
    const int32_t* in = values;
    for (int c = 0; c < careerCarTypes; ++c, ++in)
        if (!isFlag(*in))
            return valueProblem("the flag of car " + std::to_string(c + 1), *in, "0 or 1");
    for (int c = 0; c < careerCarTypes; ++c)
        for (int k = 0; k < packetsPerCar; ++k, ++in)
            if (!isFlag(*in))
                return valueProblem("tuning packet " + std::to_string(k + 1) + " of car " + std::to_string(c + 1), *in,
                                    "0 or 1");
    for (int n = 0; n < raceSlots; ++n, in += 2) {
        if (!isFlag(in[0]))
            return valueProblem("the flag of race " + std::to_string(n + 1), in[0], "0 or 1");
        if (in[1] < 0 || in[1] > 4)
            return valueProblem("the place of race " + std::to_string(n + 1), in[1], "0 to 4");
    }
    // After the loops, `in` points at the last three values: open races, points and money.
    if (in[0] < 1 || in[0] > 15)
        return valueProblem("the number of open races", in[0], "1 to 15");
    if (in[1] < 0 || in[1] > maxCareerPoints)
        return valueProblem("the points", in[1], ("0 to " + std::to_string(maxCareerPoints)).c_str());
    if (in[2] < 0 || in[2] > maxMoney)
        return valueProblem("the money", in[2], ("0 to " + std::to_string(maxMoney)).c_str());
    return "";
}

// Every value is checked before any is unpacked, so the career is either loaded whole or reset. On
// success the returned check is the Good one from readSaveValues.
SaveFileCheck readCareerFile(const char* path) {
    int32_t values[careerValueCount];
    SaveFileCheck check;
    if (!readSaveValues(gamePath(path), values, careerValueCount, "a career file", check)) {
        resetCareerRecord();
        return check;
    }
    const std::string problem = careerRecordProblem(values);
    if (!problem.empty()) {
        // The path is resolved again here only for the message.
        std::fprintf(stderr, "%s: %s\n", gamePath(path).c_str(), problem.c_str());
        resetCareerRecord();
        return {SaveFileState::Damaged, problem};
    }
    unpackCareerRecord(values);
    return check;
}

bool writeCareerFile(const char* path, std::string* why) {
    const std::string file = gamePath(path);
    if (refuseProtected(file, why))
        return false;
    int32_t values[careerValueCount];
    packCareerRecord(values);
    return writeInt32FileAtomically(file, values, careerValueCount, why);
}

void protectSaveFile(const char* path) {
    // This check keeps the same path from being added twice.
    if (!saveFileProtected(path))
        protectedPaths.push_back(gamePath(path));
}

bool saveFileProtected(const char* path) {
    return std::find(protectedPaths.begin(), protectedPaths.end(), gamePath(path)) != protectedPaths.end();
}

// Strips a leading "./" and returns an absolute path unchanged. Any other path gets the working
// folder prepended, so "./base/x" under "/games/q" becomes "/games/q/base/x". If getcwd fails, the
// relative path is returned as it is.
std::string savePathForPlayer(const std::string& path) {
    std::string relative = gamePath(path.c_str());
    if (relative.rfind("./", 0) == 0)
        relative.erase(0, 2);
    if (!relative.empty() && relative[0] == '/')
        return relative;
    char folder[4096];
    if (!::getcwd(folder, sizeof folder))
        return relative;
    return std::string(folder) + "/" + relative;
}

void tellSaveFailure(const char* path, const std::string& why) {
    // The reason is shown in brackets under the full path, so the player can find the folder.
    const std::string text = "The game could not be saved to\n" + savePathForPlayer(path) + "\n(" + why + ").";
    messageBox(text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
}

bool saveCareer() {
    // A protected career file fails here silently. Only a write that is tried and fails shows the
    // message box with writeCareerFile's reason.
    if (saveFileProtected(careerFilePath))
        return false;
    std::string why;
    if (writeCareerFile(careerFilePath, &why))
        return true;
    tellSaveFailure(careerFilePath, why);
    return false;
}
