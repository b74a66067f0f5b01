// The game program's body, shared by the shipped executable and the test
// executable built from the same code.
#pragma once

#include <functional>

namespace tanif {

// Runs the game: the start-up sequence, then the main window's events until
// the exit command. `alArrancar` runs once the application exists, before
// the start-up; when it returns true the program ends once the start-up is
// done instead of waiting for the player. Returns the exit code.
int Programa(int argc, char** argv, const std::function<bool()>& alArrancar = {});

}  // namespace tanif
