#include "core/app/app_gral.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"
#include "data/sqltool/sql_tool.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

// The first dictionary table kept in the folder `dir` ("Path", "PathRaiz"), or "".
std::string aliasInFolder(const std::string& dir) {
  for (const DiccTable& t : oApp().aActual) {
    if (t.Dir == dir && !isUsersTable(t.Alias)) return t.Alias;
  }
  return {};
}

// Compacts the database of the alias; a failure is reported and the check goes on.
void vacuum(const std::string& alias) {
  if (!alias.empty()) SQLEXEC(alias, "VACUUM", "compactar");
}

}  // namespace

void SQLVERIFSTRUCT() {
  const AppGral& app = oApp();
  if (sqlRefusedInALockWait("verificar la estructura", "")) return;
  if (kit::ui().messageBox(kit::MsgKind::Question, "",
                           "Verifica la estructura de las base de datos ?" + app.Rcarro +
                               "Nota: Para realizar el proceso, debe salir del sistema en las "
                               "demás PCs de la red local") != kit::MsgAnswer::Yes)
    return;
  checkEveryTable();
  vacuum("USU");
  vacuum(aliasInFolder("PathRaiz"));
  vacuum(aliasInFolder("Path"));
  const char* done = "Verificación Finalizada";
  if (kit::ui().currentWindowHasControl("StatusBar")) kit::ui().setStatusText(1, done);
  kit::ui().messageBox(kit::MsgKind::Information, "", done);
}

}  // namespace rd
