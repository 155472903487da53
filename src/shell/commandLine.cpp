// The command line's flags and their usage text.
#include "shell/commandLine.h"

#include <cstring>

namespace {

struct DisplayFlag {
    const char* name;
    DisplayMode mode;
};

// Each display flag and the mode it selects.
constexpr DisplayFlag displayFlags[] = {
    {"--fullscreen", DisplayMode::FullScreen},
    {"--windowed", DisplayMode::Windowed},
    {"--desktop", DisplayMode::Desktop},
};

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // Reading stops early if argv is null or at its first null entry.
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* argument = argv[i];
        // Arguments after "--help" are not looked at, so even unknown ones that follow it cause no
        // error.
        if (std::strcmp(argument, "--help") == 0) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        bool known = false;
        // The loop does not stop at a match; each matching flag assigns displayMode, so
        // "--windowed --desktop" ends with Desktop.
        for (const DisplayFlag& flag : displayFlags) {
            if (std::strcmp(argument, flag.name) == 0) {
                line.displayMode = flag.mode;
                known = true;
            }
        }
        if (!known) {
            line.action = CommandLine::Action::Error;
            // Only the first unknown argument is kept; any arguments after it are not read.
            line.unknownArgument = argument;
            return line;
        }
    }
    return line;
}

std::string commandLineUsage() {
    return "Usage: quelvane [--fullscreen | --windowed | --desktop] [--help]\n"
           "  --fullscreen  full screen at the options' resolution, switching the display's mode (the default)\n"
           "  --windowed    a framed window at the options' resolution; the display's mode is left alone\n"
           "  --desktop     full screen at the desktop's own resolution, without switching the display's mode;\n"
           "                the menus and the race interface keep their shape, centred\n"
           "  --help        this text\n"
           "Of several display flags the last one counts. They hold for this run only: the options file\n"
           "(base/menu.inf) keeps its settings.\n";
}
