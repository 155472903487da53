// The player's records: the best lap and the best race time on each map over all races, kept in
// base/records.inf beside the saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* recordsFilePath = "base/records.inf";
constexpr int recordMaps = 20;   // maps 1..20

// Times in seconds; 0 where the player has no record yet.
struct MapRecord {
    float bestLap = 0.0f;
    float bestRace = 0.0f;
};
struct RaceRecords {
    MapRecord maps[recordMaps];
};
// The records for the whole run: read at start-up, written when a race ends with a new record.
extern RaceRecords raceRecords;
// The file the records are written to: set by readRecordsFile. Empty before (the tools and the
// headless runner), and then records live in memory only.
extern std::string recordsFile;

// The file's bytes (all little-endian 32-bit values):
//   "QVRC", version 1, map count 20,
//   per map 1..20: best lap, best race time (hundredths of a second, 0 for none, at most 100 hours),
//   a checksum: FNV-1a over every byte before it.
constexpr int32_t recordsFileVersion = 1;
std::vector<uint8_t> encodeRecords(const RaceRecords& records);
// False, with what was wrong in `problem`, for bytes that are not a whole file of this version.
bool decodeRecords(const std::vector<uint8_t>& bytes, RaceRecords& records, std::string& problem);

// Reads `path` (a game path) into raceRecords and makes it the file records are written to. A
// missing, short, damaged or other-version file leaves no records, with one line on standard error.
bool readRecordsFile(const char* path = recordsFilePath);
// Writes raceRecords to recordsFile atomically (the old file stays whole if the write is cut off).
bool writeRecordsFile();

// What a finished race did to the records of map `map`.
struct RecordNews {
    bool bestLap = false;
    bool bestRace = false;
};
// Books a finished race on `map` (1..20; others are not kept): a lap of `bestLap` seconds and a
// race of `raceTime` seconds, where they beat the map's records (or it had none).
RecordNews bookRecord(int map, float raceTime, float bestLap);

// The race frame's step that books the player's records once, when the player has finished, into
// raceSession's news, and writes the file when there is a new record.
void bookRaceRecords();

// The records of the chosen race's map under the city map on the race choice (GL context needed).
void drawMapRecords(int map);
// The results table under the results' line: place, total time and best lap of the four cars,
// and "New record!" (GL context needed).
void drawResultsTable();
