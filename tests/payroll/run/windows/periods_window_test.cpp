// The payroll periods browse and the period window, driven by window and control names: a new
// period's defaults and number checks, the header check on F10, leaving with the unsaved-work
// question, confirming, re-enabling and deleting a period with everything that hangs from it.
#include <gtest/gtest.h>

#include "common/codetables/small_tables.h"
#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

// The database holds no period, so the window proposes number 1.
TEST_F(PeriodsWindowTest, NewPeriodDefaultsNumberCheckAndReferenceDate) {
  Sj01 t;
  // Whatever the callbacks read is kept in these locals and checked only after t.New returns.
  Value nro, libro, perLiq, hrec, sac, gcias, asiento;
  std::string duplicate, focus, noDate;
  bool keptAfterNo = false, closed = false, browseEnabled = false;
  std::size_t questionsBefore = 0, questionsAfter = 0;
  whenActive([&] {
    whenActive([&] {
      const std::string w = t.cFormDatos;
      // Read before anything is typed, so these are the defaults of a new period.
      nro = kit::getValue(w, "NroLiq");
      libro = kit::getValue(w, "NroLiqLibroLey");
      perLiq = kit::getValue(w, "CB_Per_Liq");
      hrec = kit::getValue(w, "CKB_HRec");
      sac = kit::getValue(w, "CKB_MejRemSem");
      gcias = kit::getValue(w, "CKB_Ganancias");
      asiento = kit::getValue(w, "CKB_Asiento");
      kit::setValue(w, "NomLiq", "Mayo");
      // F10 with a name but no reference date is refused, and the reason is read from the
      // L_Mensajes caption.
      kit::sendKey(w, "NomLiq", "F10");
      noDate = kit::getProperty(w, "L_Mensajes", "Caption").text();
      // A change made after the refused save: leaving asks, and No keeps the window.
      kit::setValue(w, "NomLiq", "Mayo 2024");
      kit::sendKey(w, "NomLiq", "Esc");
      keptAfterNo = kit::windowExists(w);
      // Right after a save refused for the missing date, leaving asks nothing.
      kit::sendKey(w, "NomLiq", "F10");
      // Counted after the second refused F10, so only a question raised by the Esc could change
      // the count.
      questionsBefore = ui.messages.size();
      kit::sendKey(w, "NomLiq", "Esc");
      questionsAfter = ui.messages.size();
      closed = !kit::windowExists(w);
    });
    // ALTA opens the period window, which runs the inner callback registered above; the outer
    // callback resumes once the window has closed.
    kit::doMethod(t.oForm, "ALTA", "Click");
    // Read after the period window closed: the browse must be usable again.
    browseEnabled = kit::isEnabled(t.oForm, "oBrowse");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(nro.number(), 1);
  EXPECT_EQ(libro.number(), 1);
  // TPerLiq turns the combo's value into its code, and the expected code is 3.
  EXPECT_EQ(TPerLiq().nCodigo(static_cast<int>(perLiq.number())).number(), 3);
  EXPECT_TRUE(hrec.logical() && sac.logical() && gcias.logical() && asiento.logical());
  EXPECT_NE(noDate.find("Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: "
                        "Datos"),
            std::string::npos)
      << noDate;
  EXPECT_TRUE(keptAfterNo);
  EXPECT_TRUE(closed);
  EXPECT_EQ(questionsAfter, questionsBefore) << ui.messages.back().text;
  EXPECT_TRUE(browseEnabled);
  // Nothing was saved, so no MLiq row exists.
  EXPECT_EQ(count("MLiq"), 0);
}

TEST_F(PeriodsWindowTest, ExistingNumberIsRefusedAndAnEmptyPeriodSaves) {
  // With period 4 stored, the new window is expected to propose 5.
  period(4, "Abril");
  Sj01 t;
  Value proposed;
  std::string message, focus;
  bool saveClosed = false;
  whenActive([&] {
    whenActive([&] {
      const std::string w = t.cFormDatos;
      proposed = kit::getValue(w, "NroLiq");
      // Focus goes to NroLiq first so that the Tab leaves it and runs its check. Focus still on
      // NroLiq afterwards shows the check held it there.
      kit::setFocus(w, "NroLiq");
      kit::setValue(w, "NroLiq", 4);
      kit::sendKey(w, "NroLiq", "Tab");
      message = kit::getProperty(w, "L_Mensajes", "Caption").text();
      focus = kit::focusedControl();
      kit::setValue(w, "NroLiq", 5);
      kit::setValue(w, "NomLiq", "Mayo");
      kit::setValue(w, "F_Ref", Date::fromYmd(2024, 6, 30));
      // Yes is queued for the save question. The period has no receipts and still must save,
      // giving one MLiq row with number 5.
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(w, "NomLiq", "F10");
      saveClosed = !kit::windowExists(w);
      // The window is released if the save left it open, so the outer callback can still send Esc
      // to the browse.
      if (!saveClosed) kit::release(w);
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(proposed.number(), 5);
  EXPECT_NE(message.find("Ya Existe"), std::string::npos) << message;
  EXPECT_EQ(focus, "NroLiq");
  EXPECT_TRUE(saveClosed);
  EXPECT_EQ(count("MLiq", " WHERE NroLiq = 5 AND NomLiq = 'Mayo'"), 1);
}

TEST_F(PeriodsWindowTest, OpeningWithoutARowLeavesTheBrowseEnabled) {
  Sj01 t;
  bool opened = true, enabled = false;
  whenActive([&] {
    // No period exists, so MODIF has no row to open.
    kit::doMethod(t.oForm, "MODIF", "Click");
    opened = kit::windowExists(t.cFormDatos);
    enabled = kit::isEnabled(t.oForm, "oBrowse");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(enabled);
}

// The browse reads the journal entry of each period with it but shows only the columns that have
// a title: the two without one stay hidden, however narrow their empty titles are.
TEST_F(PeriodsWindowTest, TheBrowseShowsOnlyTheTitledColumns) {
  period(1, "Mayo");
  Sj01 t;
  std::vector<std::string> shown, hidden;
  whenActive([&] {
    // Columns are numbered from 1 until ColumnTitle comes back nil. A width above zero counts as
    // shown, and each entry pairs the title with the cell text of row 1.
    for (int c = 1; !kit::getProperty(t.oForm, "oBrowse", "ColumnTitle", c).isNil(); ++c) {
      const std::string title = kit::getProperty(t.oForm, "oBrowse", "ColumnTitle", c).text();
      const bool visible = kit::getProperty(t.oForm, "oBrowse", "ColumnWidth", c).number() > 0;
      (visible ? shown : hidden).push_back(title + " " + t.LlenaGridDatosSql(1, c));
    }
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Confirmada 0", "Número 1", "N° L.Ley 11", "Fecha Referencia 31-05-2024",
                       "Fecha de Pago   -  -    ", "Descripción Mayo", "Período Liquidado Mes"}));
  // Both hidden columns have empty titles, hence the leading space before each cell value.
  EXPECT_EQ(hidden, (std::vector<std::string>{" 1", " MLIQ.1"}));
}

TEST_F(PeriodsWindowTest, ConfirmReEnableAndDelete) {
  period(1, "Mayo");
  period(2, "Junio");
  insert("MRec", Row{{"NroLiq", 1}, {"Legajo", 7}});
  insert("MRec2", Row{{"NroLiq", 1}, {"Legajo", 7}, {"Concep", 100}});
  insert("MRec", Row{{"NroLiq", 2}, {"Legajo", 7}});
  insert("HRec2", Row{{"NroLiq", 1}, {"Legajo", 7}, {"Concep", 100}});
  insert("MSitRev", Row{{"Periodo", "05/2024"}, {"Legajo", 7}, {"DiasTra", 30}});
  insert("Licen", Row{{"Cod", 7},
                      {"Concep", 1},
                      {"F_Ini", Date::fromYmd(2024, 5, 2)},
                      {"F_Fin", Date::fromYmd(2024, 5, 4)},
                      {"NroLiq", 1}});
  // Entry 30 carries MarcaAut "MLIQ.1" and entry 31 "MLIQ.2". Deleting period 1 must remove only
  // entry 30 and its movement.
  insert("Asient", Row{{"NroAsi", 30}, {"NroAut", 1}, {"MarcaAut", "MLIQ.1"}});
  insert("MovAsie", Row{{"NroAsi", 30}, {"Anali", 1}, {"Importe", 10}});
  insert("Asient", Row{{"NroAsi", 31}, {"NroAut", 2}, {"MarcaAut", "MLIQ.2"}});
  insert("MovAsie", Row{{"NroAsi", 31}, {"Anali", 1}, {"Importe", 20}});
  Sj01 t;
  std::string cellOpen, cellConfirmed;
  int afterConfirm = 0, afterSecond = 0, afterRefusedDelete = 0;
  whenActive([&] {
    selectPeriod(t, 1);
    cellOpen = t.LlenaGridDatosSql(kit::getValue(t.oForm, "oBrowse").number(), 1);
    // Confirming takes two queued answers, Ok and Yes.
    ui.answer(kit::MsgAnswer::Ok);
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(t.oForm, "CONFIRMA", "Click");
    afterConfirm = count("MLiq", " WHERE NroLiq = 1 AND Confirm");
    // The period is selected again so that the cell is read from the refreshed browse, now "SI".
    selectPeriod(t, 1);
    cellConfirmed = t.LlenaGridDatosSql(kit::getValue(t.oForm, "oBrowse").number(), 1);
    // A second confirm is refused with a message, and the count of confirmed periods stays 1.
    kit::doMethod(t.oForm, "CONFIRMA", "Click");
    afterSecond = count("MLiq", " WHERE Confirm");
    // Deleting a confirmed period is refused, so both MLiq rows stay.
    kit::doMethod(t.oForm, "BAJA", "Click");
    afterRefusedDelete = count("MLiq");
    ui.answer(kit::MsgAnswer::Ok);
    ui.answer(kit::MsgAnswer::Yes);
    // HABILITA re-enables period 1, which the two Yes answers then let BAJA delete.
    kit::doMethod(t.oForm, "HABILITA", "Click");
    selectPeriod(t, 1);
    ui.answer(kit::MsgAnswer::Yes);
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(t.oForm, "BAJA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(cellOpen, "0");
  EXPECT_EQ(cellConfirmed, "SI");
  EXPECT_EQ(afterConfirm, 1);
  EXPECT_EQ(afterSecond, 1);
  EXPECT_TRUE(shown("la Liquidación fue confirmada con anterioridad"));
  EXPECT_EQ(afterRefusedDelete, 2);
  EXPECT_TRUE(shown("La Liquidación fue Confirmada, por lo Tanto no Puede Ser Dada de Baja"));
  EXPECT_TRUE(shown("La liquidación ha sido borrada..."));
  EXPECT_EQ(count("MLiq"), 1);
  // Only period 1 goes, with its receipts and lines. The leave gets NroLiq 0, history and
  // situations stay, and entry 30 is removed while entry 31 remains.
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 1") + count("MRec2"), 0);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 2"), 1);
  EXPECT_EQ(count("Licen", " WHERE NroLiq = 0"), 1) << "the leave is available again";
  EXPECT_EQ(count("HRec2") + count("MSitRev"), 2) << "history and situations stay";
  EXPECT_EQ(count("Asient", " WHERE NroAsi = 30") + count("MovAsie", " WHERE NroAsi = 30"), 0);
  EXPECT_EQ(count("Asient", " WHERE NroAsi = 31") + count("MovAsie", " WHERE NroAsi = 31"), 2);
}

}  // namespace
}  // namespace rd
