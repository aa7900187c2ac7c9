/*
 * Tests the MiSim export (Sj11) end to end. The fixture seeds two employees, one family member,
 * two work-site addresses and three site activities. Each run builds a fresh Sj11 and calls
 * CargaPresentaciones, Selecciona, Prepara and GrabaArchivos5 in that order, then the tests
 * compare the five files written to salida() by golden file or by byte columns. Later tests
 * confirm a presentation with GrabaExportacion and rerun against it, so that only movements are
 * sent. The window tests drive the same object through kit callbacks posted into its modal loops,
 * and through the answers queued in `ui` before each prompt appears.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/dictionary/field_links.h"
#include "exports/afip/afip_fixture.h"
#include "exports/misim/sj11.h"
#include "kit/gui/gui.h"
#include "payroll/employees/module.h"
#include "payroll/tables/reference/module.h"
#include "support/window_steps.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Builds the name of the export file for record type `type` (1 to 5 here): the fixed prefix
// followed by entry `type` of Sj11::sufijos(), so that table needs at least type + 1 entries.
std::string fileName(int type) {
  return std::string("30123456781") + Sj11::sufijos()[static_cast<std::size_t>(type)];
}

// Peña (paid 2.600,58, with a salary account and a child whose province is unknown) and Gomez
// (no account); two work sites, the first with two activities, the second in a jurisdiction the
// province table does not know.
class MiSimTest : public AfipTest {
 protected:
  // Peña's row fills every address, contact and bank field, while Gomez's row leaves most of them
  // out. The tests rely on that contrast, for instance the blank telephone columns and the single
  // 03 record.
  void SetUp() override {
    AfipTest::SetUp();
    insert("Temple", Row{{"Cod", 1},
                         {"Nom", "Peña Ñandú José"},
                         {"CUIL", "20-22222222-3"},
                         {"TrabAgrop", false},
                         {"Reb_Prom", 8},
                         {"F_Ing", Date::fromYmd(2020, 3, 25)},
                         {"CodObra", 126205},
                         {"CodSitu", 1},
                         {"Basico", 2600.58},
                         {"MJ", "M"},
                         {"Suc", 1},
                         {"CodActDom", 49},
                         {"F_Nac", Date::fromYmd(1981, 1, 20)},
                         {"Pais", 54},
                         {"Area", 11},
                         {"Tel", 45678901},
                         {"TipTel", 1},
                         {"Email", "pena@correo.com.ar"},
                         {"TipEmail", 1},
                         {"CBU", "0110599520000001234567"},
                         {"Dom", "Ñandubay"},
                         {"Puerta", "123"},
                         {"Piso", "2"},
                         {"Dpto", "B"},
                         {"CP", "B1878ABC"},
                         {"Pcia", 1}});
    insert("Temple", Row{{"Cod", 2},
                         {"Nom", "Gomez Ana"},
                         {"CUIL", "27-11111111-4"},
                         {"TrabAgrop", true},
                         {"Reb_Prom", 1},
                         {"F_Ing", Date::fromYmd(2021, 7, 1)},
                         {"CodObra", 400305},
                         {"CodSitu", 1},
                         {"Basico", 1234567.5},
                         {"MJ", "Q"},
                         {"Suc", 1},
                         {"Puesto", 12}});
    // Peña's only family member; Pcia -1 is what leaves columns 71-72 of his 05 record blank in
    // the first test.
    insert("TFamil", Row{{"Cod", 1},
                         {"NroDoc", "20444444445"},
                         {"Parent", 2},
                         {"CodEve", 1},
                         {"F_Alta", Date::fromYmd(2010, 5, 1)},
                         {"Pcia", -1},
                         {"CodDoc", 1}});
    insert("DomExp", Row{{"Suc", 1},
                         {"Dom", "Av. Ñandú 45"},
                         {"Puerta", "45"},
                         {"CP", "1878"},
                         {"Pcia", 902},
                         {"DomAmb", false}});
    // The second site has no Puerta and province 999; together with the first site's two activity
    // rows it gives three site records in Tmp.
    insert(
        "DomExp",
        Row{{"Suc", 2}, {"Dom", "Ruta 3 km 50"}, {"CP", "7300"}, {"Pcia", 999}, {"DomAmb", true}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 49}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 11110}});
    insert("ActDom", Row{{"Suc", 2}, {"CodActDom", 49}});
  }

  // Runs the export against the base presentation `base` (0: none) and writes the files.
  Sj11& run(int base = 0) {
    // Replacing `owner` destroys the previous Sj11, so a reference returned by an earlier run() is
    // dangling after the next call.
    owner = std::make_unique<Sj11>();
    Sj11& sj = *owner;
    // Presentations are loaded before Selecciona so that `base` can name one stored by an earlier
    // GrabaExportacion; with base 0 nothing is compared.
    sj.CargaPresentaciones();
    sj.Selecciona(base);
    sj.Prepara(Sj11::Filtro{});
    // Queued before GrabaArchivos5 because the folder prompt inside it consumes this answer;
    // without it the write has no destination.
    ui.answerPath(salida().string());
    // EXPECT rather than ASSERT, so a failed write is reported but the caller still gets the
    // object and its Tmp.
    EXPECT_TRUE(sj.GrabaArchivos5());
    return sj;
  }
  // Reads the file from disk on every call, so it always reflects the latest run().
  std::string file(int type) const { return rdtest::readFile(salida() / fileName(type)); }

  std::unique_ptr<Sj11> owner;
};

TEST_F(MiSimTest, FirstRunSendsEverythingAsNew) {
  Sj11& sj = run();
  EXPECT_EQ(file(1), golden(fileName(1)));
  // Files 1 and 4 are checked whole against golden copies; the other types are checked column by
  // column below.
  EXPECT_EQ(file(4), golden(fileName(4)));
  const std::vector<std::string> r01 = records(file(1));
  // Peña's Basico 2600.58 appears right-aligned in 15 columns with a comma as decimal separator.
  EXPECT_EQ(columns(r01[0], 58, 72), "        2600,58");
  const std::vector<std::string> r02 = records(file(2));
  ASSERT_EQ(r02.size(), 2u);
  EXPECT_EQ(r02[0].size(), 211u);
  EXPECT_EQ(columns(r02[0], 1, 4), "02AT");
  // Columns count bytes, so a one-byte Ñ keeps the 211-byte record length that a multibyte
  // encoding would break.
  EXPECT_EQ(columns(r02[0], 136, 137),
            "\xD1"
            "a");  // "Ñ" is one byte
  // The second 02 record is Gomez's, whose row sets no F_Nac; columns 16-25 then hold a
  // zero-filled date.
  EXPECT_EQ(columns(r02[1], 16, 25), "0000/00/00");
  const std::vector<std::string> r03 = records(file(3));
  ASSERT_EQ(r03.size(), 1u);
  // Only Peña has a CBU, so exactly one 03 record: type and movement, his CUIL without dashes,
  // then the 22-digit account.
  EXPECT_EQ(r03[0], "03AT202222222230110599520000001234567");
  const std::vector<std::string> r05 = records(file(5));
  ASSERT_EQ(r05.size(), 1u);
  EXPECT_EQ(r05[0].size(), 252u);
  EXPECT_EQ(columns(r05[0], 1, 26), "05AT2022222222320444444445");
  EXPECT_EQ(columns(r05[0], 71, 72), "  ");
  // 9 = Peña's four records + Gomez's two + one per site row (three).
  EXPECT_EQ(sj.Tmp.size(), 9u);  // Peña's 01, 02, 05 and 03, Gomez's 01 and 02, three sites
}

// Area code (33-36) and telephone (37-51) are right-aligned with blanks; none is all blanks.
TEST_F(MiSimTest, TelephoneIsRightAlignedWithBlanks) {
  // Worked trace of columns 29-52: Pais 54 as "0054", Area 291 as " 291" in 33-36, Tel 4561234
  // right-aligned in 15 columns, then TipTel "1" at 52, which totals 24 bytes.
  ASSERT_TRUE(SQLUPDATE("Temple", Row{{"Area", 291}, {"Tel", 4561234}}, {{"Cod", 1}}));
  run();
  const std::vector<std::string> r02 = records(file(2));
  ASSERT_EQ(r02.size(), 2u);
  EXPECT_EQ(columns(r02[0], 29, 52), "0054 291        45612341");
  // Gomez has no Pais, Area, Tel or TipTel, so the whole span is blanks and the record length
  // stays 211.
  EXPECT_EQ(columns(r02[1], 29, 52), std::string(24, ' '));
  EXPECT_EQ(r02[0].size(), 211u);
}

TEST_F(MiSimTest, EmptyRunWritesVacio) {
  // TFamil and ActDom rows remain; without employees and sites they produce nothing, and every
  // file holds the literal "Vacio".
  ASSERT_TRUE(SQLEXEC("Temple", "DELETE FROM Temple", "test"));
  ASSERT_TRUE(SQLEXEC("DomExp", "DELETE FROM DomExp", "test"));
  run();
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(file(t), "Vacio") << t;
}

// Against a confirmed presentation: nothing unchanged is sent; a new address sends only 02 "MR";
// a leaver sends 01 and 03 "BT"; a new account of an active worker sends no 03.
TEST_F(MiSimTest, MovementsAgainstAConfirmedPresentation) {
  // Stores this run's Tmp as presentation 1, which the later run(1) calls compare against.
  ASSERT_TRUE(run().GrabaExportacion(Date::fromYmd(2024, 6, 10), 1, 1234567890));

  // An unchanged base gives no movement at all.
  run(1);
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(file(t), "Vacio") << t;

  // Changes address and account together; the expectations show that only the address produces a
  // record.
  ASSERT_TRUE(SQLUPDATE("Temple", Row{{"Dom", "Belgrano"}, {"CBU", "0170000000000000000009"}},
                        {{"Cod", 1}}));
  run(1);
  ASSERT_EQ(records(file(2)).size(), 1u);
  EXPECT_EQ(columns(records(file(2))[0], 1, 15), "02MR20222222223");
  EXPECT_EQ(file(1), "Vacio");
  EXPECT_EQ(file(3), "Vacio");

  // Restores the address and the account and sets a leaving date, so the leaving date is the only
  // difference from presentation 1.
  ASSERT_TRUE(SQLUPDATE("Temple",
                        Row{{"Dom", "Ñandubay"},
                            {"CBU", "0110599520000001234567"},
                            {"F_Egr", Date::fromYmd(2024, 6, 30)}},
                        {{"Cod", 1}}));
  run(1);
  ASSERT_EQ(records(file(1)).size(), 1u);
  EXPECT_EQ(columns(records(file(1))[0], 1, 15), "01BT20222222223");
  EXPECT_EQ(columns(records(file(1))[0], 30, 39), "2024/06/30");
  // The BT 03 record repeats the stored account, and each record ends in CR LF.
  EXPECT_EQ(file(3), "03BT202222222230110599520000001234567\r\n");
}

TEST_F(MiSimTest, ConfirmationRefusesAnEmptyDateOrARepeatedPresentation) {
  Sj11& sj = run();
  // An empty Date is refused and shows the prompt for a date.
  EXPECT_FALSE(sj.GrabaExportacion(Date(), 1, 5));
  EXPECT_TRUE(shownContaining("Ingrese la Fecha"));
  ASSERT_TRUE(sj.GrabaExportacion(Date::fromYmd(2024, 6, 10), 1, 5));
  const auto stored = SQLSELECT("TMiSim");
  EXPECT_EQ(stored.size(), sj.Tmp.size());
  // Once this Sj11 has stored a presentation, both a different version and a different number are
  // refused, and neither adds rows to the header or detail tables.
  EXPECT_FALSE(sj.GrabaExportacion(Date::fromYmd(2024, 6, 10), 1, 6));
  EXPECT_FALSE(sj.GrabaExportacion(Date::fromYmd(2024, 7, 10), 2, 5));
  EXPECT_TRUE(shownContaining("La presentación ya está grabada"));
  EXPECT_EQ(SQLSELECT("MMiSim").size(), 1u);
  EXPECT_EQ(SQLSELECT("TMiSim").size(), stored.size());

  // Reloads the list so that Borra(1) finds the stored presentation; deleting it clears both the
  // header and the detail rows.
  sj.CargaPresentaciones();
  sj.Borra(1);
  EXPECT_TRUE(SQLSELECT("MMiSim").empty());
  EXPECT_TRUE(SQLSELECT("TMiSim").empty());
}

TEST_F(MiSimTest, UnwritableFolderIsReportedAndOffersNoConfirmation) {
  // No CargaPresentaciones is needed for writing; the answered path is a subfolder that does not
  // exist.
  Sj11 sj;
  sj.Prepara(Sj11::Filtro{});
  ui.answerPath((salida() / "no existe").string());
  EXPECT_FALSE(sj.GrabaArchivos5());
  EXPECT_TRUE(shownContaining("No se pudo grabar el archivo:"));
  // lGrabado stays false after a failed write, which is what keeps the confirmation from being
  // offered.
  EXPECT_FALSE(sj.lGrabado);
}

// The filter window with every employee, the five-tab preview and the confirmation window.
TEST_F(MiSimTest, ExportPreviewAndConfirmationThroughTheWindows) {
  kit::startGui();
  oApp().lSonidos = false;
  ui.answerPath(salida().string());
  // Answers are consumed in the order the dialogs appear: the message box, the offer to see the
  // files, then the offer to confirm.
  ui.answer(kit::MsgAnswer::Ok);   // "Desde la Presentación"
  ui.answer(kit::MsgAnswer::Yes);  // see the files
  ui.answer(kit::MsgAnswer::Yes);  // confirm the presentation
  std::vector<int> pageRows;
  // Reposts itself every 10 ms until the confirmation window is active, since that window opens
  // only after the preview closes.
  std::function<void()> confirm = [&] {
    if (kit::activeWindow() != "oFormGraba") {
      kit::post(confirm, 10);
      return;
    }
    kit::setValue("oFormGraba", "FecPre", Date::fromYmd(2024, 6, 10));
    kit::setValue("oFormGraba", "NroPre", 7);
    kit::setValue("oFormGraba", "VerPre", 1234567890);
    kit::doMethod("oFormGraba", "Confirma", "Click");
    // Posted rather than called at once, so the confirmation click finishes before Sj11 is
    // released and New() returns.
    kit::post([] { kit::release("Sj11"); }, 10);
  };
  // Waits for the five-tab preview, reads each grid's row count and queues the confirmation step
  // before releasing the preview.
  std::function<void()> readPreview = [&] {
    if (kit::activeWindow() != "Form_Txt") {
      kit::post(readPreview, 10);
      return;
    }
    for (int t = 1; t <= 5; ++t) {
      pageRows.push_back(static_cast<int>(
          kit::getProperty("Form_Txt", "Grid_" + std::to_string(t), "ItemCount").number()));
    }
    kit::post(confirm, 10);
    kit::release("Form_Txt");
  };
  // Runs inside New()'s modal loop; clearing the four date boxes removes every date filter, so
  // both employees are exported.
  kit::post([&] {
    kit::processEventsTakingInput();
    for (const char* box : {"dFIng", "hFIng", "dFEgr", "hFEgr"}) kit::setValue("Sj11", box, Date());
    kit::post(readPreview, 10);
    kit::doMethod("Sj11", "Confirma", "Click");
  });
  Sj11 sj11;
  sj11.New();

  // {2, 2, 1, 3, 1} matches the Tmp breakdown of the first test: two 01, two 02, one 03, three
  // sites and one 05, for 9 detail rows.
  EXPECT_EQ(pageRows, (std::vector<int>{2, 2, 1, 3, 1}));
  const auto stored = SQLSELECT("MMiSim");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].get("NroPre").number(), 7);
  EXPECT_EQ(SQLSELECT("TMiSim").size(), 9u);
}

// Sections 3 and 5 with Peña in 3 and Gomez in 5, and two confirmed presentations.
class MiSimWindowsTest : public MiSimTest {
 protected:
  // Two sections and two stored presentations give the range boxes codes to pick and give the grid
  // rows for the browse and delete cases.
  void SetUp() override {
    MiSimTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
    // The range boxes pick from the screens the program registers at start-up.
    registerEmployeeScreens();
    registerReferenceTables();
    insert("TSec", Row{{"Cod", 3}, {"Nom", "Ventas"}});
    insert("TSec", Row{{"Cod", 5}, {"Nom", "Campo"}});
    ASSERT_TRUE(SQLUPDATE("Temple", Row{{"Sec", 3}}, {{"Cod", 1}}));
    ASSERT_TRUE(SQLUPDATE("Temple", Row{{"Sec", 5}}, {{"Cod", 2}}));
    for (double n : {1.0, 2.0})
      insert("MMiSim", Row{{"NroPre", n}, {"FecPre", Date::fromYmd(2024, 5, 10)}, {"VerPre", n}});
  }
  // Releases any window a failed case left open and clears the field links, so the next test
  // starts without the screens registered here.
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    clearFieldLinks();
    MiSimTest::TearDown();
  }
  static std::string box(const char* name) { return kit::getValue("Sj11", name).text(); }
  // A key pressed in a box, which has the focus then, as the clerk's would.
  static void inBox(const char* name, const char* key) {
    kit::setFocus("Sj11", name);
    kit::sendKey("Sj11", name, key);
  }
};

// Every control of the three windows runs what its window offers: the range boxes pick their
// codes from the employees and the sections (button, F7 or "*"), the entry date's end follows
// its start and its calendar puts the day picked in it, the presentations grid sets the base
// presentation, the delete button drops one, F10 and "Confirma" run the export and write its
// files, the confirmation stores with F10, and each window closes with Esc and its leave button.
TEST_F(MiSimWindowsTest, EveryControlOfItsWindowsRunsIt) {
  std::string seen;
  Sj11* sj = nullptr;
  // Arms a one-shot pick for whichever "Form_" list the press opens, then reads the box. `ctrl`
  // and `code` are captured by value because the lambda runs after picks() has returned.
  auto picks = [&](const char* ctrl, const char* code, std::function<void()> press) {
    return [&seen, ctrl, code, press] {
      rdtest::onceActive("Form_", [code] { rdtest::pickCode(code); });
      press();
      seen = box(ctrl);
    };
  };
  auto closes = [&](const char* win, std::function<void()> press) {
    return [&seen, win, press] {
      press();
      seen = kit::windowExists(win) ? "abierta" : "cerrada";
    };
  };
  // The export run, from no file: the first box it shows, and the relations file it writes.
  auto runsTheExport = [&](std::function<void()> press) {
    return [&seen, this, press] {
      std::filesystem::remove(salida() / fileName(1));
      ui.answerPath(salida().string());
      for (const char* d : {"dFIng", "hFIng", "dFEgr", "hFEgr"}) kit::setValue("Sj11", d, Date());
      press();
      seen = ui.messages.empty() ? "nada" : ui.messages.front().text;
      seen = seen.substr(0, seen.find_first_of("\r\n")) + " " +
             std::to_string(records(file(1)).size()) + " relaciones";
    };
  };
  struct Case {
    const char* window;
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;
  };
  const Case cases[] = {
      {"Sj11", "dLeg", "botón", picks("dLeg", "2", [] { kit::doMethod("Sj11", "dLeg", "Click"); }),
       "2"},
      {"Sj11", "hLeg", "F7", picks("hLeg", "1", [] { inBox("hLeg", "F7"); }), "1"},
      {"Sj11", "dSec", "*", picks("dSec", "5", [] { inBox("dSec", "Num*"); }), "5"},
      {"Sj11", "hSec", "botón", picks("hSec", "3", [] { kit::doMethod("Sj11", "hSec", "Click"); }),
       "3"},
      {"Sj11", "dFIng", "salir del cuadro",
       [&] {
         kit::setFocus("Sj11", "dFIng");
         kit::setValue("Sj11", "dFIng", Date::fromYmd(2024, 2, 15));
         // Leaving dFIng at 15 Feb 2024 sets hFIng to the month's last day, 29 Feb in that leap
         // year.
         kit::sendKey("Sj11", "dFIng", "Tab");
         seen = kit::getValue("Sj11", "hFIng").date().dmy();
       },
       "29-02-2024"},
      {"Sj11", "Btn_dFIng", "clic",
       [&] {
         rdtest::onceActive("FormCalendario", [] {
           kit::setValue("FormCalendario", "Calendario", Date::fromYmd(2024, 3, 4));
           kit::sendKey("FormCalendario", "Calendario", "Enter");
         });
         kit::doMethod("Sj11", "Btn_dFIng", "Click");
         seen = kit::getValue("Sj11", "dFIng").date().dmy();
       },
       "04-03-2024"},
      {"Sj11", "oBrowse", "cambio de fila",
       [&] {
         kit::setValue("Sj11", "oBrowse", 2);
         // Moving the grid to row 2 alone sets nNroPre to the second presentation.
         seen = plainNumber(sj->nNroPre);
       },
       "2"},
      {"Sj11", "oBrowse", "doble clic",
       [&] {
         kit::setValue("Sj11", "oBrowse", 2);
         // Reset to 0 so the expected 2 can only come from the double click.
         sj->nNroPre = 0;
         rdtest::doubleClickRow("oBrowse", 2);
         seen = plainNumber(sj->nNroPre);
       },
       "2"},
      {"Sj11", "Borra", "clic",
       [&] {
         kit::setValue("Sj11", "oBrowse", 2);
         // Deletes presentation 2, leaving only presentation 1 in MMiSim.
         kit::doMethod("Sj11", "Borra", "Click");
         const ResultSet left = SQLSELECT("MMiSim");
         seen = std::to_string(left.size()) + " presentación, la " +
                plainNumber(left.front().get("NroPre").number());
       },
       "1 presentación, la 1"},
      {"Sj11", "Confirma", "clic",
       runsTheExport([] { kit::doMethod("Sj11", "Confirma", "Click"); }),
       "Desde la Presentación: 2 relaciones"},
      {"Sj11", "F10", "tecla", runsTheExport([] { kit::sendKey("Sj11", "dLeg", "F10"); }),
       "Desde la Presentación: 2 relaciones"},
      {"Sj11", "Salir", "clic", closes("Sj11", [] { kit::doMethod("Sj11", "Salir", "Click"); }),
       "cerrada"},
      {"Sj11", "Esc", "tecla", closes("Sj11", [] { kit::sendKey("Sj11", "dLeg", "Esc"); }),
       "cerrada"},
      {"oFormGraba", "F10", "tecla",
       [&] {
         kit::setValue("oFormGraba", "FecPre", Date::fromYmd(2024, 6, 10));
         kit::setValue("oFormGraba", "NroPre", 9);
         kit::sendKey("oFormGraba", "NroPre", "F10");
         // F10 in the confirmation window stores presentation 9 and closes the window.
         seen = std::to_string(SQLSELECT("MMiSim", {}, {{"NroPre", 9}}).size()) + " grabada, " +
                (kit::windowExists("oFormGraba") ? "abierta" : "cerrada");
       },
       "1 grabada, cerrada"},
      {"oFormGraba", "Salir", "clic",
       closes("oFormGraba", [] { kit::doMethod("oFormGraba", "Salir", "Click"); }), "cerrada"},
      {"oFormGraba", "Esc", "tecla",
       closes("oFormGraba", [] { kit::sendKey("oFormGraba", "FecPre", "Esc"); }), "cerrada"},
      {"Form_Txt", "Ctrl+F1", "tecla",
       [&] {
         // The calculator opens on Ctrl+F1 only with lCalculadora on.
         oApp().lCalculadora = true;
         rdtest::onceActive("FrmCalculadora", [&] {
           seen = "calculadora";
           kit::release("FrmCalculadora");
         });
         kit::sendKey("Form_Txt", "", "Ctrl+F1");
       },
       "calculadora"},
      {"Form_Txt", "Salir", "clic",
       closes("Form_Txt", [] { kit::doMethod("Form_Txt", "Salir", "Click"); }), "cerrada"},
      {"Form_Txt", "Esc", "tecla", closes("Form_Txt", [] { kit::sendKey("Form_Txt", "", "Esc"); }),
       "cerrada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.control + " (" + c.way + ")");
    // Each case gets a fresh Sj11, and `sj` is repointed to it for the lambdas that read nNroPre.
    Sj11 sj11;
    sj = &sj11;
    seen = "nada";
    ui.messages.clear();
    const std::string window = c.window;
    rdtest::WindowSteps steps;
    // The case's action runs once its window is active; releasing the window afterwards lets New()
    // or the direct window call return.
    steps.onceActive(window, [&] {
      c.act();
      if (kit::windowExists(window)) kit::release(window);
    });
    // Only Sj11 itself is opened through New(); the confirmation and preview windows are opened
    // directly after a Prepara with an empty filter.
    if (window == "Sj11") {
      sj11.New();
    } else {
      sj11.Prepara(Sj11::Filtro{});
      window == "oFormGraba" ? sj11.FormGrabaExportacion() : sj11.MuestraTxt();
    }
    EXPECT_EQ(seen, c.expected);
  }
}

// The ranges picked in the window choose whom the files take: employee 2 alone, by the button
// and F7, and the sections from 5 to 5 by "*".
TEST_F(MiSimWindowsTest, PickedRangesChooseTheEmployees) {
  ui.answerPath(salida().string());
  // Both employee boxes get 2, and both section boxes get 5 by "*". Either range alone would
  // select Gomez only.
  rdtest::onceActive("Sj11", [] {
    for (const char* d : {"dFIng", "hFIng", "dFEgr", "hFEgr"}) kit::setValue("Sj11", d, Date());
    rdtest::onceActive("Form_Temple", [] { rdtest::pickCode("2"); });
    kit::doMethod("Sj11", "dLeg", "Click");
    rdtest::onceActive("Form_Temple", [] { rdtest::pickCode("2"); });
    inBox("hLeg", "F7");
    for (const char* s : {"dSec", "hSec"}) {
      rdtest::onceActive("Form_TSec", [] { rdtest::pickCode("5"); });
      inBox(s, "Num*");
    }
    kit::sendKey("Sj11", "hSec", "F10");
    kit::release("Sj11");
  });
  Sj11().New();
  const std::vector<std::string> relations = records(file(1));
  ASSERT_EQ(relations.size(), 1u) << file(1);
  // Columns 5-15 of the relation record hold the CUIL digits, here Gomez's.
  EXPECT_EQ(columns(relations[0], 5, 15), "27111111114") << "Gomez alone";
}

}  // namespace
}  // namespace rd
