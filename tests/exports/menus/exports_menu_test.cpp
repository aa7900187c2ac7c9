// The menu options of the exports and of the master-table import: each opens its own window.
#include <gtest/gtest.h>

#include "../sicoss/sicoss_fixture.h"
#include "exports/afipmenu/afip_menu.h"
#include "exports/menus/exports_menu.h"
#include "exports/sicoss/sicoss_menu.h"
#include "forms/base/pick_list.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"
#include "support/window_steps.h"

namespace rd {
namespace {

using ExportMenusTest = SicossTest;

// Each option, run as the menu runs it with its caption, opens the window of its export: the
// periods of SICOSS, the book, SICORE and the banks (after the bank's explanation), the filter
// of miSimplificación, each union's panel under its own title, the AFIP concept list, and the
// import window of each table; the concept table export asks for its folder.
TEST_F(ExportMenusTest, EveryOptionOpensItsWindow) {
  kit::startGui();
  oApp().lSonidos = false;
  installSicossExport();
  installAfipExports();
  installUnionBankImportOptions();
  // The concept carries an AFIP code, and the DomExp row's CodCiud 77 points at the Azul locality
  // inserted just before it.
  period(1, "Mayo 2024", Date::fromYmd(2024, 5, 31));
  insert(
      "TConce",
      Row{{"Cod", 1}, {"Nom", "Sueldo"}, {"TipCon", 1}, {"lActivo", true}, {"CodAfip", "110000"}});
  insert("Locali", Row{{"Cod", 77}, {"Nom", "Azul"}});
  insert("DomExp", Row{{"Suc", 1}, {"CodCiud", 77}});
  // The title that every option using the shared period selector is expected to show, reused by
  // several cases below.
  const std::string periods = "Form_SjLiq: Selección de Liquidaciones a Informar";
  // id is what runMenuOption receives, and caption the option's menu text. window is the window
  // awaited, left empty when the option is expected to ask through a dialog instead. expected is
  // the text that seen must end up holding.
  struct Case {
    std::string id, caption, window, expected;
  };
  std::vector<Case> cases = {
      {"Sj02:1", "SIAP SI.C.O.S.S (Versión 42). Generación de Archivo de Exportación de Datos",
       "Form_SjLiq", periods},
      {"Sj02:2",
       "'Su Declaración' on-line. Generación de Archivo de Exportación de Datos. (Formato "
       "Versión 42)",
       "Form_SjLiq", periods},
      {"SjLibDig", "Exportar Datos de las Liquidaciones", "Form_SjLiq", periods},
      {"SjConAfip", "Exportar Datos de los Conceptos", "", "Copiar el Archivo de Exportación"},
      {"SjSiCoRe", "SiCoRe: Exportación de Retenciones de Ganancias 4ta Categoría", "Form_SjLiq",
       periods},
      {"Sj11", "miSimplificación: Generación de los Archivos de Exportación de Datos", "Sj11",
       "Sj11: Generación del Archivo de Exportación para miSimplificación"},
      {"TablaFija:AFIP: Conceptos", "AFIP: Conceptos", MuestraTabla::windowName(),
       MuestraTabla::windowName() + ": AFIP: Conceptos"},
      {"SjCrediCoop", "Banco CrediCoop: Generación del/los Archivos Txt para el Pago de Haberes",
       "Form_SjLiq",
       "Generación del/los Archivos Txt para el Pago de Haberes. Banco CrediCoop / " + periods},
      {"SjSantander",
       "Banco Santander: Generación del Archivo Txt para el Pago de Haberes. Formato PIRYP",
       "Form_SjLiq",
       "Generación del/los Archivos Txt para el Pago de Haberes. Banco Santander. Formato PIRYP "
       "/ " +
           periods},
      {"SjICBC", "Banco ICBC: Generación del Archivo Txt Pago a Empleados", "Form_SjLiq",
       "Generación del Archivo Txt para el Pago de Haberes. Banco ICBC / " + periods},
  };
  // Every union option opens Form_Sindicato, titled "Form_Sindicato: " followed by its own
  // caption.
  for (const char* caption :
       {"U.O.C.R.A. Declaración Jurada de Cuotas Sindicales",
        "U.A.T.R.E. Generación de Boletas de Depósito Cuota Sindical, Cuota Solidaria y Fondo "
        "Gastos de Sepelio",
        "RENATEA. Generación de Archivo CSV para importarlo en el aplicativo RENATEA-Cupones",
        "Sindicato Choferes: Generación de Archivo txt para importarla en la Declaración Jurada "
        "de Obligaciones Sindicales Choferes",
        "UOM. Archivo de texto para generación de las boletas"}) {
    const std::string c = caption;
    // rfind(prefix, 0) == 0 tests whether the caption starts with prefix. For example, "UOM.
    // Archivo…" matches none of the four prefixes and falls through to SjUOM.
    const std::string id = c.rfind("U.O.C.R.A.", 0) == 0   ? "SjUOCRA"
                           : c.rfind("U.A.T.R.E.", 0) == 0 ? "SjUATRE"
                           : c.rfind("RENATEA", 0) == 0    ? "SjRENATEA"
                           : c.rfind("Sindicato", 0) == 0  ? "SjChoferes"
                                                           : "SjUOM";
    cases.push_back({id, c, "Form_Sindicato", "Form_Sindicato: " + c});
  }
  for (const auto& [table, caption] : std::vector<std::pair<std::string, std::string>>{
           {"Temple", "Empleados"},
           {"TFamil", "Familiares"},
           {"Antig", "Períodos Trabajados Anteriormente"},
           {"TCat", "Categorías"},
           {"TCar", "Cargos"},
           {"TLug", "Lugares de Pago"},
           {"TEgr", "Códigos de Egresos"},
           {"TSec", "Secciones"},
           {"TSin", "Sindicatos"},
           {"TCon", "Convenios"},
           {"DomExp", "Domicilios de Explotación"},
           {"Gcias2", "Ganancias: Tramos de Escalas"},
           {"Dismi", "Ganancias: Porcentaje de Disminución de las Deducciones del Art.23"},
           {"Deduc", "Ganancias: Deducciones acumuladas"}}) {
    // Antig is the only table whose import window title differs from its menu caption.
    const std::string title =
        table == "Antig" ? "Empleados: Períodos trabajados anteriormente" : caption;
    // Every table import opens oForm, titled "Importar Datos de: " followed by the title chosen
    // above.
    cases.push_back({"Importar:" + table, caption, "oForm", "oForm: Importar Datos de: " + title});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clearing both lists makes each case see only the messages and dialogs its own option
    // produced.
    ui.messages.clear();
    ui.dialogs.clear();
    // "nada" stays if the awaited window never becomes active, so the failure shows that no window
    // opened.
    std::string seen = "nada";
    rdtest::WindowSteps steps;
    if (!c.window.empty()) {
      // Runs once the awaited window is active. It records the window's name and Title, then
      // releases the window.
      steps.onceActive(c.window, [&] {
        const std::string w = kit::activeWindow();
        seen = w + ": " + kit::getWindowProperty(w, "Title").text();
        // A message shown before the window, such as a bank's explanation, is prefixed by its
        // first line only. For example, "Generación del/los Archivos Txt … Banco CrediCoop / "
        // followed by the selector title.
        if (!ui.messages.empty()) {
          const std::string& first = ui.messages.front().text;
          seen = first.substr(0, first.find('\n')) + " / " + seen;
        }
        kit::release(w);
      });
    }
    runMenuOption(c.id, c.caption);
    // For an option expected to open no window, the first dialog it raised is compared instead.
    // For the concept table export, that dialog is the folder prompt.
    if (c.window.empty() && !ui.dialogs.empty()) seen = ui.dialogs.front();
    EXPECT_EQ(seen, c.expected);
  }
}

}  // namespace
}  // namespace rd
