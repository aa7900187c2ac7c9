#pragma once

namespace rd {

inline constexpr const char* kExitWindow = "oFormSalirDelSistema";

// The exit dialog: "¿ Desea Salir del Aplicativo ?" with the backup box. True when the exit was
// confirmed: the workstation keeps the box's state, the databases written are backed up and,
// with the box ticked, the zip backup of the data root runs; the caller then ends the program.
class SalirDelSistema {
 public:
  bool New();

 private:
  void Confirma();
  bool confirmed_ = false;
};

}  // namespace rd
