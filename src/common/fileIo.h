// Small file helpers shared by the readers and the save files: paths under the working folder,
// little-endian integers and writes that never leave a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The game's data paths were written with backslashes (".\base\menu.inf"); the same files here
// use forward slashes.
std::string gamePath(const char* path);

// Reads up to `count` 32-bit little-endian signed integers from the start of the file.
// Returns how many whole values were read: 0 for a missing file, fewer than `count` for a short one.
size_t readInt32File(const std::string& path, int32_t* values, size_t count);

// Reads the whole file into `bytes`. False for a missing or unreadable file, or one larger than
// `maxSize` bytes (nothing the game reads comes near that; a bigger file is not its data).
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxSize = size_t(1) << 28);

// What reading a small file found.
enum class FileReadResult {
    Read,          // `bytes` holds the whole file
    Missing,       // there is no such file
    Unreadable,    // it exists but could not be read (a folder, no permission, an I/O error)
    TooLarge,      // it is larger than the caller's limit
};
// Reads a whole file of at most `maxSize` bytes. `why` (if given) receives the system's reason
// when the result is Unreadable.
FileReadResult readSmallFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxSize,
                             std::string* why = nullptr);

// Writes the bytes to a temporary file beside `path` (temporaryFileOf), flushes it to the disk and
// renames it over `path`, so the old file stays whole until the new one is. On failure the old
// file is untouched, the temporary file is removed, one line naming the file goes to standard
// error, `why` (if given) receives the system's reason, and the result is false.
bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* why = nullptr);

// writeFileAtomically of `count` values as 32-bit little-endian signed integers.
bool writeInt32FileAtomically(const std::string& path, const int32_t* values, size_t count,
                              std::string* why = nullptr);

// The temporary file a write of `path` goes through before it is renamed over `path`.
std::string temporaryFileOf(const std::string& path);
// Removes the temporary file that a write of `path` interrupted by a crash or a kill left behind
// (it is never taken for the real file). True if there was one.
bool removeStaleTemporaryFile(const std::string& path);
// Moves a file that cannot be used out of the way under a name that keeps it:
// "<path>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3", ... if that name is taken). Returns the new
// name, or "" with the system's reason in `why` if it could not be moved.
std::string keepDamagedFile(const std::string& path, std::string* why = nullptr);
