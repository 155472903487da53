// Quelvane: a night street race.
#include "shell/shell.h"

int main() { return runGame(); }
