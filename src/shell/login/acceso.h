#pragma once

// The login window "oForm" and the window that makes a user choose a new password.

#include <functional>
#include <string>

#include "forms/base/form_base.h"

namespace rd {

class Acceso : public FormBase {
 public:
  // Shows the login window and returns after a successful login, or when the user left with
  // "Salir" (the program then ends: programEnding() is true).
  void New();
  // Checks the typed credentials and, on success, installs the user and closes the window.
  bool ConfirmaAcceso();

 private:
  bool lConfirmando_ = false;
};

// Run after every successful login, once the user's permissions are in place: the company open
// meanwhile is checked against the new user's rights (installed at start by the shell).
void onLoginConfirmed(std::function<void()> check);

// Asks the logged-in user for a new password ("Form_CambioClave") until one is accepted and
// stored; false when the user cancelled.
bool cambiaClave(FormBase& form);

inline constexpr const char* kLoginWindow = "oForm";
inline constexpr const char* kNewPasswordWindow = "Form_CambioClave";

}  // namespace rd
