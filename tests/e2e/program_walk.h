#pragma once

// The whole program started on an empty data root, as the walks through its windows take it:
// every part installed, the main window built as the program builds it with the boxes and
// dialogs left to the answerer instead of the toolkit's, and a user's steps. On a real display
// every window of a walk is checked on the screen before it is used.

#include <string>

#include "e2e/user_script.h"
#include "shell/shell_fixture.h"

namespace rd {

class ProgramWalkTest : public ProgramShellTest {
 protected:
  void SetUp() override;

  // Runs the program on the data root with the steps given, until it ends.
  bool runProgram();
  std::string dataRoot() const { return dir.str() + "datos/"; }
  // The first login on an empty data root, typed (on a real display on its keyboard): the
  // supervisor "S" with the password "S", who chooses `password`; then the tutorials list closed.
  void firstLogIn(const std::string& password);
  // Runs at every start, before the main window is built.
  virtual void beforeMainWindow() {}

  rdtest::UserScript script;
};

}  // namespace rd
