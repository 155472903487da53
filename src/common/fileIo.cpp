// Paths, little-endian integers and safe whole-file writes.
#include "common/fileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A null path gives an empty string; only backslashes change, so ".\base\menu.inf" becomes
// "./base/menu.inf" and nothing else is touched.
std::string gamePath(const char* path) {
    std::string result = path ? path : "";
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

size_t readInt32File(const std::string& path, int32_t* values, size_t count) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    size_t got = 0;
    unsigned char bytes[4];
    // The loop stops at `count` or at the first read of fewer than four bytes, so a trailing one
    // to three bytes are dropped: a 10-byte file with count 4 gives 2.
    while (got < count && std::fread(bytes, 1, 4, file) == 4) {
        // Built byte by byte, so the result is the same on any host byte order.
        const uint32_t v = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                           (uint32_t(bytes[3]) << 24);
        values[got++] = int32_t(v);
    }
    std::fclose(file);
    return got;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxSize) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // The size comes from seeking to the end; a failed seek, an ftell of -1 or a size over maxSize
    // fails before anything is allocated.
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && size_t(length) <= maxSize && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(length));
        // A read that returns fewer bytes than the measured size counts as a failure, and the
        // buffer is then emptied.
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

FileReadResult readSmallFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxSize,
                             std::string* why) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is reported as Missing without setting `why`; any other open error is
        // Unreadable with the system's reason.
        if (errno == ENOENT)
            return FileReadResult::Missing;
        if (why)
            *why = std::strerror(errno);
        return FileReadResult::Unreadable;
    }
    // Read one byte past the limit to tell a file of exactly maxSize from a larger one.
    FileReadResult result = FileReadResult::Read;
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (why)
                *why = std::strerror(errno);
            result = FileReadResult::Unreadable;
            break;
        }
        if (n == 0)
            break;
        // The limit is checked before appending, so with maxSize 100 a 100-byte file ends as Read
        // at the next zero-length read, while a 101-byte one stops here as TooLarge.
        if (bytes.size() + size_t(n) > maxSize) {
            result = FileReadResult::TooLarge;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (result != FileReadResult::Read)
        bytes.clear();
    return result;
}

std::string temporaryFileOf(const std::string& path) { return path + ".tmp"; }

bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* why) {
    const std::string temporary = temporaryFileOf(path);
    // O_TRUNC makes a temporary file left by an earlier run start empty again.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), std::strerror(error));
        if (why)
            *why = std::strerror(error);
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    int error = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 without an error is taken as a full disk, so the loop cannot
            // spin forever.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += size_t(n);
    }
    // The bytes are flushed to the disk before the rename, so the renamed file never appears with
    // missing data; only the first error is kept.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    // The rename replaces `path` in one step and runs only when every earlier step succeeded.
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), std::strerror(error));
        if (why)
            *why = std::strerror(error);
        return false;
    }
    return true;
}

bool writeInt32FileAtomically(const std::string& path, const int32_t* values, size_t count, std::string* why) {
    // Four bytes per value, lowest first: -2 is stored as FE FF FF FF.
    std::vector<unsigned char> bytes(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = uint32_t(values[i]);
        bytes[i * 4 + 0] = uint8_t(v);
        bytes[i * 4 + 1] = uint8_t(v >> 8);
        bytes[i * 4 + 2] = uint8_t(v >> 16);
        bytes[i * 4 + 3] = uint8_t(v >> 24);
    }
    return writeFileAtomically(path, bytes.data(), bytes.size(), why);
}

bool removeStaleTemporaryFile(const std::string& path) {
    const std::string temporary = temporaryFileOf(path);
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link with the temporary name is removed, not
    // followed; no such name returns false without a message.
    if (::lstat(temporary.c_str(), &info) != 0)
        return false;
    if (::unlink(temporary.c_str()) != 0) {
        std::fprintf(stderr, "%s, left by an interrupted save, could not be removed: %s\n", temporary.c_str(),
                     std::strerror(errno));
        return false;
    }
    std::fprintf(stderr, "Removed %s, left by an interrupted save.\n", temporary.c_str());
    return true;
}

std::string keepDamagedFile(const std::string& path, std::string* why) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    // Tries the plain stamped name, then "-2" to "-99", so 99 names in all.
    for (int n = 1; n < 100; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        // link() never replaces an existing file, so an older kept file is never lost; the
        // original name is removed only once the new one holds the bytes.
        if (::link(path.c_str(), kept.c_str()) == 0) {
            // If the original name cannot be removed, the new link is dropped again, so the file
            // keeps just its old name.
            if (::unlink(path.c_str()) == 0)
                return kept;
            const int error = errno;
            ::unlink(kept.c_str());
            if (why)
                *why = std::strerror(error);
            return "";
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links, or a folder in place of the file: rename, after
        // making sure nothing has the new name.
        struct stat info {};
        // An existing name is skipped, because rename would overwrite it.
        if (::lstat(kept.c_str(), &info) == 0)
            continue;
        if (std::rename(path.c_str(), kept.c_str()) == 0)
            return kept;
        if (why)
            *why = std::strerror(errno);
        return "";
    }
    // Reached only when all 99 names were taken.
    if (why)
        *why = "too many damaged copies are kept already";
    return "";
}
