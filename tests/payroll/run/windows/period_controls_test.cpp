// Every control of the periods browse and of the period window runs what it offers, one case per
// control in a table: the window it opens, the box it shows, the value it changes. The receipts
// of another period copied into a new one from the box "DesdeNroLiq".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "payroll/run/windows/period_controls_fixture.h"
#include "reports/menu/reports_menu.h"
#include "value/rounding.h"

namespace rd {
namespace {

// "Copiar Recibos desde Nº Liq (0 = Ninguna)": leaving the box asks, and Yes brings the receipts
// and lines of the period it names as new ones, once; F10 saves them with their source's
// amounts. A number that would copy nothing is set back to 0, so the saved period never names a
// period it did not copy.
TEST_F(PeriodControlsTest, CopyReceiptsFromAnotherPeriod) {
  const std::string ask = "Incorpora los recibos y conceptos desde la liquidación Nº ";
  struct Case {
    const char* name;
    double desde;
    bool withDate;
    kit::MsgAnswer answer;
    std::string told;  // the last box shown
    double box;        // the box afterwards
    bool enabled;
    std::size_t receipts;
  };
  const Case cases[] = {
      {"No", 1, true, kit::MsgAnswer::No, ask + "1", 0, true, 0},
      {"a period that does not exist", 99, true, kit::MsgAnswer::Yes,
       "No existe la liquidación Nº 99.", 0, true, 0},
      {"the period itself", 3, true, kit::MsgAnswer::Yes,
       "Los recibos no pueden copiarse desde la misma liquidación.", 0, true, 0},
      {"without a reference date", 1, false, kit::MsgAnswer::Yes, kSinFecha, 0, true, 0},
      {"a confirmed period", 2, true, kit::MsgAnswer::Yes, ask + "2", 2, false, 1},
      {"Yes", 1, true, kit::MsgAnswer::Yes, ask + "1", 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sj01 t;
    std::string told;
    Value box;
    bool enabled = false;
    std::size_t receipts = 0;
    newPeriod(t, [&] {
      const std::string w = t.cFormDatos;
      if (c.withDate) kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
      kit::setFocus(w, "DesdeNroLiq");
      kit::setValue(w, "DesdeNroLiq", c.desde);
      ui.answer(c.answer);
      kit::sendKey(w, "DesdeNroLiq", "Tab");
      told = lastMessage();
      box = kit::getValue(w, "DesdeNroLiq");
      enabled = kit::isEnabled(w, "DesdeNroLiq");
      receipts = t.run.aRecibos().size();
      if (std::string(c.name) == "Yes") save(t);
    });
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(box.number(), c.box);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(receipts, c.receipts);
  }
  // The copy saved as new receipts of period 3, with the amounts of period 1 (not evaluated
  // again: the formula would give 500), their lines, and the number it was copied from.
  EXPECT_EQ(count("MLiq", " WHERE NroLiq = 3 AND DesdeNroLiq = 1"), 1);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 3"), 2);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 3 AND Legajo = 1 AND Suj_Ret = 3000 AND Nro_Rec = 7"),
            1);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 3 AND Legajo = 2 AND Total = 4000"), 1);
  EXPECT_EQ(count("MRec2", " WHERE NroLiq = 3 AND Suj_Ret IN (3000, 4000)"), 2);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 1"), 2) << "the source stays as it was";

  // A period that has receipts copies none: once the employees are chosen the box is disabled.
  Sj01 t;
  bool enabledAfterChoosing = true;
  newPeriod(t, [&] {
    kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2024, 5, 31));
    chooseEveryone(t);
    enabledAfterChoosing = kit::isEnabled(t.cFormDatos, "DesdeNroLiq");
  });
  EXPECT_FALSE(enabledAfterChoosing);
}

// The browse "Form_Sj01": its keys, toolbar (the list of the periods printed, to a spreadsheet),
// order drop-down, grid and search box, and its opening, which seeds the payment methods of a
// company that has none.
TEST_F(PeriodControlsTest, BrowseControls) {
  oApp().nTipoBusquedaBrowse = 1;  // the search box looks in every column
  installPeriodPrintouts();
  const int paymentMethodsBefore = count("FormaPago");
  Sj01 t;
  auto opened = [&t] { return "period " + plainNumber(t.run.header.NroLiq); };
  auto firstRow = [&t] { return "first row " + t.LlenaGridDatosSql(1, 2); };
  rdtest::ListedRows sheet;
  std::vector<std::string> wrong;
  int paymentMethods = 0;
  bool closedBySalir = false;
  whenActive([&] {
    const std::string browse = t.oForm;  // the browse's name is made unique as it opens
    WindowCatcher catcher({browse, "FormOpcImp"});
    const auto periods = listed(sheet, {"Abril", "Marzo"});
    paymentMethods = count("FormaPago");
    selectPeriod(t, 1);
    const std::vector<Control> controls{
        {"F3", key(browse, "oBrowse", "F3"), "Form_Sj01_Child | period 3", opened},
        {"Num+", key(browse, "oBrowse", "Num+"), "Form_Sj01_Child | period 3", opened},
        {"Enter",
         [&] {
           selectPeriod(t, 2);
           key(browse, "oBrowse", "Enter")();
         },
         "Form_Sj01_Child | period 2", opened},
        {"double click",
         [&] {
           selectPeriod(t, 1);
           doubleClickRow("oBrowse", 1);
         },
         "Form_Sj01_Child | period 1", opened},
        {"Ctrl+F1", key(browse, "oBrowse", "Ctrl+F1"), "FrmCalculadora"},
        {"F11", key(browse, "oBrowse", "F11"), "FrmCalculadora"},
        {"F9", toSpreadsheet(key(browse, "oBrowse", "F9")), "listed Abril, Marzo", periods},
        {"IMPRI", toSpreadsheet(click(browse, "IMPRI")), "listed Abril, Marzo", periods},
        {"HABILITA on an open period",
         [&] {
           selectPeriod(t, 1);
           click(browse, "HABILITA")();
         },
         "box: la Liquidación NO fue confirmada"},
        {"Orden 4. Fecha Referencia", click(browse, "Orden", 4), "first row 2", firstRow},
        {"Orden 2. Número", click(browse, "Orden", 2), "first row 1", firstRow},
        {"Busqueda", [browse] { kit::setValue(browse, "Busqueda", "marzo"); }, "first row 2",
         firstRow},
    };
    wrong = runAll(catcher, controls);
    kit::setValue(browse, "Busqueda", "");
    click(browse, "SALIR")();
    closedBySalir = !kit::windowExists(browse);
    if (!closedBySalir) kit::release(browse);
  });
  t.New(true);
  for (const std::string& w : wrong) ADD_FAILURE() << w;
  EXPECT_EQ(paymentMethodsBefore, 0);
  EXPECT_EQ(paymentMethods, 3) << "opening the browse seeds the payment methods";
  EXPECT_EQ(count("FormaPago", " WHERE Cod = 3 AND Nom = 'Acreditación Bancaria'"), 1);
  EXPECT_TRUE(closedBySalir);
}

// The period window "Form_Sj01_Child" of a stored period: its keys, the items of its toolbar's
// drop-downs and buttons, the receipts grid and the boxes of page 1 that run something. Each case
// sees what its control changed: the receipt deleted and re-enabled, the receipt a receipt window
// shows, the names reloaded from the employees and the amounts evaluated again with the formula
// as it now stands, the list of the receipts printed, the layout each print item opens, the
// first receipt of each order, the days a new receipt gets.
TEST_F(PeriodControlsTest, PeriodWindowControls) {
  installPeriodPrintouts();
  // Each order puts another receipt first: employee 1 has the higher receipt number, the first
  // category and position, the last section and pay place.
  insert("TCat", Row{{"Cod", 1}, {"Nom", "Administrativo"}});
  insert("TCat", Row{{"Cod", 2}, {"Nom", "Operario"}});
  insert("TSec", Row{{"Cod", 1}, {"Nom", "Ventas"}});
  insert("TSec", Row{{"Cod", 2}, {"Nom", "Administración"}});
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Cajero"}});
  insert("TCar", Row{{"Cod", 2}, {"Nom", "Tornero"}});
  insert("TLug", Row{{"Cod", 1}, {"Nom", "Sucursal"}});
  insert("TLug", Row{{"Cod", 2}, {"Nom", "Almacén"}});
  for (const char* table : {"Temple", "MRec"}) {
    const std::string key = std::string(table) == "Temple" ? "Cod" : "Legajo";
    ASSERT_TRUE(SQLEXEC(table,
                        std::string("UPDATE ") + table + " SET Cat = " + key + ", Sec = " + key +
                            ", Car = " + key + ", Lug = " + key,
                        "preparar"));
  }
  ASSERT_TRUE(
      SQLEXEC("MRec", "UPDATE MRec SET Nro_Rec = 20 - Legajo WHERE NroLiq = 1", "preparar"));
  // A leave of employee 2 in April, for "Carga Licencias", of a concept whose days and value per
  // day the receipt takes as entered; employee 3, in no receipt, with a concept in the history,
  // for the days of a new receipt.
  leaveConcept(9);
  ASSERT_TRUE(
      SQLEXEC("TConce", "UPDATE TConce SET InfCan = 1, InfUni = 1 WHERE Cod = 9", "preparar"));
  insert("Licen", Row{{"Cod", 2},
                      {"Concep", 9},
                      {"F_Ini", Date::fromYmd(2024, 4, 8)},
                      {"F_Fin", Date::fromYmd(2024, 4, 12)},
                      {"Dias", 5},
                      {"Anio", 2024},
                      {"NroLiq", 0}});
  monthlyEmployee(3, "Zapata Ana");
  insert("HRec2", Row{{"Legajo", 3}, {"Concep", 1}});
  auto change = [](const char* table, const std::string& set) {
    return [table, set] {
      ASSERT_TRUE(SQLEXEC(table, std::string("UPDATE ") + table + set, "cambiar"));
    };
  };
  Sj01 t;
  rdtest::ListedRows sheet;
  const std::string recarga =
      "box: Recarga de los datos de todos los Recibos desde el archivo de Legajos. Terminada.";
  const std::string reliquida = "box: Re-Liquidación de Recibos. Terminada.";
  std::vector<std::string> wrong;
  inPeriod(t, [&] {
    const std::string w = t.cFormDatos;  // made unique as the browse opened
    WindowCatcher catcher({t.oForm, w, "FormOpcImp"}, seenIn);
    auto page = [w] { return "page " + plainNumber(kit::getValue(w, "Tab_1").number()); };
    // The first receipt, and the item of "&3.Orden" checked.
    auto firstReceipt = [&t, w] {
      std::string checked;
      for (int i = 1; i <= 7; ++i)
        if (kit::getProperty(w, "Orden", "MenuChecked", i).logical()) checked += std::to_string(i);
      return "first receipt " + plainNumber(t.run.aRecibos().front().Legajo) + ", checked " +
             checked;
    };
    // Each receipt by employee number: its name and total.
    auto receipts = [&t] {
      std::vector<const ReceiptHeader*> byEmployee;
      for (const ReceiptHeader& r : t.run.aRecibos()) byEmployee.push_back(&r);
      std::sort(byEmployee.begin(), byEmployee.end(),
                [](auto* a, auto* b) { return a->Legajo < b->Legajo; });
      std::string out;
      for (const ReceiptHeader* r : byEmployee)
        out += (out.empty() ? "" : ", ") + plainNumber(r->Legajo) + " " + r->Nom + " " +
               plainNumber(r->Total) + (r->nBaja != 0 ? " deleted" : "");
      return out;
    };
    auto onPage2 = [w](int row, std::function<void()> in) {
      return [w, row, in] {
        kit::setValue(w, "Tab_1", 2);
        kit::setValue(w, "Grid_1", row);
        in();
      };
    };
    const std::string impresion = "Form_6 (Impresión de Recibos";
    const std::vector<Control> controls{
        {"F2", key(w, "NomLiq", "F2"), "page 2", page},
        {"F1", key(w, "Grid_1", "F1"), "page 1", page},
        {"Tab_1 to page 2", [w] { kit::setValue(w, "Tab_1", 2); }, "focus Grid_1",
         [] { return "focus " + kit::focusedControl(); }},
        {"Ctrl+F1", key(w, "NomLiq", "Ctrl+F1"), "FrmCalculadora"},
        {"F11", key(w, "NomLiq", "F11"), "FrmCalculadora"},
        {"F3", key(w, "NomLiq", "F3"), "Form_Sel"},
        {"Num+", key(w, "NomLiq", "Num+"), "Form_Sel"},
        {"Del on the receipts", onPage2(1, yes(key(w, "Grid_1", "Del"))),
         "box: ¿¿¿ CONFIRMA LA BAJA DEL RECIBO ??? | box: Recibo Borrado | "
         "1 Perez Juan 3000 deleted, 2 Gomez Ana 4000",
         receipts},
        {"Enter on the receipts", onPage2(2, key(w, "Grid_1", "Enter")),
         "Form_Recibo (Legajo-Ap. y Nombres: 2-Gomez Ana)"},
        {"double click on the receipts", onPage2(1, [] { doubleClickRow("Grid_1", 1); }),
         "Form_Recibo (Legajo-Ap. y Nombres: 1-Perez Juan)"},
        {"Recibos 1. Altas de Recibos", click(w, "Recibos", 1), "Form_Sel"},
        {"Recibos 2. Ingresa al Recibo", onPage2(2, click(w, "Recibos", 2)),
         "Form_Recibo (Legajo-Ap. y Nombres: 2-Gomez Ana)"},
        {"Recibos 3. Baja de un Recibo", onPage2(1, yes(click(w, "Recibos", 3))),
         "box: ¿¿¿ CONFIRMA LA RE-HABILITACION DEL RECIBO ??? | box: Recibo Rehabilitado | "
         "1 Perez Juan 3000, 2 Gomez Ana 4000",
         receipts},
        {"Recibos 4. Alta de conceptos a TODOS", click(w, "Recibos", 4),
         "Form_Concep (Seleccione los Conceptos para agregar a TODOS los Recibos)"},
        {"Recibos 5. Borra un Concepto de TODOS", click(w, "Recibos", 5), "Form_4 (1 - Basico)"},
        // The employees' file changed meanwhile: the names come from it, the amounts stay.
        {"Recibos 7. Recarga datos de TODOS",
         [=] {
           change("Temple", " SET Nom = 'Perez Juan Carlos' WHERE Cod = 1")();
           click(w, "Recibos", 7)();
         },
         recarga + " | 1 Perez Juan Carlos 3000, 2 Gomez Ana 4000", receipts},
        // The stored amounts are evaluated again: BASICO / 2 of a basic pay of 1000.
        {"Recibos 8. Re-liquida TODOS", click(w, "Recibos", 8),
         reliquida + " | 1 Perez Juan Carlos 500, 2 Gomez Ana 500", receipts},
        // Both the employees' file and the concept's formula changed meanwhile.
        {"Recibos 9. Recarga y Re-liquida",
         [=] {
           change("Temple", " SET Nom = 'Perez Juan Pablo' WHERE Cod = 1")();
           change("TConce", " SET Formula = 'BASICO / 4' WHERE Cod = 1")();
           click(w, "Recibos", 9)();
         },
         recarga + " | " + reliquida + " | 1 Perez Juan Pablo 250, 2 Gomez Ana 250", receipts},
        // Yes takes employee 2's leave of five days at 100 into the receipts, then every receipt
        // is evaluated again with the formula changed once more.
        {"Recibos 11. Carga Licencias y Re-liquida", yes([=] {
           change("TConce", " SET Formula = 'BASICO / 5' WHERE Cod = 1")();
           click(w, "Recibos", 11)();
         }),
         "box: Toma los datos de las licencias ingresadas en Empleados, solapa 4.-Licencias ?\nSe "
         "tomarán las licencias teniendo que la fecha de inicio esté en el mismo período que el "
         "de la fecha de referencia de la liquidación | " +
             reliquida + " | 1 Perez Juan Pablo 200, 2 Gomez Ana 700",
         receipts},
        {"Impresion 1. Listado de los Recibos", toSpreadsheet(click(w, "Impresion", 1)),
         "listed Perez Juan Pablo, Gomez Ana", listed(sheet, {"Perez Juan Pablo", "Gomez Ana"})},
        {"Impresion 2. Pre-Impresos", click(w, "Impresion", 2), impresion + " (Pre-Impresos))"},
        {"Impresion 3. Húsares 4121", click(w, "Impresion", 3),
         impresion + ", Márgenes Recibo Húsares 4121)"},
        {"Impresion 4. Húsares 4122", click(w, "Impresion", 4),
         impresion + ", Márgenes Recibo Húsares 4122)"},
        {"Impresion 5. Dibujados", click(w, "Impresion", 5),
         impresion + ", Imprimir Ambas Copias (Empleador y Empleado))"},
        {"Impresion 6. Ganancias F.649", click(w, "Impresion", 6), "Form_10"},
        {"Impresion 7. Contratos", click(w, "Impresion", 7), "Form_11"},
        {"Orden 1. Nombre del Empleado", click(w, "Orden", 1), "first receipt 2, checked 1",
         firstReceipt},
        {"Orden 2. Número de Legajo", click(w, "Orden", 2), "first receipt 1, checked 2",
         firstReceipt},
        {"Orden 3. Número de Recibo", click(w, "Orden", 3), "first receipt 2, checked 3",
         firstReceipt},
        {"Orden 4. Categoría", click(w, "Orden", 4), "first receipt 1, checked 4", firstReceipt},
        {"Orden 5. Sección", click(w, "Orden", 5), "first receipt 2, checked 5", firstReceipt},
        {"Orden 6. Cargo", click(w, "Orden", 6), "first receipt 1, checked 6", firstReceipt},
        {"Orden 7. Lugar de Pago", click(w, "Orden", 7), "first receipt 2, checked 7",
         firstReceipt},
        {"Importar", click(w, "Importar"), "oForm"},
        {"F_Ref", [w] { kit::setValue(w, "F_Ref", Date::fromYmd(2024, 6, 30)); },
         "Domingo 30 de Junio de 2024", [w] { return kit::getValue(w, "L_LetF_Ref").text(); }},
        // Unticked, employee 3's new receipt (confirmed in the chooser) gets no days worked: with
        // the box ticked its concept history would give it 30.
        {"CKB_DiasSitRev", [w] { kit::setValue(w, "CKB_DiasSitRev", false); },
         "new receipt of 3: 0 days",
         [&t] {
           t.aDerecha = SQLQUERY("Temple", "SELECT * FROM Temple WHERE Cod = 3");
           t.SjAltaRecibo_Selecciona(true);
           for (const ReceiptHeader& r : t.run.aRecibos())
             if (r.Legajo == 3) return "new receipt of 3: " + plainNumber(r.DiasTra) + " days";
           return std::string("no receipt of 3");
         }},
    };
    wrong = runAll(catcher, controls);
  });
  for (const std::string& e : wrong) ADD_FAILURE() << e;

  // The buttons that leave a period whose description was changed: "Salir" saves as F10 does,
  // then leaves; "&6.Confirma(F10)" saves; "&7.Cancela(Esc)" asks whether to lose the change.
  struct Leaving {
    const char* button;
    std::string asked;
    bool saves;
  };
  const std::string guarda = "¿¿¿ Guarda Las Modificaciones Realizadas a La Liquidacion ???";
  const Leaving leaving[] = {
      {"Salir", guarda, true},
      {"Confirma", guarda, true},
      {"Cancela",
       "¡¡¡¡¡¡¡¡¡¡ ATENCION !!!!!!!!!!. Si Cancela se perderán las Modificaciones realizadas en "
       "la Liquidación !!!!!!!!!!!!!",
       false},
  };
  for (const Leaving& l : leaving) {
    SCOPED_TRACE(l.button);
    Sj01 period;
    bool closed = false;
    std::string told;
    inPeriod(period, [&] {
      const std::string w = period.cFormDatos;
      kit::setValue(w, "NomLiq", std::string("Abril ") + l.button);
      const std::size_t before = ui.messages.size();
      ui.answer(kit::MsgAnswer::Yes);
      kit::doMethod(w, l.button, "Click");
      closed = !kit::windowExists(w);
      if (ui.messages.size() > before) told = ui.messages[before].text;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(told, l.asked);
    EXPECT_EQ(count("MLiq", std::string(" WHERE NomLiq = 'Abril ") + l.button + "'"),
              l.saves ? 1 : 0);
  }
}

}  // namespace
}  // namespace rd
