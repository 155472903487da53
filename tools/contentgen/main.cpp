// contentgen <base folder> <preview folder>: writes the game's whole data tree.
#include "contentgen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {
// A function-local static, so ContentSection objects built during static initialisation in other
// files find the list ready, whatever order those files start in.
std::vector<std::pair<std::string, ContentFunction>>& sections() {
    static std::vector<std::pair<std::string, ContentFunction>> list;
    return list;
}
}

ContentSection::ContentSection(const char* key, ContentFunction function) { sections().emplace_back(key, function); }

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <base folder> <preview folder>\n", argv[0]);
        return 2;
    }
    const ContentContext context{argv[1], argv[2]};
    std::error_code error;
    // The error_code overload does not throw; errors here are ignored and do not stop the run.
    std::filesystem::create_directories(context.base, error);
    std::filesystem::create_directories(context.preview, error);

    // Sections run in order of their keys, not of registration, so names like "00-…" and "01-…"
    // fix the order. The first failing section ends the run with status 1.
    auto list = sections();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, function] : list) {
        std::printf("contentgen: %s\n", key.c_str());
        std::fflush(stdout);
        if (!function(context)) {
            std::fprintf(stderr, "contentgen: section %s failed\n", key.c_str());
            return 1;
        }
    }
    return 0;
}
