// Quelvane: a night street race.
#include "shell/shell.h"

int main(int argc, char** argv) { return runGame(argc, argv); }
