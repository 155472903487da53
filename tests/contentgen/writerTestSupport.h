// Shared helpers of the content generator's tests: a scratch folder and little-endian reads.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gives each test an empty folder of its own, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        // The process id keeps runs of the same test in several checkouts apart.
        folder = std::filesystem::temp_directory_path() /
                 ("contentgen_tests_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name) const { return (folder / name).string(); }
};

inline std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b.at(at) | (b.at(at + 1) << 8)); }
inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return uint32_t(le16(b, at)) | (uint32_t(le16(b, at + 2)) << 16); }
inline int32_t sle32(const std::vector<uint8_t>& b, size_t at) { return int32_t(le32(b, at)); }
inline float lef32(const std::vector<uint8_t>& b, size_t at) {
    const uint32_t bits = le32(b, at);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
