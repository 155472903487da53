// Losing the display ends the game, after the saves that need no display are written.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

// Runs inside the platform's handler of the lost connection: files only, no window, GL or sound.
void saveWithoutDisplay() {
    saveOptionsAtShutdown();
    writeCareerFile();
}

}

void watchForDisplayLoss() { setDisplayLostHandler(saveWithoutDisplay); }
