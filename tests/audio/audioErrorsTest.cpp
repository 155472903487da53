// The audio device code tells its caller what went wrong and leaves the answer to it: an OpenAL
// error goes to showAudioError (the shell's box), never to a box of its own, and a missing device
// comes back as false with the reason instead of ending the process.
#include "audio/audio.h"
#include "platform/platform.h"
#include "nullAudio.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> handed, boxes;

int recordBox(const char* text, const char*, unsigned) {
    boxes.push_back(text);
    return IDOK;
}

class AudioErrors : public ::testing::Test {
protected:
    NullAudio audio;

    void SetUp() override {
        ASSERT_TRUE(audio.open()) << "OpenAL Soft's null device";
        handed.clear();
        boxes.clear();
        setMessageBoxHandler(recordBox);
    }
    void TearDown() override {
        showAudioError = nullptr;
        setMessageBoxHandler(nullptr);
        audio.close();
    }
    // A source name OpenAL never gave out: AL_INVALID_NAME is left pending.
    static void provokeError() { alSourcePlay(0xDEAD); }
    static std::string invalidNameText() { return std::string("OpenAL error: ") + alGetString(AL_INVALID_NAME); }
};

TEST_F(AudioErrors, PendingErrorIsHandedUpOnceWithoutABox) {
    showAudioError = [](const char* text) { handed.push_back(text); };
    EXPECT_TRUE(checkALError()) << "nothing pending";
    provokeError();
    EXPECT_FALSE(checkALError());
    EXPECT_TRUE(checkALError()) << "the error was taken off OpenAL's flag";
    EXPECT_EQ(handed, std::vector<std::string>{invalidNameText()});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AudioErrors, WithoutAHandlerTheErrorGoesToStandardErrorOnly) {
    provokeError();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(checkALError());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: " + invalidNameText() + "\n");
    EXPECT_TRUE(boxes.empty());
}

// OpenAL Soft picks its back ends once per process, so the refused device is tried in a fresh one.
TEST(AudioDeviceDeathTest, NoDeviceComesBackAsFalseWithTheReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            std::string error;
            const bool opened = openAudio(&error);
            std::fprintf(stderr, "[%s]\n", error.c_str());
            std::exit(opened ? 1 : 7);   // 7: the device code returned instead of exiting
        },
        ::testing::ExitedWithCode(7),
        "\\[No audio device could be opened; the game cannot run without one\\.\\]");
}

} // namespace
