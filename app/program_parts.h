#pragma once

// The parts of the program that register themselves before it starts: the main window, the
// menu options of every subsystem, the company chooser's new-company window and the shell.
// The program and the end-to-end test install the same parts.

namespace rd {

void installProgramParts();

}  // namespace rd
