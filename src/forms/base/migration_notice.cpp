/*
 * Shows one information box in its 800x600 form. It asks the user to enter each company marked
 * with the application's migration title, and builds its lines with the app's Rcarro line break.
 */
#include "forms/base/migration_notice.h"

#include <string>

#include "core/app/app_gral.h"
#include "forms/base/form_base.h"

namespace rd {

void avisaMigracionPendiente() {
  const AppGral& app = oApp();
  const std::string br = app.Rcarro;
  FormBase().xMsgInfo800x600(
      "Es necesario migrar las bases de datos a SQL de alguna ó algunas empresas" + br + br +
      "Revise las solapas de empresas activas y no activas y localice el texto:" + br + br +
      app.cTitMigrarEmpresa + br + br +
      "Ingresando a esas empresas el software realizará el procedimento de migración.");
}

}  // namespace rd
