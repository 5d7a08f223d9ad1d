#pragma once
#include "app/CommandLine.h"

// Sets up the services, registers the scenes and runs the loop; returns the exit code.
int RunGame(const GameOptions& options);
