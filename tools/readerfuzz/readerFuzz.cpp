// readerfuzz: the game's file readers under libFuzzer with the address and undefined-behaviour
// sanitizers. The first byte of an input picks the reader (BMP, TGA, MS3D model, WAV, effect
// file, AI path); the rest is written to a file that the reader then opens, as the game does.
// Not part of the game or of the test run: see tools/readerfuzz/CMakeLists.txt.
#include "assets/assets.h"
#include "audio/audio.h"
#include "game/gameState.h"
#include "platform/platform.h"
#include "race/aiPath.h"
#include "render/effectFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

enum Reader { Bitmap, Targa, Model, Wave, Effect, Path, ReaderCount };

int answerQuietly(const char*, const char*, unsigned flags) { return (flags & 0xF) == MB_YESNO ? IDNO : IDOK; }

// Each fuzzing process works in a folder of its own (the AI path is read from base/maps/ below
// the working folder), left behind in the temporary folder for a look at the last input.
void enterOwnFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quelvane-readerfuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "base" / "maps" / "1" / "points");
    std::filesystem::current_path(folder);
    setMessageBoxHandler(answerQuietly);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (enterOwnFolder(), true);
    (void)ready;
    if (size < 1)
        return 0;
    const Reader reader = Reader(data[0] % ReaderCount);
    const std::string path = reader == Path ? aiPathFileName(1) : "input.bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    switch (reader) {
    case Bitmap:
        (void)readBmpImage(path.c_str());
        break;
    case Targa: {
        TgaImage image;
        readTgaImage(path.c_str(), image);
        break;
    }
    case Model: {
        Ms3dModel model;
        if (model.load(path.c_str()))
            model.flattenTriangles();
        break;
    }
    case Wave: {
        WavData wav = readWav(path.c_str());
        freeWav(wav);
        break;
    }
    case Effect: {
        EffectSettings settings;
        readEffectFile(path.c_str(), settings);
        break;
    }
    case Path:
        loadAiPath(1);
        break;
    case ReaderCount:
        break;
    }
    return 0;
}
