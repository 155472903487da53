// The generic self-check, run after every other section: every file of base/ is loaded with the
// game's own readers (models, images, AI paths, effects) or checked against its format (sounds,
// music, shaders), the files the game needs by name are there, every texture slot the game draws
// holds a picture of its own, and every texture a model names exists and loads. Any fault fails
// the build, after a line per fault; the triangle count of every model is reported.
#include "contentgen.h"
#include "formats.h"
#include "soundSynth.h"

#include "assets/textureSlots.h"
#include "audio/audio.h"
#include "platform/platform.h"

#if __has_include("assets/assets.h")
#include "assets/assets.h"
#define CHECK_MODELS_AND_IMAGES 1
#endif
#if __has_include("race/aiPath.h")
#include "race/aiPath.h"
#define CHECK_AI_PATHS 1
#endif
#if __has_include("render/effectFile.h")
#include "render/effectFile.h"
#define CHECK_EFFECTS 1
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CheckRun {
    fs::path base;          // the base/ folder
    fs::path workFolder;    // the game's working folder: where "base/..." paths start
    int faults = 0;
    std::map<std::string, std::pair<int, uintmax_t>> kinds;   // extension: files, bytes

    void fault(const fs::path& file, const std::string& what) {
        std::fprintf(stderr, "contentgen: check: %s: %s\n", file.string().c_str(), what.c_str());
        ++faults;
    }
};

std::vector<uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A WAV file as the game's reader walks it: RIFF header, chunks with even padding, a PCM "fmt "
// chunk before a "data" chunk of whole sample frames, all inside the file.
void checkWav(CheckRun& run, const fs::path& file) {
    const std::vector<uint8_t> b = readAll(file);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return run.fault(file, "not a RIFF WAVE file");
    if (le32(b, 4) + 8 != b.size())
        return run.fault(file, "RIFF size does not match the file");
    size_t at = 12;
    int blockAlign = 0;
    bool data = false;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size())
            return run.fault(file, "chunk " + id + " runs past the end");
        if (id == "fmt ") {
            if (size < 16 || (b[at + 8] | b[at + 9] << 8) != 1)
                return run.fault(file, "format is not PCM");
            blockAlign = b[at + 20] | b[at + 21] << 8;
            const int bits = b[at + 22] | b[at + 23] << 8;
            if (blockAlign <= 0 || bits != 16)
                return run.fault(file, "not 16-bit samples");
        } else if (id == "data") {
            if (blockAlign == 0)
                return run.fault(file, "data before format");
            if (size == 0 || size % uint32_t(blockAlign) != 0)
                return run.fault(file, "data is not whole sample frames");
            data = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!data)
        return run.fault(file, "no data chunk");
    WavData wav = readWav(file.string().c_str());
    if (!wav.data || wav.size == 0)
        run.fault(file, "the game's WAV reader finds no samples");
    // The sounds the game loops must not click at their seam, as the game reads them.
    const std::string stem = file.stem().string();
    const bool looped = stem == "en1" || stem == "en2" || stem == "en3" || stem == "en4" || stem == "en_pass" ||
                        stem == "st" || stem == "wind" || stem == "nitro";
    if (wav.data && wav.size > 0 && wav.format == 0x1101)
        for (const std::string& fault :
             effectFaults(stem, toFloats(static_cast<const int16_t*>(wav.data), wav.size / 2), looped))
            run.fault(file, fault);
    freeWav(wav);
}

// An Ogg file decoded to its end: one or two channels of music at 44.1 kHz.
void checkOgg(CheckRun& run, const fs::path& file) {
    std::vector<float> samples;
    int channels, rate;
    if (!decodeOgg(file.string(), samples, channels, rate))
        return run.fault(file, "does not decode to its end");
    if (channels < 1 || channels > 2 || rate != 44100 || samples.empty())
        run.fault(file, "not one or two channels of music at 44.1 kHz");
}

// The game reads a shader line by line into 128 bytes a line: longer lines would overflow.
void checkShader(CheckRun& run, const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.size() >= 127)
            run.fault(file, "line " + std::to_string(number) + " is 127 characters or longer");
    }
    if (number == 0)
        run.fault(file, "empty");
}

#if CHECK_MODELS_AND_IMAGES
bool textureLoads(const fs::path& file) {
    if (isTgaTextureName(file.string().c_str())) {
        TgaImage image;
        return readTgaImage(file.string().c_str(), image) && image.width > 0 && image.height > 0;
    }
    const std::optional<BmpImage> image = readBmpImage(file.string().c_str());
    return image && image->width > 0 && image->height > 0;
}

void checkModel(CheckRun& run, const fs::path& file) {
    Ms3dModel model;
    if (!model.load(file.string().c_str()))
        return run.fault(file, "the game's model reader refuses it");
    std::printf("contentgen: check: %-40s %6d triangles, %5d vertices, %3d groups, %3d materials\n",
                fs::relative(file, run.base).string().c_str(), model.triangleCount, model.vertexCount,
                model.groupCount, model.materialCount);
    // The street-light table holds at most maxFlatTriangles lights.
    if (file.filename() == "light.ms3d" && !model.flattenTriangles())
        run.fault(file, "more triangles than the street-light table holds");
    for (int m = 0; m < model.materialCount; ++m) {
        const std::string name = model.materials[m].textureFile;
        if (name.empty())
            continue;
        const fs::path texture = run.workFolder / name;
        if (!fs::exists(texture))
            run.fault(file, "texture " + name + " does not exist");
        else if (!textureLoads(texture))
            run.fault(file, "texture " + name + " does not load");
    }
}

void checkImage(CheckRun& run, const fs::path& file) {
    if (!textureLoads(file))
        run.fault(file, "the game's image reader refuses it");
}

// The table sections fill every entry with an 8 x 8 grey picture first; a slot the game draws
// that still holds it got no picture of its own (a section wrote it to another slot, or none).
bool isNeutralPlaceholder(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels) {
    return width == 8 && height == 8 && std::all_of(pixels.begin(), pixels.end(), [](uint8_t b) { return b == 128; });
}

void checkDrawnSlots(CheckRun& run) {
    const char* const why = "still the neutral placeholder, but the game draws this slot";
    for (TgaSlot slot : drawnTgaSlots) {
        const fs::path file = run.base / slotFile(slot);
        TgaImage image;
        if (readTgaImage(file.string().c_str(), image) && isNeutralPlaceholder(image.width, image.height, image.pixels))
            run.fault(file, why);
    }
    for (BmpSlot slot : drawnBmpSlots) {
        const fs::path file = run.base / slotFile(slot);
        const std::optional<BmpImage> image = readBmpImage(file.string().c_str());
        if (image && isNeutralPlaceholder(uint32_t(image->width), uint32_t(image->height), image->pixels))
            run.fault(file, why);
    }
}
#endif

void checkFile(CheckRun& run, const fs::path& file) {
    const std::string extension = file.extension().string();
    auto& kind = run.kinds[extension];
    ++kind.first;
    kind.second += fs::file_size(file);
    if (extension == ".wav")
        checkWav(run, file);
    else if (extension == ".ogg")
        checkOgg(run, file);
    else if (extension == ".glsl")
        checkShader(run, file);
#if CHECK_MODELS_AND_IMAGES
    else if (extension == ".ms3d")
        checkModel(run, file);
    else if (extension == ".bmp" || extension == ".tga")
        checkImage(run, file);
#endif
#if CHECK_AI_PATHS
    else if (extension == ".ai") {
        AiPathPoint points[maxAiPathPoints];
        int count = 0;
        if (!readAiPathFile(file.string(), points, count) || count == 0)
            run.fault(file, "the game's AI path reader refuses it or finds no points");
    }
#endif
#if CHECK_EFFECTS
    else if (extension == ".eff") {
        EffectSettings settings;
        if (!readEffectFile(file.string().c_str(), settings))
            run.fault(file, "the game's effect reader refuses it");
    }
#endif
}

// The files the game opens by name, apart from the world (maps, cars, garage) whose sections
// check their own.
std::vector<std::string> namedFiles() {
    std::vector<std::string> names;
    for (int i = 0; i < bmpSlotFileCount; ++i)
        names.push_back(bmpSlotFile(i));
    for (int i = 0; i < tgaSlotCount; ++i)
        names.push_back(tgaSlotFile(i));
    for (const char* effect : {"firepipe", "smokepipe", "dust"})
        names.push_back(std::string("effects/") + effect + ".eff");
    for (const char* sound : {"en1", "en2", "en3", "en4", "cr0", "cr1", "cr2", "cr3", "st", "point", "en_pass", "gear",
                              "nitro", "wind", "menu1", "menu2"})
        names.push_back(std::string("sound/") + sound + ".wav");
    for (const char* track : {"menu", "1", "2", "3", "4"})
        names.push_back(std::string("music/") + track + ".ogg");
    for (const char* shader : {"LightVS", "LightPS", "BlurVS", "BlurPS", "HDRVS", "HDRPS"})
        names.push_back(std::string("shaders/") + shader + ".glsl");
    return names;
}

// A message box of a reader would wait for a click that never comes: say it on standard error.
int messageToStandardError(const char* text, const char* title, unsigned) {
    std::fprintf(stderr, "contentgen: check: %s: %s\n", title ? title : "", text ? text : "");
    return 0;
}

bool checkContent(const ContentContext& context) {
    setMessageBoxHandler(messageToStandardError);
    CheckRun run;
    run.base = fs::path(context.base);
    run.workFolder = run.base.parent_path();

    for (const std::string& name : namedFiles())
        if (!fs::exists(run.base / name))
            run.fault(run.base / name, "missing: the game opens it by name");

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(run.base))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        checkFile(run, file);
#if CHECK_MODELS_AND_IMAGES
    checkDrawnSlots(run);
#endif

    for (const auto& [extension, count] : run.kinds)
        std::printf("contentgen: check: %-6s %4d files, %9ju bytes\n", extension.c_str(), count.first, count.second);
    setMessageBoxHandler(nullptr);
    if (run.faults > 0) {
        std::fprintf(stderr, "contentgen: check: %d faults in %s\n", run.faults, context.base.c_str());
        return false;
    }
    return true;
}

ContentSection contentCheck("zz-check", checkContent);

}
