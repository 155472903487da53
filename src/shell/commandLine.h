// The game's command line: how this run shows its window. The flags hold for one run only; the
// options file keeps its own settings.
#pragma once

#include "game/gameState.h"

#include <string>

struct CommandLine {
    enum class Action { Run, Help, Error };
    Action action = Action::Run;
    DisplayMode displayMode = DisplayMode::FullScreen;   // the last display flag given wins
    std::string unknownArgument;                         // what was not understood (Action::Error)
};

// Reads argv[1..argc-1] in order. "--help" ends the reading with Action::Help, the first argument
// that is no flag of the game ends it with Action::Error. Pure: prints nothing.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The usage text, several lines ending in a newline.
std::string commandLineUsage();
