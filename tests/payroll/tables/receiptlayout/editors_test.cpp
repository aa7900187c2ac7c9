/*
 * Drives the two receipt-layout editors offscreen inside a host window. The pre-printed positions
 * editor stores one position per variable through the dialog that its add and modify buttons open.
 * The drawn layout editor changes elements through its grid, size buttons and orientation
 * defaults, and marks them for saving. Each dialog's steps are posted before the click that opens
 * it. Results are read back from the editor and from the stored positions or the RcDib table.
 */
#include <gtest/gtest.h>

#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/tables/receiptlayout/company_fixture.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/layout_store.h"
#include "payroll/tables/receiptlayouteditor/drawn_layout_editor.h"
#include "payroll/tables/receiptlayouteditor/positions_editor.h"

namespace rd {
namespace {

constexpr const char* kHost = "oFormParam";

// A host window like the company parameters window, holding the drawn-receipt settings that the
// defaults buttons set.
class EditorTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    kit::startGui();
    kit::defineWindow({.name = kHost, .title = "Parámetros", .width = 900, .height = 600});
    // The margin boxes and the orientation combo are there because the portrait defaults button
    // writes into them.
    for (const char* name : {"MargSup", "MargIzq", "MargDer", "Sj_EntreLinea"}) {
      kit::addControl({.kind = kit::ControlKind::NumberBox,
                       .name = name,
                       .rect = {5, 5, 60, 20},
                       .mask = "999"});
    }
    kit::addControl({.kind = kit::ControlKind::ComboBox,
                     .name = "CB_Orient",
                     .rect = {5, 30, 200, 20},
                     .items = {"Vertical", "Horizontal"}});
    kit::endDefine();
  }
  void TearDown() override {
    // Every window still open, dialogs included, is released so that none outlives the test.
    for (const std::string& w : kit::windowNames()) kit::release(w);
    CompanyTest::TearDown();
  }
  static Placement at() { return {kHost, {5, 60, 880, 450}}; }
};

TEST_F(EditorTest, AddingAPositionForATakenVariableIsRefused) {
  // One position is stored first, so its variable, 2, is already taken when the dialog offers it.
  ASSERT_TRUE(savePrePrintedPosition({30, 40, 2, kAlignLeft}));
  PrePrintedPositionsEditor editor;
  editor.place(at());
  ASSERT_EQ(editor.rows().size(), 1u);

  std::string message;
  // Choosing the taken variable shows the message at once and makes Confirma refuse. A free
  // variable is then entered and confirmed.
  kit::post([&] {
    kit::setValue(PrePrintedPositionsEditor::kDialog, "CB_Vari", 2);  // "Sección": taken
    message = kit::getValue(PrePrintedPositionsEditor::kDialog, "L_Mensajes").text();
    kit::doMethod(PrePrintedPositionsEditor::kDialog, "Confirma", "Click");
    EXPECT_TRUE(kit::windowExists(PrePrintedPositionsEditor::kDialog)) << "confirm refused too";
    kit::setValue(PrePrintedPositionsEditor::kDialog, "CB_Vari", 5);
    kit::setValue(PrePrintedPositionsEditor::kDialog, "Fila", 12);
    kit::setValue(PrePrintedPositionsEditor::kDialog, "Colu", 150);
    kit::setValue(PrePrintedPositionsEditor::kDialog, "CB_Alin", 2);
    kit::doMethod(PrePrintedPositionsEditor::kDialog, "Confirma", "Click");
  });
  kit::doMethod(kHost, PrePrintedPositionsEditor::kAddButton, "Click");
  EXPECT_NE(message.find("El Código de: Datos de la Empresa y Parámetros. Ya Existe"),
            std::string::npos)
      << message;
  // The stored list is sorted by row, then column. The new position at row 12 comes before the
  // existing one at row 30, even though the grid appended it as row 2. CB_Alin item 2 comes back
  // as kAlignCenter.
  ASSERT_EQ(editor.rows().size(), 2u);
  EXPECT_EQ(kit::getValue(kHost, PrePrintedPositionsEditor::kGrid).number(), 2)
      << "the new row is appended and selected";
  const auto stored = readPrePrintedPositions();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].variable, 5);
  EXPECT_EQ(stored[0].col, 150);
  EXPECT_EQ(stored[0].align, kAlignCenter);
}

TEST_F(EditorTest, ModifyingToAnotherVariableUpdatesThatVariablesRow) {
  ASSERT_TRUE(savePrePrintedPosition({10, 10, 1, kAlignLeft}));
  ASSERT_TRUE(savePrePrintedPosition({20, 20, 4, kAlignLeft}));
  PrePrintedPositionsEditor editor;
  editor.place(at());
  kit::post([] {
    kit::setValue(PrePrintedPositionsEditor::kDialog, "CB_Vari", 4);
    kit::setValue(PrePrintedPositionsEditor::kDialog, "Fila", 77);
    kit::doMethod(PrePrintedPositionsEditor::kDialog, "Confirma", "Click");
  });
  // Grid row 1 is the variable 1 position. The dialog switches it to variable 4, which already has
  // a row. That row is the one rewritten with row 77, variable 1's row stays as it was, and two
  // positions remain.
  kit::setValue(kHost, PrePrintedPositionsEditor::kGrid, 1);
  kit::doMethod(kHost, PrePrintedPositionsEditor::kModifyButton, "Click");
  const auto stored = readPrePrintedPositions();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].variable, 1) << "the row opened stays as it was";
  EXPECT_EQ(stored[1].variable, 4);
  EXPECT_EQ(stored[1].row, 77);
}

TEST_F(EditorTest, ElementDialogChangesOneElementAndMarksIt) {
  VALORESXDEFECTOSJRECIBO();
  DrawnLayoutEditor editor;
  editor.place(at());
  ASSERT_EQ(editor.layout.front().tag, "fRazon_Soc") << "sorted by row, then column";
  // This is the queued answer for the colour picker that Btn_Color opens. It is stored as three
  // zero-padded components: 0, 128 and 255 give "000128255".
  ui.answerColour(kit::rgb(0, 128, 255));
  kit::post([] {
    const char* d = DrawnLayoutEditor::kDialog;
    kit::setValue(d, "CKB_Imprime", false);
    kit::setValue(d, "CB_Fuente", 6);  // Times New Roman
    kit::setValue(d, "Tama", 18);
    kit::setValue(d, "CKB_Cursiva", true);
    kit::doMethod(d, "Btn_Color", "Click");
    EXPECT_EQ(kit::getProperty(d, "L_Ejemplo", "FontName").text(), "Times New Roman");
    EXPECT_TRUE(kit::getProperty(d, "L_Ejemplo", "FontItalic").logical());
    kit::setValue(d, "Texto", "Empresa:");
    kit::doMethod(d, "Confirma", "Click");
  });
  // Enter on grid row 1 opens the dialog on the first element, fRazon_Soc.
  kit::setValue(kHost, DrawnLayoutEditor::kGrid, 1);
  kit::sendKey(kHost, DrawnLayoutEditor::kGrid, "Enter");
  const PrintElement& e = editor.layout.front();
  EXPECT_FALSE(e.print);
  EXPECT_EQ(e.font, "Times New Roman");
  EXPECT_EQ(e.size, 18);
  EXPECT_TRUE(e.italic);
  EXPECT_EQ(e.colour, "000128255");
  EXPECT_EQ(e.text, "Empresa:");
  EXPECT_TRUE(e.changed);
  EXPECT_FALSE(editor.layout[1].changed);
}

TEST_F(EditorTest, SizesNeverGoBelowZero) {
  VALORESXDEFECTOSJRECIBO();
  DrawnLayoutEditor editor;
  editor.place(at());
  // Twelve clicks: fRazon_Soc's 14 falls to 2, and every other element stops at 0 instead of going
  // negative.
  for (int i = 0; i < 12; ++i) kit::doMethod(kHost, DrawnLayoutEditor::kSmallerButton, "Click");
  for (const PrintElement& e : editor.layout) EXPECT_EQ(e.size, e.tag == "fRazon_Soc" ? 2 : 0);
  // One larger click lifts fNom from 0 to 1 and marks it changed.
  kit::doMethod(kHost, DrawnLayoutEditor::kLargerButton, "Click");
  EXPECT_EQ(findElement(editor.layout, "fNom")->size, 1);
  EXPECT_TRUE(findElement(editor.layout, "fNom")->changed);
}

TEST_F(EditorTest, PortraitDefaultsAfterTheQuestionAreAllStoredOnSave) {
  VALORESXDEFECTOSJRECIBOHORIZONTAL();
  DrawnLayoutEditor editor;
  editor.place(at());
  int previews = 0;
  editor.onPreview = [&] { ++previews; };

  // The first click meets a No, so the landscape layout's 64 elements stay and no preview runs.
  kit::doMethod(kHost, DrawnLayoutEditor::kPortraitButton, "Click");  // answered No
  EXPECT_EQ(editor.layout.size(), 64u);
  EXPECT_EQ(previews, 0);

  ui.answer(kit::MsgAnswer::Yes);
  kit::doMethod(kHost, DrawnLayoutEditor::kPortraitButton, "Click");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(
      ui.messages[1].text.rfind(
          "¿Carga los valores por defecto para el recibo dibujado con orientación Vertical ?", 0),
      0u);
  // After Yes, the defaults also set the orientation combo to item 1 and the left margin to 10,
  // and ask for one preview.
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(kit::getValue(kHost, "CB_Orient").number(), 1);
  EXPECT_EQ(kit::getValue(kHost, "MargIzq").number(), 10);
  ASSERT_TRUE(editor.save());

  const ResultSet rows = SQLSELECT("RcDib");
  // All 65 portrait elements are stored, one RcDib row each.
  EXPECT_EQ(rows.size(), 65u);
  // The expected values are the portrait defaults, but the stored rows are loaded over the
  // landscape defaults. Those have no fDomic1, so the overlay leaves fDomic1 out of the loaded
  // layout.
  VALORESXDEFECTOSJRECIBO();
  const PrintLayout defaults = fromValueTable(oApp().aSjRecibo);
  VALORESXDEFECTOSJRECIBOHORIZONTAL();
  CARGARCDIB();
  PrintLayout loaded = fromValueTable(oApp().aSjRecibo);
  for (const PrintElement& d : defaults) {
    const PrintElement* e = findElement(loaded, d.tag);
    if (e == nullptr) continue;  // fDomic1
    EXPECT_EQ(e->row, d.row) << d.tag;
    EXPECT_EQ(e->size, d.size) << d.tag;
    // Stored texts lose their trailing blanks, so "Empresa   " is expected back as "Empresa".
    EXPECT_EQ(e->text, d.text.substr(0, d.text.find_last_not_of(' ') + 1))
        << d.tag << ": stored texts are trimmed";
  }
}

}  // namespace
}  // namespace rd
