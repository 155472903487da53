// Reading a shader file: the whole text as one string, or nothing for a missing file.
#include "render/render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Each case pairs a test name with the exact text written to the shader file.
struct SourceCase {
    const char* name;
    std::string text;
};

class ShaderSource : public ::testing::TestWithParam<SourceCase> {};

// The text is written, read back and compared. The returned buffer is held in a
// unique_ptr<char[]>, so it is freed with delete[]. The file is deleted before the asserts, so a
// failing case still leaves nothing behind.
TEST_P(ShaderSource, ReadsTheWholeFile) {
    const auto path = std::filesystem::temp_directory_path() / ("quelvane-shader-" + std::to_string(getpid()) + ".glsl");
    std::ofstream(path, std::ios::binary) << GetParam().text;
    std::unique_ptr<char[]> source(readShaderSource(path.c_str()));
    std::filesystem::remove(path);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(std::string(source.get()), GetParam().text);
}

// The cases cover an empty file, no final newline, lines of 127 and 100 characters, and lines that
// are blank.
INSTANTIATE_TEST_SUITE_P(Files, ShaderSource,
                         ::testing::Values(SourceCase{"empty", ""},
                                           SourceCase{"oneLineNoNewline", "void main() {}"},
                                           SourceCase{"severalLines", "#version 110\n// c\nvoid main()\n{\n}\n"},
                                           SourceCase{"longLines", std::string(127, 'x') + "\n" + std::string(100, 'y') + "\n"},
                                           SourceCase{"blankLines", "\n\n\n"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ShaderSourceMissing, GivesNothing) {
    // A path that does not exist gives a null pointer instead of an empty string.
    EXPECT_EQ(readShaderSource("/nonexistent/folder/LightVS.glsl"), nullptr);
}

TEST(ShaderSourceUnreadable, AFolderInThePlaceOfTheFileGivesNothing) {
    const auto path = std::filesystem::temp_directory_path() / ("quelvane-shader-folder-" + std::to_string(getpid()) + ".glsl");
    // A directory opens by name but cannot be read as a file, and that must also give null.
    std::filesystem::create_directory(path);
    std::unique_ptr<char[]> source(readShaderSource(path.c_str()));
    std::filesystem::remove(path);
    EXPECT_EQ(source, nullptr);
}

}  // namespace
