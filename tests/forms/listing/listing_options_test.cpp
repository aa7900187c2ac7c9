// The options dialog "Impresión: Destino y Opciones", its checks, the column set-up window and
// the options kept per report in the company settings file.
#include "kit/ini/ini_file.h"
#include "listing_test_support.h"

namespace rd {
namespace {

using rdtest::whenActive;
// Name of the options dialog window; every value, key and enabled-state query in these tests
// addresses it by this name.
constexpr const char* kDialog = "FormOpcImp";

// Adds three helpers to the shared listing fixture: a three-column report set-up, a key press in
// the dialog, and a read-back of the report's saved settings.
class ListingOptionsTest : public rdtest::ListingTest {
 protected:
  // Gives the report the settings section Form_Prueba and three columns, with one title, width and
  // alignment per column; the stored-layout test relies on that count of three.
  static void threeColumns(FormListado& f) {
    f.cForm = "Form_Prueba";
    f.aTit1 = {"Legajo", "Apellido y Nombre", "Importe"};
    f.aCols = {10, 20, 12};
    f.aAlin = {0, 0, 2};
  }
  // Sends the key as if it were typed in the Size box, then runs pending events with input so the
  // dialog reacts before the next check reads it.
  static void press(const std::string& key) {
    kit::sendKey(kDialog, "Size", key);
    kit::processEventsTakingInput();
  }
  // Reloads the settings file on every call so values written by OpcImp are seen; a key that is
  // absent reads as an empty string.
  std::string stored(const std::string& key) const {
    return kit::IniFile::load(settings).get("Form_Prueba", key, "");
  }
};

// All three attempts happen in one dialog session: the first two are refused with a message and
// the dialog stays open, and the third is accepted, closes it and saves its values.
TEST_F(ListingOptionsTest, RefusedLetterSizeOrMarginsKeepTheDialogOpen) {
  FormListado f;
  threeColumns(f);
  struct Step {
    double size, top, bottom;
    const char* message;  // "" : accepted
  };
  // A size of 5 is under the minimum of 6; margins of 200 and 95 leave no room for a line; the
  // last row is valid.
  const Step steps[] = {
      {5, 15, 5, "El Tamaño de la Letra debe ser de 6 o más."},
      {10, 200, 95, "Con esos márgenes no queda lugar en la hoja para imprimir una línea."},
      {10, 15, 5, ""},
  };
  // One entry per step: whether the dialog still exists after its F10.
  std::vector<bool> openAfter;
  whenActive([&] {
    for (const Step& s : steps) {
      kit::setValue(kDialog, "Size", s.size);
      kit::setValue(kDialog, "MargSup", s.top);
      kit::setValue(kDialog, "MargInf", s.bottom);
      // A starting page of 5, checked through nFolio below.
      kit::setValue(kDialog, "Pag", 5);
      press("F10");
      openAfter.push_back(kit::windowExists(kDialog));
    }
  });
  // OpcImp blocks in the dialog's modal loop while the posted steps run, and returns true once the
  // dialog is accepted.
  ASSERT_TRUE(f.OpcImp());
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true, false}));
  // Exactly one message for each refused step; the accepted step adds none.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, steps[0].message);
  EXPECT_EQ(ui.messages[1].text, steps[1].message);
  EXPECT_EQ(f.nSize, 10);
  EXPECT_EQ(f.nFolio, 5);

  // Stored in the company settings under the report's section.
  EXPECT_EQ(stored("TamanoLetra"), "10");
  EXPECT_EQ(stored("MargenSuperior"), "15");
  EXPECT_EQ(stored("MargenDerecho"), "5");
  // Columns and titles are saved as settings list text, so the expected value is built with
  // listText rather than written out by hand.
  EXPECT_EQ(stored("aCols"), rdtest::listText({10, 20, 12}));
  EXPECT_EQ(stored("aTit1"), rdtest::listText({"Legajo", "Apellido y Nombre", "Importe"}));
}

// A layout saved in the settings is loaded when the dialog opens, but only when its lists match
// the report's column count, and nothing is read when no company is open.
TEST_F(ListingOptionsTest, StoredColumnsApplyOnlyWhileTheReportKeepsItsColumnCount) {
  // Three widths and three alignments, the same count that threeColumns sets, plus a letter size
  // of 9.
  kit::iniWriteString(settings, "Form_Prueba", "aCols", rdtest::listText({5, 6, 7}));
  kit::iniWriteString(settings, "Form_Prueba", "aAlin", rdtest::listText({2, 2, 0}));
  kit::iniWriteString(settings, "Form_Prueba", "TamanoLetra", "9");

  FormListado same;
  threeColumns(same);
  // Esc cancels, so OpcImp returns false, yet the saved layout has already been applied when the
  // dialog opened.
  whenActive([] { kit::sendKey(kDialog, "Size", "Esc"); });
  EXPECT_FALSE(same.OpcImp());
  EXPECT_EQ(same.aCols, (std::vector<double>{5, 6, 7}));
  EXPECT_EQ(same.aAlin, (std::vector<int>{2, 2, 0}));
  EXPECT_EQ(same.nSize, 9);

  FormListado changed;  // the report now has two columns: its own layout stands
  changed.cForm = "Form_Prueba";
  changed.aTit1 = {"Legajo", "Nombre"};
  changed.aCols = {10, 30};
  changed.aAlin = {0, 0};
  whenActive([] { kit::sendKey(kDialog, "Size", "Esc"); });
  // The return value is not checked; only the layout matters here.
  changed.OpcImp();
  EXPECT_EQ(changed.aCols, (std::vector<double>{10, 30}));
  EXPECT_EQ(changed.aAlin, (std::vector<int>{0, 0}));

  // Without a company open nothing is read nor written.
  oApp().Path = oApp().PathRaiz;
  FormListado noCompany;
  threeColumns(noCompany);
  whenActive([] { press("F10"); });
  EXPECT_TRUE(noCompany.OpcImp());
  EXPECT_EQ(noCompany.aCols, (std::vector<double>{10, 20, 12}));
}

// With lDestino false, destination 2 disables the Size box and is refused on F10, which puts the
// combo back to 1; destination 4 is then accepted.
TEST_F(ListingOptionsTest, DestinationDecidesPdfAndWhatCanBeChanged) {
  FormListado f;
  threeColumns(f);
  f.lDestino = false;  // printer or PDF only
  // Each flag starts opposite to the value expected, so the assertions fail if the posted action
  // never runs.
  bool sizeEnabledForSheet = true, openAfterRefusal = false;
  int destinationAfterRefusal = 0;
  whenActive([&] {
    kit::setValue(kDialog, "CB_DESTINO", 2);
    sizeEnabledForSheet = kit::isEnabled(kDialog, "Size");
    press("F10");
    openAfterRefusal = kit::windowExists(kDialog);
    // The combo's value is read as a number; after the refusal it is 1.
    destinationAfterRefusal = static_cast<int>(kit::getValue(kDialog, "CB_DESTINO").number());
    kit::setValue(kDialog, "CB_DESTINO", 4);
    press("F10");
  });
  ASSERT_TRUE(f.OpcImp());
  EXPECT_FALSE(sizeEnabledForSheet);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(destinationAfterRefusal, 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Opción no disponible. Solo puede seleccionar destino Impresora ó Archivo PDF");
  // Destination 4 ends as nDestino 1 with the application's PDF flag set, so a PDF file is printer
  // output with lPdf on.
  EXPECT_EQ(f.nDestino, 1);
  EXPECT_TRUE(oApp().lPdf);
}

// A clerk at the keyboard alone: the dialog opens on the destination, the arrows move along its
// options (elsewhere Up and Down move between the dialog's boxes), and F10 takes the destination
// reached: the PDF file, not the printer.
TEST_F(ListingOptionsTest, TheKeysAloneChooseThePdfFile) {
  FormListado f;
  threeColumns(f);
  // The control that holds the focus when the dialog first becomes active.
  std::string focusAtStart;
  std::vector<int> reached;
  bool sizeEnabled = false;
  whenActive([&] {
    focusAtStart = kit::focusedControl();
    // Starting at 1, Down reaches 2, Right 3 and Down 4; Right on the last option stays at 4.
    for (const char* key : {"Down", "Right", "Down", "Right"}) {
      kit::sendKey(kDialog, "", key);  // to the control with the focus, as a key pressed
      kit::processEventsTakingInput();
      reached.push_back(static_cast<int>(kit::getValue(kDialog, "CB_DESTINO").number()));
    }
    sizeEnabled = kit::isEnabled(kDialog, "Size");
    kit::sendKey(kDialog, "", "F10");
  });
  ASSERT_TRUE(f.OpcImp());
  EXPECT_EQ(focusAtStart, "CB_DESTINO");
  EXPECT_EQ(reached, (std::vector<int>{2, 3, 4, 4}));
  EXPECT_TRUE(sizeEnabled) << "a PDF file takes the printer's options";
  EXPECT_TRUE(oApp().lPdf);
  EXPECT_EQ(f.nDestino, 1);
}

// The fake print system lists two printers and answers its print dialog with the second one; the
// first one added is shown before the click.
TEST_F(ListingOptionsTest, PrinterButtonChoosesThePrinterOfTheJob) {
  printers.addPrinter("Laser");
  printers.addPrinter("Matricial");
  printers.dialogAnswer = rd::PrintDialogAnswer{"Matricial"};
  FormListado f;
  threeColumns(f);
  std::string before, after;
  whenActive([&] {
    before = kit::getProperty(kDialog, "Impresora", "Caption").text();
    // The click runs the print dialog, whose answer becomes the button's caption and, once F10
    // accepts, the application's printer.
    kit::doMethod(kDialog, "Impresora", "Click");
    after = kit::getProperty(kDialog, "Impresora", "Caption").text();
    press("F10");
  });
  ASSERT_TRUE(f.OpcImp());
  EXPECT_EQ(before, "Laser") << "the default printer first";
  EXPECT_EQ(after, "Matricial");
  EXPECT_EQ(oApp().cPrinter, "Matricial");
}

// Opens the column window from the options dialog, edits one title, one width and one alignment,
// and reads a title box's position before and after the width change.
TEST_F(ListingOptionsTest, ColumnSetUpChangesTitlesWidthsAndAlignments) {
  FormListado f;
  threeColumns(f);
  int secondLeft = 0, secondLeftAfter = 0;
  whenActive([&] {
    // Posted before the Click so that it runs inside the column window's own modal loop, which the
    // Click opens and blocks in.
    kit::post([&] {
      kit::processEventsTakingInput();
      const char* w = "FormColsRep";
      secondLeft = static_cast<int>(kit::getProperty(w, "Tit1_002", "Left").number());
      // Padded on both sides; the title is expected as Nombre, so the spaces are trimmed.
      kit::setValue(w, "Tit1_002", "  Nombre  ");
      // With a first width of 0, the second title box moves left from 5 + 10 + 40 to 5 + 40
      // pixels.
      kit::setValue(w, "Cols_001", 0);
      secondLeftAfter = static_cast<int>(kit::getProperty(w, "Tit1_002", "Left").number());
      // The third column, aligned 2 before, is expected as 0 once this value is set.
      kit::setValue(w, "Alin_003", 1);
      // F10 from a width box accepts the column window; the F10 that follows in the options dialog
      // then saves the new widths.
      kit::sendKey(w, "Cols_002", "F10");
    });
    kit::doMethod(kDialog, "ConfigColsRep", "Click");
    press("F10");
  });
  ASSERT_TRUE(f.OpcImp());
  EXPECT_EQ(secondLeft, 5 + 10 + 40) << "each column is its width + 40 pixels wide";
  EXPECT_EQ(secondLeftAfter, 5 + 40);
  EXPECT_EQ(f.aTit1, (std::vector<std::string>{"Legajo", "Nombre", "Importe"}));
  EXPECT_EQ(f.aCols, (std::vector<double>{0, 20, 12}));
  EXPECT_EQ(f.aAlin, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(stored("aCols"), rdtest::listText({0, 20, 12}));
}

}  // namespace
}  // namespace rd
