// Output helpers shared by the format writers: folders, whole-file writes, little-endian bytes.
#include "formats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

// A bare file name has no parent, so there is nothing to create. Folders that already exist are no
// error, and with the error_code form a failure is reported here instead of thrown.
bool makeParentFolders(const std::string& path) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty())
        return true;
    std::filesystem::create_directories(parent, error);
    return !error;
}

bool writeBytes(const std::string& path, const void* data, size_t size) {
    if (!makeParentFolders(path)) {
        std::fprintf(stderr, "contentgen: cannot create the folder of %s\n", path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "contentgen: cannot open %s for writing\n", path.c_str());
        return false;
    }
    // A size of 0 skips fwrite, so `data` may then be null, and the file is still created empty.
    // fclose is checked too, because buffered bytes can fail to reach the file at close.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void ByteWriter::f32(float v) {
    uint32_t bits;
    // memcpy copies the float's bit pattern without breaking aliasing rules, so floats come out in
    // the same byte order as u32.
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void ByteWriter::text(const char* s, size_t n) {
    // This writes a fixed field of n bytes. For example, "fmt" in 8 bytes gives 3 characters and 5
    // zeros, while a string of n or more characters is cut to n with no terminator.
    const size_t length = std::min(std::strlen(s), n);
    raw(s, length);
    bytes.insert(bytes.end(), n - length, 0);
}

void ByteWriter::raw(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
}
