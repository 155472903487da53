// The saves at start-up: what an interrupted save left is removed, and a save that cannot be used
// is moved aside under a name that keeps it, never overwritten, with one word to the player.
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* statsPagePath = "base/stats.html";

// The player's paragraph about one damaged save, after it was moved aside (or could not be).
std::string keepAside(const char* path, const SaveFileCheck& check, const char* what, const char* whatNow) {
    if (check.state != SaveFileState::Damaged)
        return "";
    std::string text = std::string("The ") + what + " file\n" + savePathForPlayer(path) + "\ncould not be used: " +
                       check.problem + ".\n";
    std::string why;
    const std::string kept = keepDamagedFile(gamePath(path), &why);
    if (!kept.empty()) {
        std::fprintf(stderr, "%s is damaged (%s); kept as %s\n", gamePath(path).c_str(), check.problem.c_str(),
                     kept.c_str());
        text += "It has been kept as\n" + savePathForPlayer(kept) + "\nand " + whatNow + ".";
    } else {
        std::fprintf(stderr, "%s is damaged (%s) and could not be moved aside: %s\n", gamePath(path).c_str(),
                     check.problem.c_str(), why.c_str());
        protectSaveFile(path);
        text += std::string("It could not be moved aside (") + why + "), so it is left as it is and this game will " +
                "not save over it; " + whatNow + ".";
    }
    return text;
}

} // namespace

void removeInterruptedSaves() {
    for (const char* path : {optionsFilePath, careerFilePath, statsPagePath})
        removeStaleTemporaryFile(gamePath(path));
}

void keepDamagedSaves(const SaveFileCheck& options, const SaveFileCheck& careerCheck) {
    const std::string aboutOptions =
        keepAside(optionsFilePath, options, "options", "the settings it could not give are back at their defaults");
    const std::string aboutCareer = keepAside(careerFilePath, careerCheck, "career", "a new career has begun");
    std::string text = aboutOptions;
    if (!text.empty() && !aboutCareer.empty())
        text += "\n\n";
    text += aboutCareer;
    if (!text.empty())
        messageBox(text.c_str(), "Saved files", MB_OK | MB_ICONEXCLAMATION);
}
