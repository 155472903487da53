// Bounded little-endian reading of a file held in memory: every read says whether the bytes were
// there, so a reader can refuse a short or damaged file instead of reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    ByteReader(const uint8_t* bytes, size_t length) : data(bytes), size(length) {}

    size_t remaining() const { return size - at; }
    // True when `count` more bytes are there.
    bool has(size_t count) const { return count <= size - at; }
    bool skip(size_t count) {
        if (!has(count))
            return false;
        at += count;
        return true;
    }
    bool bytes(void* out, size_t count) {
        if (!has(count))
            return false;
        std::memcpy(out, data + at, count);
        at += count;
        return true;
    }
    bool u8(uint8_t& v) { return bytes(&v, 1); }
    bool i8(int8_t& v) {
        uint8_t b;
        if (!u8(b))
            return false;
        v = int8_t(b);
        return true;
    }
    bool u16(uint16_t& v) {
        uint8_t b[2];
        if (!bytes(b, 2))
            return false;
        v = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool u32(uint32_t& v) {
        uint8_t b[4];
        if (!bytes(b, 4))
            return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u))
            return false;
        v = int32_t(u);
        return true;
    }
    bool f32(float& v) {
        uint32_t u;
        if (!u32(u))
            return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
};
