// The leave certificate printed from the leave page of the employee window.
#include "core/app/app_gral.h"
#include "forms/tabml/tabml.h"
#include "kit/gui/gui.h"
#include "payroll/employees/leave/leave_drawing.h"
#include "payroll/employees/leave/leave_layout.h"
#include "payroll/employees/temple.h"

namespace rd {

void Temple::Grid_Licen_Imprime() {
  const int row = gridRow("Grid_Licen");
  if (row < 1 || row > static_cast<int>(aLicen.size())) {
    xMsgStop("Para Imprimir una Licencia, Seleccionela y Presione el Boton Imprime");
    return;
  }
  if (!xMsgYesNo("¿Confirma la Impresión de la Licencia?")) return;
  const AppGral& app = oApp();
  const std::string win = window();
  auto value = [&win](const char* control) { return kit::getValue(win, control); };
  // The name of a code of the window through its lookup; "" when the code is not in the table.
  auto nameOf = [&value](TABML* table, const char* control) {
    const std::string name = table->nameOf(value(control));
    // The name is fetched first and then dropped for the empty string when found() is false.
    return table->found() ? name : std::string();
  };
  // The leave fields come from this row of aLicen, while the employee fields come from the
  // window's controls.
  const Row& leave = aLicen[static_cast<std::size_t>(row - 1)];
  LeaveCertificateValues v;
  v.razonSocial = app.RazonSoc;
  v.domicilio = app.cDomic2;
  v.cuit = app.Cuit;
  v.nombre = value("Nom").text();
  v.seccion = nameOf(oSec_.get(), "Sec");
  v.legajo = std::to_string(static_cast<long long>(value("Cod").number()));
  v.ingreso = value("F_Ing").date();
  v.reconocida = value("F_Rec").date();
  v.categoria = nameOf(oCat_.get(), "Cat");
  v.cargo = nameOf(oCar_.get(), "Car");
  v.cuil = value("Cuil").text();
  v.licencia = leave.get("NomConcep").text();
  v.inicio = leave.get("F_Ini").date();
  v.fin = leave.get("F_Fin").date();
  v.dias = std::to_string(static_cast<long long>(leave.get("Dias").number()));
  v.anio = std::to_string(static_cast<long long>(leave.get("Anio").number()));
  // The sheet and layout are read from settings at print time and passed with the collected
  // values.
  printLeaveCertificate(*this, leaveSheetFromSettings(), leaveLayoutForPrinting(), v);
}

}  // namespace rd
