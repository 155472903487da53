// The player's best lap and best race time per map: the records file and the booking at the finish.
#include "frontend/raceRecords.h"

#include "common/fileIo.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// readRecordsFile zeroes this before every read, so a failed read leaves no records.
RaceRecords raceRecords;
// While this is empty, writeRecordsFile writes nothing.
std::string recordsFile;

namespace {

constexpr uint8_t recordsMagic[4] = {'Q', 'V', 'R', 'C'};
// The size is 4 bytes of magic, then version, map count, 8 bytes per map and a checksum. With 20
// maps that makes 176 bytes.
constexpr size_t recordsFileSize = 4 + 4 + 4 + recordMaps * 8 + 4;
// This is 36,000,000 hundredths, well inside int32_t.
constexpr int32_t maxRecordHundredths = 100 * 3600 * 100;   // 100 hours

uint32_t fnv1a(const uint8_t* bytes, size_t count) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < count; ++i)
        h = (h ^ bytes[i]) * 16777619u;
    return h;
}

void putInt32(std::vector<uint8_t>& out, uint32_t v) {
    // Writes the value low byte first, which is little-endian.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t getInt32(const uint8_t* b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Zero, negative and NaN times all give 0, meaning no record; NaN fails the comparison too. Longer
// times are clamped to 100 hours. For example, 12.345 s becomes 1234.5… and rounds to 1235.
int32_t toHundredths(float seconds) {
    if (!(seconds > 0.0f))
        return 0;
    return int32_t(std::fmin(std::round(double(seconds) * 100.0), double(maxRecordHundredths)));
}

// A time beats a record when the record is empty or longer.
bool beats(float time, float record) { return time > 0.0f && (record <= 0.0f || time < record); }

} // namespace

// Times are rounded to hundredths, so 61.234 s is stored as 6123. Maps are written in index order,
// each with its lap and then its race time.
std::vector<uint8_t> encodeRecords(const RaceRecords& records) {
    std::vector<uint8_t> out(recordsMagic, recordsMagic + 4);
    putInt32(out, uint32_t(recordsFileVersion));
    putInt32(out, uint32_t(recordMaps));
    for (const MapRecord& m : records.maps) {
        putInt32(out, uint32_t(toHundredths(m.bestLap)));
        putInt32(out, uint32_t(toHundredths(m.bestRace)));
    }
    // The checksum covers the 172 bytes written so far and is appended as the last four.
    putInt32(out, fnv1a(out.data(), out.size()));
    return out;
}

// The checks run in this order: length and magic, version, exact size, map count, checksum, then
// each time's range. `records` is assigned only when every check passes, so on false it keeps its
// earlier contents.
bool decodeRecords(const std::vector<uint8_t>& bytes, RaceRecords& records, std::string& problem) {
    if (bytes.size() < 8 || !std::equal(recordsMagic, recordsMagic + 4, bytes.begin())) {
        problem = bytes.size() < 8 ? "it is only " + std::to_string(bytes.size()) + " bytes long"
                                   : "it is not a records file";
        return false;
    }
    const int32_t version = int32_t(getInt32(bytes.data() + 4));
    // The version is checked before the exact size, so a file of another version is reported as
    // that even if its length differs.
    if (version != recordsFileVersion) {
        problem = "it is version " + std::to_string(version) + " (this game reads version " +
                  std::to_string(recordsFileVersion) + ")";
        return false;
    }
    if (bytes.size() != recordsFileSize) {
        problem = "it is " + std::to_string(bytes.size()) + " bytes long (a records file has " +
                  std::to_string(recordsFileSize) + ")";
        return false;
    }
    if (int32_t(getInt32(bytes.data() + 8)) != recordMaps) {
        problem = "it holds " + std::to_string(int32_t(getInt32(bytes.data() + 8))) + " maps, not " +
                  std::to_string(recordMaps);
        return false;
    }
    if (getInt32(bytes.data() + recordsFileSize - 4) != fnv1a(bytes.data(), recordsFileSize - 4)) {
        problem = "its checksum does not match";
        return false;
    }
    RaceRecords read;
    for (int m = 0; m < recordMaps; ++m) {
        for (int k = 0; k < 2; ++k) {
            // Map m's lap is at byte 12 + 8m and its race time 4 bytes later; for m = 2 they are
            // at 28 and 32.
            const int32_t v = int32_t(getInt32(bytes.data() + 12 + 8 * m + 4 * k));
            // A stored value with its top bit set reads as negative after the cast and is rejected
            // here.
            if (v < 0 || v > maxRecordHundredths) {
                problem = "a time of map " + std::to_string(m + 1) + " is " + std::to_string(v) + " hundredths";
                return false;
            }
            (k == 0 ? read.maps[m].bestLap : read.maps[m].bestRace) = float(v) / 100.0f;
        }
    }
    records = read;
    return true;
}

// recordsFile is set before the read. A missing or damaged file therefore still becomes the write
// target and is replaced at the next new record. Only a fully decoded file returns true.
bool readRecordsFile(const char* path) {
    recordsFile = gamePath(path);
    raceRecords = {};
    removeStaleTemporaryFile(recordsFile);
    std::vector<uint8_t> bytes;
    std::string why;
    std::string problem;
    // The 4096-byte cap is far above the 176 bytes of a valid file.
    switch (readSmallFile(recordsFile, bytes, 4096, &why)) {
    case FileReadResult::Missing:
        std::fprintf(stderr, "%s: no records yet\n", recordsFile.c_str());
        return false;
    case FileReadResult::Unreadable:
        problem = "it could not be read (" + why + ")";
        break;
    case FileReadResult::TooLarge:
        problem = "it is larger than 4 kB";
        break;
    case FileReadResult::Read:
        // On failure, decodeRecords leaves raceRecords at the zeroed value set above.
        if (decodeRecords(bytes, raceRecords, problem))
            return true;
        break;
    }
    std::fprintf(stderr, "%s: %s; the records start afresh\n", recordsFile.c_str(), problem.c_str());
    return false;
}

bool writeRecordsFile() {
    if (recordsFile.empty())
        return false;
    const std::vector<uint8_t> bytes = encodeRecords(raceRecords);
    return writeFileAtomically(recordsFile, bytes.data(), bytes.size());
}

// A map outside 1 to recordMaps changes nothing and reports no news. Both times are rounded as the
// file stores them before comparing. A lap of 45.678 is booked as 45.68, and a later 45.676 also
// rounds to 45.68, which does not beat it because beats needs a strictly smaller time.
RecordNews bookRecord(int map, float raceTime, float bestLap) {
    RecordNews news;
    if (map < 1 || map > recordMaps)
        return news;
    MapRecord& record = raceRecords.maps[map - 1];
    // Kept as the file keeps them, so that a time read back compares as it was booked.
    raceTime = float(toHundredths(raceTime)) / 100.0f;
    bestLap = float(toHundredths(bestLap)) / 100.0f;
    news.bestLap = beats(bestLap, record.bestLap);
    news.bestRace = beats(raceTime, record.bestRace);
    if (news.bestLap)
        record.bestLap = bestLap;
    if (news.bestRace)
        record.bestRace = raceTime;
    return news;
}

void bookRaceRecords() {
    const CarClock& clock = raceSession.carClocks[0];
    // Clock 0 is the player's car. Booking waits until both the race and that car have finished.
    if (raceSession.recordsBooked || !raceSession.raceFinished || !clock.finished)
        return;
    // The flag is set before booking, so every later frame of the same race returns early.
    raceSession.recordsBooked = true;
    const RecordNews news = bookRecord(raceSession.map, float(clock.raceTime), float(clock.bestLap));
    raceSession.newBestLap = news.bestLap;
    raceSession.newBestRace = news.bestRace;
    // The file is written only when a record changed.
    if (news.bestLap || news.bestRace)
        writeRecordsFile();
}
