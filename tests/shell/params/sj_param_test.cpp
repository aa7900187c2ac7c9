// The company parameters window driven offscreen: the settings saved into the company file and
// read back, unnumbered receipts storing 0, and company creation refused for an empty or an
// existing CUIT and done, with the definitions copied from another company, for a good one.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "common/helpers/convert.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/element_dialog.h"
#include "print/fake_print_system.h"
#include "print/page_printer.h"
#include "reports/receipts/receipt_printing.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/login/users.h"
#include "shell/params/module.h"
#include "shell/params/sj_param.h"
#include "shell/shell_fixture.h"
#include "support/opened_over.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// Every test starts logged in as S with password S, whose first login must change the password.
// The company 20-12345678-6 "Zeta SRL" has been created and the company list loaded into
// TablaArchivos.
class SjParamTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
    CARGA_TABLAARCHIVOS();
  }
  // Opens the company of the list whose folder is `cuit`.
  static bool open(const std::string& cuit) {
    const auto& list = oApp().TablaArchivos;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i][kEmpCarpeta].text() == cuit) return abreEmpresa(static_cast<int>(i) + 1, false);
    return false;
  }
  std::string lastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }
  bool shown(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text == text) return true;
    return false;
  }
  static std::string key(const std::string& cuit, const char* section, const char* k) {
    // Reloads the company's Parametros.Ini on every call, so each check sees what was last
    // written; "?" marks a missing key.
    return kit::IniFile::load(oApp().PathRaiz + cuit + "/Parametros.Ini").get(section, k, "?");
  }
};

TEST_F(SjParamTest, ParametersAreSavedIntoTheCompanyFileAndReadBack) {
  ASSERT_TRUE(open("20-12345678-6"));
  SjParam p;
  bool cuitLocked = false;
  // The steps are queued before New, which shows the window; they run while the window is up.
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    cuitLocked = !kit::isEnabled(w, "Cuit");
    kit::setValue(w, "Razon_Soc", "Zeta Servicios SRL");
    kit::setValue(w, "Domic1", "Belgrano 12");
    kit::setValue(w, "CKB_SigueNumeracion", true);
    kit::setValue(w, "Recibo", 55);
    // Receipt 55 is typed with numbering on, and then numbering is turned off. The saved NroRecibo
    // of "0" proves that the box's state at save time wins.
    kit::setValue(w, "CKB_SigueNumeracion", false);
    kit::setValue(w, "NCopSj_Win", 3);
    kit::setValue(w, "CB_FontSj_Pre", 5);
    kit::setValue(w, "MargIzq", 12);
    kit::sendKey(w, "Confirma", "Enter");
  });
  // New(false) edits the open company; the creation tests call New(true).
  p.New(false);
  EXPECT_TRUE(cuitLocked);
  EXPECT_FALSE(kit::windowExists(SjParam::kWindow));
  const std::string cuit = "20-12345678-6";
  EXPECT_EQ(key(cuit, "General", "RazonSoc"), "Zeta Servicios SRL");
  EXPECT_EQ(key(cuit, "General", "NroRecibo"), "0") << "unnumbered receipts keep no number";
  EXPECT_EQ(key(cuit, "Recibo", "Letra"), "Tahoma");
  EXPECT_EQ(key(cuit, "Recibo Win32", "CopiasAImprimir"), "3");
  EXPECT_EQ(key(cuit, "Recibo Win32", "B_ColorRecuadro"), "255");
  // Both fields are cleared first, so the values SJDATOS loads can only come from the file.
  oApp().RazonSoc.clear();
  oApp().nSj_MargIzq = 0;
  SJDATOS();
  EXPECT_EQ(oApp().RazonSoc, "Zeta Servicios SRL");
  EXPECT_EQ(oApp().cDomic1, "Belgrano 12");
  EXPECT_EQ(oApp().nSj_MargIzq, 12);
  EXPECT_EQ(oApp().nCopSJ_Win, 3);
}

// Saving the parameters reloads the company list; the company stays open and keeps its title,
// which the period window shows after "Empresa Seleccionada: ".
TEST_F(SjParamTest, SavingKeepsTheTitleOfTheOpenCompany) {
  ASSERT_TRUE(open("20-12345678-6"));
  SjParam p;
  whenActive([] { kit::sendKey(SjParam::kWindow, "Confirma", "Enter"); });
  p.New(false);
  EXPECT_FALSE(kit::windowExists(SjParam::kWindow));
  EXPECT_EQ(oApp().TituloAplicacion, "Zeta SRL (20-12345678-6)");
}

TEST_F(SjParamTest, CreationRefusesAnEmptyOrExistingCuitAndCopiesDefinitionsForAGoodOne) {
  ASSERT_TRUE(open("20-12345678-6"));
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", 4}, {"Nom", "Peón"}, {"Importe", 1000}}));
  ASSERT_TRUE(SQLINSERT("Temple", Row{{"Cod", 1}, {"Nom", "No se copia"}}));
  // The data is backed up and Path is put back at the data root before New(true), as in every
  // creation test here.
  SQLBACKUP();
  oApp().Path = oApp().PathRaiz;
  SjParam p;
  std::vector<std::string> lines;
  bool copyOffered = false;
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    copyOffered = kit::controlExists(w, "CKB_Copia_Archs");
    kit::setValue(w, "Razon_Soc", "Nueva SA");
    kit::sendKey(w, "Confirma", "Enter");
    // A refused Confirma leaves the window open with its reason in L_Mensajes, so the next step
    // can run on the same window.
    lines.push_back(kit::getValue(w, "L_Mensajes").text());
    kit::setValue(w, "Cuit", "20-12345678-6");
    kit::sendKey(w, "Confirma", "Enter");
    lines.push_back(kit::getValue(w, "L_Mensajes").text());
    // The check digit of this CUIT is right, so this Confirma creates the company and ends the
    // program.
    kit::setValue(w, "Cuit", "30-71234567-1");
    kit::sendKey(w, "Confirma", "Enter");
  });
  p.New(true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Debe ingresar un número de CUIT"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Ya existe"), std::string::npos) << lines[1];
  EXPECT_TRUE(copyOffered);
  EXPECT_TRUE(programEnding()) << "the program closes after a creation";
  // The end request is cleared so that the following steps and tests run normally.
  resetProgramEnd();
  EXPECT_EQ(key("30-71234567-1", "General", "RazonSoc"), "Nueva SA");
  ASSERT_TRUE(open("30-71234567-1"));
  // The new company has the TCat row and no Temple row: category tables are copied and employees
  // are not.
  EXPECT_EQ(SQLQUERY("TCat", "SELECT Nom FROM TCat WHERE Cod = 4").size(), 1u);
  EXPECT_EQ(SQLQUERY("Temple", "SELECT * FROM Temple").size(), 0u) << "employees are not copied";
}

// A CUIT whose check digit fails is told when its box is left and accepted: the focus goes on
// and F10 creates the company under it. A CUIT short of the mask's shape names no folder: the
// creation refuses it and the window stays.
TEST_F(SjParamTest, AWrongCheckDigitWarnsAndIsAcceptedButAnIncompleteCuitIsRefused) {
  oApp().Path = oApp().PathRaiz;
  SjParam p;
  struct Seen {
    std::string focus, line;
  };
  std::vector<Seen> seen;
  bool openAfterIncomplete = false;
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    kit::setValue(w, "Razon_Soc", "Nueva SA");
    // The first CUIT has a wrong check digit (-2 where -1 fits). Leaving the box for CB_Tip_Emp
    // triggers the check, and the focus and message line are recorded for each CUIT.
    for (const char* cuit : {"30-71234567-2", "30-71234567-1"}) {
      kit::setFocus(w, "Cuit");
      kit::processEventsTakingInput();
      kit::setValue(w, "Cuit", cuit);
      kit::setFocus(w, "CB_Tip_Emp");
      kit::processEventsTakingInput();
      seen.push_back({kit::focusedControl(), kit::getValue(w, "L_Mensajes").text()});
    }
    // A CUIT cut short is refused at Confirma. The window stays, and its message is recorded as
    // the third entry.
    kit::setValue(w, "Cuit", "30-7123");
    kit::sendKey(w, "Confirma", "Enter");
    openAfterIncomplete = kit::windowExists(w);
    seen.push_back({kit::focusedControl(), kit::getValue(w, "L_Mensajes").text()});
    kit::setFocus(w, "Cuit");
    kit::processEventsTakingInput();
    kit::setValue(w, "Cuit", "30-71234567-2");
    // F10 in the Cuit box creates the company under the wrong-digit CUIT that was warned about
    // earlier.
    kit::sendKey(w, "Cuit", "F10");
  });
  p.New(true);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].focus, "CB_Tip_Emp") << "the wrong check digit is let through";
  EXPECT_NE(seen[0].line.find("Número de CUIT incorrecto"), std::string::npos) << seen[0].line;
  EXPECT_EQ(seen[1].focus, "CB_Tip_Emp");
  EXPECT_EQ(seen[1].line.find("incorrecto"), std::string::npos) << seen[1].line;
  EXPECT_TRUE(openAfterIncomplete);
  EXPECT_NE(seen[2].line.find("La C.U.I.T. no es válida"), std::string::npos) << seen[2].line;
  // No file or folder in the root contains the short CUIT followed by a blank.
  for (const auto& entry : std::filesystem::directory_iterator(root()))
    EXPECT_EQ(entry.path().filename().string().find("30-7123 "), std::string::npos) << entry.path();
  EXPECT_TRUE(programEnding()) << "the company was created";
  resetProgramEnd();
  EXPECT_EQ(key("30-71234567-2", "General", "RazonSoc"), "Nueva SA");
  EXPECT_EQ(key("30-71234567-2", "General", "Cuit"), "30-71234567-2");
}

// Every control of the parameters window that runs something, reached as the clerk reaches it:
// the page keys, the boxes that enable others, the colour and picture buttons, the pre-printed
// positions (their buttons, F3 and "+" on their grid, not in a box), the drawn receipt's element
// dialog, and Esc, which leaves without saving. The element grid's other buttons are the
// editor's, tested with it.
using SjParamControlsTest = SjParamTest;

TEST_F(SjParamControlsTest, EveryControlRunsWhatItSays) {
  ASSERT_TRUE(open("20-12345678-6"));
  // The position at row 10, column 20 is what Btn_ModifFormu's dialog must open on.
  ASSERT_TRUE(SQLINSERT("WFormu", Row{{"Fila", 10}, {"Colu", 20}, {"Vari", 1}, {"Alin", 0}}));
  VALORESXDEFECTOSJRECIBO();  // the drawn receipt's elements
  const std::string picture = root() + "sello.jpg";
  rdtest::writeFile(picture, "jpeg");
  // The colour and path pickers are answered in advance, for Btn_Color and Sel_Firma.
  ui.answerColour(kit::rgb(0, 128, 0));
  ui.answerPath(picture);
  struct Case {
    const char* control;
    const char* way;
    std::function<std::string(const std::string& w)> run;
    std::string expected;
  };
  // Sends a key to the window with no control named and reads Tab_1. For F3 and F1 it also appends
  // the focused control, the field that each page puts first.
  auto page = [](const char* key, bool focus) {
    return [key, focus](const std::string& w) {
      kit::sendKey(w, "", key);
      kit::processEventsTakingInput();
      const std::string shown = valueText(kit::getValue(w, "Tab_1"));
      return focus ? shown + " " + kit::focusedControl() : shown;
    };
  };
  // The dialog of a layout's element that a key or a click opens, and the element it opened on.
  auto dialogOfKey = [](const char* ctrl, const char* key) {
    return [ctrl, key](const std::string& w) {
      kit::setFocus(w, ctrl);
      kit::processEventsTakingInput();
      // Returns the description of the element dialog that the key opens, as layoutDialogOver
      // reports it.
      return layoutDialogOver(w, [&] { kit::sendKey(w, ctrl, key); });
    };
  };
  auto dialogOfClick = [](const char* button) {
    return [button](const std::string& w) {
      return layoutDialogOver(w, [&] { kit::doMethod(w, button, "Click"); });
    };
  };
  // The position dialog opens empty to add and on the chosen position to modify; the element
  // dialog of the drawn receipt on the chosen element.
  const std::string alta = "Ubicación en el Recibo: fila 0, columna 0";
  const std::string dato =
      "Dato a Imprimir: Imprime el dato: Razón Social del Empleador, fila 2, "
      "columna 0";
  // The cases run in order on one window. Bor_Firma follows Sel_Firma. Grid_Dib's Enter reuses the
  // row that Btn_ModifDib selected. Esc is last because it closes the window.
  const Case cases[] = {
      {"F2", "key", page("F2", false), "2"},
      {"F3", "key", page("F3", true), "3 NCopSj_Win"},
      {"F4", "key", page("F4", false), "4"},
      {"F5", "key", page("F5", false), "5"},
      {"F6", "key", page("F6", false), "6"},
      {"F1", "key", page("F1", true), "1 Razon_Soc"},
      {"CKB_SigueNumeracion", "click",
       [](const std::string& w) {
         kit::setValue(w, "CKB_SigueNumeracion", true);
         const bool on = kit::isEnabled(w, "Recibo");
         kit::setValue(w, "CKB_SigueNumeracion", false);
         // "sino": Recibo is enabled while numbering is ticked and disabled once it is unticked.
         return std::string(on ? "si" : "no") + (kit::isEnabled(w, "Recibo") ? "si" : "no");
       },
       "sino"},
      {"Razon_Soc", "+ typed in a box",
       [](const std::string& w) {
         kit::setFocus(w, "Razon_Soc");
         kit::processEventsTakingInput();
         kit::setValue(w, "Razon_Soc", "");
         // In a text box, keypad plus opens no dialog and is typed as "+".
         const auto opened = openedOver(w, [&] { kit::sendKey(w, "Razon_Soc", "Num+"); });
         return std::to_string(opened.size()) + " " + kit::getValue(w, "Razon_Soc").text();
       },
       "0 +"},
      {"Btn_Color", "click",
       [](const std::string& w) {
         kit::setValue(w, "Tab_1", 3);
         kit::doMethod(w, "Btn_Color", "Click");
         return valueText(kit::getProperty(w, "L_ColorRecuadro", "ForeColor"));
       },
       valueText(Value(kit::rgb(0, 128, 0)))},
      {"Sel_Firma", "click",
       [](const std::string& w) {
         kit::setValue(w, "Tab_1", 6);
         kit::doMethod(w, "Sel_Firma", "Click");
         return kit::getValue(w, "Img_Firma").text();
       },
       picture},
      {"Bor_Firma", "click",
       [](const std::string& w) {
         kit::doMethod(w, "Bor_Firma", "Click");
         return kit::getValue(w, "Img_Firma").text();
       },
       root() + "Firma.Jpg"},
      {"Btn_AltaFormu", "click", dialogOfClick("Btn_AltaFormu"), alta},
      {"F3", "key on page 2", dialogOfKey("oBrowse", "F3"), alta},
      {"oBrowse", "+", dialogOfKey("oBrowse", "+"), alta},
      {"oBrowse", "+ (keypad)", dialogOfKey("oBrowse", "Num+"), alta},
      {"Btn_ModifFormu", "click", dialogOfClick("Btn_ModifFormu"),
       "Ubicación en el Recibo: fila 10, columna 20"},
      {"Btn_ModifDib", "click",
       [&](const std::string& w) {
         kit::setValue(w, "Grid_Dib", 1);
         return dialogOfClick("Btn_ModifDib")(w);
       },
       dato},
      {"Grid_Dib", "Enter", dialogOfKey("Grid_Dib", "Enter"), dato},
      {"Esc", "key",
       [](const std::string& w) {
         kit::setValue(w, "Razon_Soc", "No se guarda");
         kit::sendKey(w, "Razon_Soc", "Esc");
         return std::string(kit::windowExists(w) ? "abierta" : "cerrada");
       },
       "cerrada"},
  };
  std::vector<std::string> seen;
  SjParam p;
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    for (const Case& c : cases) seen.push_back(c.run(w));
    // Releases the window only when a case left it open.
    if (kit::windowExists(w)) kit::release(w);
  });
  p.New(false);
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].control << " by " << cases[i].way;
  // Esc left the name typed by its case unsaved.
  EXPECT_EQ(key("20-12345678-6", "General", "RazonSoc"), "Zeta SRL") << "Esc saved nothing";
}

// The text of every page of a preview, one string.
std::string previewText(const PagePrinter& prn) {
  // Joins the lines of every text command of every recorded page, each followed by a newline;
  // other commands are skipped.
  std::string text;
  for (const RecordedPage& page : prn.METAFILES)
    for (const PageCommand& c : page.commands)
      if (const auto* t = std::get_if<TextCommand>(&c))
        for (const std::string& line : t->lines) text += line + "\n";
  return text;
}

TEST_F(SjParamTest, PreviewSavesAndDrawsTheSampleReceiptInTheLayoutOfThePage) {
  ASSERT_TRUE(open("20-12345678-6"));
  oApp().lSjDomExplotacion = true;
  oApp().lPdf = false;  // the preview window, not a PDF
  rdtest::FakePrintSystem printers;
  printers.addPrinter("Oficina");
  struct Preview {
    int pages = 0, orientation = 0;
    bool thumbnails = false;
    std::string text;
  };
  std::vector<Preview> previews;
  bool workSiteDuringPreview = true;
  // The runner replaces the preview window. For each preview it records the page count, the first
  // page's orientation, the thumbnails flag, the text, and lSjDomExplotacion as it stood then.
  PagePrinter::setPreviewRunner([&](PagePrinter& prn) {
    previews.push_back({static_cast<int>(prn.METAFILES.size()),
                        prn.METAFILES.empty() ? 0 : prn.METAFILES[0].orientation, prn.THUMBNAILS,
                        previewText(prn)});
    workSiteDuringPreview = oApp().lSjDomExplotacion;
  });
  SjParam p;
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    kit::setValue(w, "Razon_Soc", "Zeta Vista SRL");
    kit::setValue(w, "Tab_1", 3);
    // Answers Yes to the question asked before each preview. The RazonSoc check at the end shows
    // the parameters were saved before drawing.
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(w, "VistaPrevia", "Click");
    kit::setValue(w, "Tab_1", 2);
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "NCopSj_Pre", "F9");
    kit::sendKey(w, "Salir", "Enter");
  });
  p.New(false);
  // The runner is cleared so that later tests get the default preview.
  PagePrinter::setPreviewRunner({});
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[0].orientation, 1) << "drawn receipt: portrait sheet by default";
  EXPECT_EQ(previews[1].orientation, 2) << "pre-printed receipt: landscape by default";
  for (const Preview& v : previews) {
    EXPECT_GE(v.pages, 1);
    EXPECT_TRUE(v.thumbnails);
  }
  EXPECT_NE(previews[0].text.find("Período de Pago"), std::string::npos) << previews[0].text;
  EXPECT_FALSE(workSiteDuringPreview);
  EXPECT_TRUE(oApp().lSjDomExplotacion) << "the company's choice is put back";
  EXPECT_EQ(key("20-12345678-6", "General", "RazonSoc"), "Zeta Vista SRL") << "saved first";
}

// Neither attempt reaches the runner. With no printer, the first reports "Impresión Cancelada!".
// While a company is being created, the second is refused with a message.
TEST_F(SjParamTest, PreviewWithoutAPrinterOrWhileCreatingDrawsNothing) {
  ASSERT_TRUE(open("20-12345678-6"));
  rdtest::FakePrintSystem printers;  // no printer
  oApp().lPdf = false;
  int previews = 0;
  PagePrinter::setPreviewRunner([&](PagePrinter&) { ++previews; });
  SjParam p;
  whenActive([&] {
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(SjParam::kWindow, "VistaPrevia", "Click");
    kit::sendKey(SjParam::kWindow, "Salir", "Enter");
  });
  p.New(false);
  EXPECT_TRUE(shown("Impresión Cancelada!"));
  SQLBACKUP();
  oApp().Path = oApp().PathRaiz;
  SjParam creating;
  whenActive([&] {
    kit::doMethod(SjParam::kWindow, "VistaPrevia", "Click");
    kit::sendKey(SjParam::kWindow, "Salir", "Enter");
  });
  creating.New(true);
  PagePrinter::setPreviewRunner({});
  EXPECT_EQ(previews, 0);
  EXPECT_NE(lastMessage().find("Una vez creada la Empresa"), std::string::npos);
}

TEST_F(SjParamTest, MoreOptionsOfTheReceiptDialogOpensTheReceiptPage) {
  ASSERT_TRUE(open("20-12345678-6"));
  registerCompanyParameters();
  PayrollRunState run;
  Sj01ImprimeRecibo receipts(run);
  int page = 0;
  whenActive([&] {
    // The inner steps run when the parameters window opens from Btn_MasOpciones. They read its
    // page, which is 2 for the pre-printed receipt, and leave it.
    whenActive([&] {
      page = static_cast<int>(kit::getValue(SjParam::kWindow, "Tab_1").number());
      kit::sendKey(SjParam::kWindow, "Salir", "Enter");
    });
    kit::sendKey(Sj01ImprimeRecibo::kForm, "Btn_MasOpciones", "Enter");
    kit::sendKey(Sj01ImprimeRecibo::kForm, "Salir", "Enter");
  });
  receipts.SjImprimeRecibo(kModePrePrinted);
  // The hook is cleared so that it does not reach other tests.
  Sj01ImprimeRecibo::setMoreOptionsHook({});
  EXPECT_EQ(page, 2);
}

TEST_F(SjParamTest, ATableThatCannotBeCopiedIsNamedAndTheCompanyCanBeOpened) {
  ASSERT_TRUE(open("20-12345678-6"));
  ASSERT_TRUE(SQLINSERT("TCar", Row{{"Cod", 1}, {"Nom", "Capataz"}}));
  // Two categories with one code: the new company's key refuses the second, so TCat fails.
  for (const char* sql : {"CREATE TABLE TCatCopia AS SELECT * FROM TCat", "DROP TABLE TCat",
                          "ALTER TABLE TCatCopia RENAME TO TCat",
                          "INSERT INTO TCat (Cod, Nom) VALUES (4, 'Peón'), (4, 'Peón repetido')"})
    ASSERT_TRUE(SQLEXEC("TCat", sql, "preparar"));
  SQLBACKUP();
  oApp().Path = oApp().PathRaiz;
  SjParam p;
  whenActive([&] {
    kit::setValue(SjParam::kWindow, "Cuit", "30-71234567-1");
    kit::sendKey(SjParam::kWindow, "Confirma", "Enter");
  });
  p.New(true);
  EXPECT_TRUE(programEnding()) << "the company was created: the program closes as usual";
  resetProgramEnd();
  const std::string message = lastMessage();
  EXPECT_NE(message.find("se ha creado correctamente"), std::string::npos) << message;
  // The failed table is named in capitals on its own line inside the success message.
  EXPECT_NE(message.find("\nTCAT: no se pudieron grabar sus registros en la nueva empresa\n"),
            std::string::npos)
      << message;
  ASSERT_TRUE(open("30-71234567-1"));
  // TCat ends empty and not partly copied, while TCar, copied separately, keeps its row.
  EXPECT_EQ(SQLQUERY("TCat", "SELECT * FROM TCat").size(), 0u) << "nothing half-copied";
  EXPECT_EQ(SQLQUERY("TCar", "SELECT * FROM TCar").size(), 1u) << "the other tables are copied";
}

}  // namespace
}  // namespace rd
