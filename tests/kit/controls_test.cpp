/*
 * Tests of the kit's controls, each run on a window "F" that the fixture defines fresh, 700 by
 * 500. A test adds its controls with add, closes the definition with endDefine, and then drives
 * and reads them through the kit's calls by window and control name: values, properties, events
 * bound with bind, and methods run with doMethod. Some tests show the window so that sizes,
 * drawing and layout can be measured. Names are matched regardless of case: a value set on window
 * "f" is read back from "F", and a tool button "salir" is refused once "Salir" exists.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTableView>
#include <algorithm>

#include "kit/gui/internal/records.h"
#include "kit_fixture.h"
#include "support/window_fit.h"
#include "value/date.h"

namespace {

using kit::ControlKind;
using kit::EventKind;
using rd::Date;
using rd::Value;

// Each test starts from an empty window "F"; controls given no size are stacked down its left
// side.
class ControlsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit::defineWindow({.name = "F", .width = 700, .height = 500});
  }
  // Sets the kind and name on the spec and adds the control. Being a gtest ASSERT in a void
  // helper, a failure ends only this call, not the test.
  void add(ControlKind kind, const std::string& name, kit::ControlSpec spec = {}) {
    spec.kind = kind;
    spec.name = name;
    // With no width, the control goes 5 from the left at the next slot down: 25 for the first, 50
    // for the second, and so on, because top_ grows before it is used.
    if (spec.rect.width == 0) spec.rect = {5, top_ += 25, 150, 20};
    ASSERT_TRUE(kit::addControl(spec)) << name;
  }
  // The top given to the last control placed automatically.
  int top_ = 0;
};

TEST_F(ControlsTest, ValuesByControlKind) {
  add(ControlKind::Label, "L_Nombre", {.caption = "&Nombre"});
  add(ControlKind::TextBox, "Nombre", {.maxLength = 5});
  add(ControlKind::MaskBox, "Cuit", {.mask = "99-99999999-9"});
  add(ControlKind::MaskBox, "MesAnio", {.mask = "99-9999"});
  add(ControlKind::NumberBox, "Sueldo", {.mask = "999,999.99"});
  add(ControlKind::NumberBox, "Legajo", {.mask = "999,999"});
  add(ControlKind::DateBox, "Fecha");
  add(ControlKind::ComboBox, "Pcia", {.items = {"Buenos Aires", "Córdoba", "Salta"}});
  add(ControlKind::CheckBox, "Activo", {.caption = "Activo"});
  add(ControlKind::RadioGroup, "Sexo",
      {.rect = {5, 300, 150, 40}, .items = {"Masculino", "Femenino"}});
  add(ControlKind::EditBox, "Obs", {.rect = {300, 5, 200, 60}});
  add(ControlKind::Calendar, "Cal", {.rect = {300, 100, 250, 180}});
  kit::endDefine();

  // A value set on a control and the value then read back, which may differ once the control has
  // shaped it.
  struct Case {
    const char* control;
    Value set;
    Value expected;
  };
  // Traced examples: "Juan Pérez" with maxLength 5 keeps "Juan " (four letters and the space). The
  // mask "99-9999" with nothing typed reads as two blanks, the dash and four blanks. "2.345,67"
  // takes the comma as the decimal mark. A combo's 7, past its three items, reads back as 0.
  const Case cases[] = {
      {"Nombre", "Juan Pérez", "Juan "},  // cut at the maximum length
      {"Cuit", "20-12345678-9", "20-12345678-9"},
      {"MesAnio", "", "  -    "},
      {"MesAnio", "0a-2024", "0 -2024"},  // only digits fit a 9
      {"Sueldo", 1234.5, 1234.5},
      {"Sueldo", "1234.5", 1234.5},
      {"Sueldo", "-1.234", -1234},  // three digits after a single point: a thousands group
      {"Legajo", "1.234", 1234},
      {"Sueldo", "2.345,67", 2345.67},
      {"Fecha", Date::fromYmd(2024, 2, 29), Date::fromYmd(2024, 2, 29)},
      {"Fecha", "01-03-2024", Date::fromYmd(2024, 3, 1)},
      {"Fecha", Date(), Date()},
      {"Pcia", 2, 2},
      {"Pcia", 0, 0},
      {"Pcia", 7, 0},  // out of range: none
      {"Activo", true, true},
      {"Sexo", 2, 2},
      {"Sexo", 0, 0},
      {"Obs", "línea 1\nlínea 2", "línea 1\nlínea 2"},
      {"Cal", Date::fromYmd(2025, 12, 31), Date::fromYmd(2025, 12, 31)},
      {"L_Nombre", "&Apellido", "&Apellido"},
  };
  for (const auto& c : cases) {
    // The window is named "f" here but "F" on the read. setValue must still succeed, so window
    // names match regardless of case.
    EXPECT_TRUE(kit::setValue("f", c.control, c.set)) << c.control;
    EXPECT_EQ(kit::getValue("F", c.control), c.expected) << c.control << " " << describe(c.set);
  }
  // Pcia still holds 0, left by the out-of-range case that was set last.
  EXPECT_EQ(kit::getValue("F", "Pcia"), Value(0));
  // Sueldo's last value came from "2.345,67" and is shown with point thousands and a decimal
  // comma.
  EXPECT_EQ(kit::getProperty("F", "Sueldo", "Text"), Value("2.345,67"))
      << "shown with a decimal comma";
  // Unknown controls or windows read as nil and refuse a set.
  EXPECT_TRUE(kit::getValue("F", "NoExiste").isNil());
  EXPECT_TRUE(kit::getValue("NoExiste", "Nombre").isNil());
  EXPECT_FALSE(kit::setValue("F", "NoExiste", 1));
}

TEST_F(ControlsTest, ChangeEventsComeFromUserAndCodeButNotFromTheKitsOwnRewrite) {
  add(ControlKind::TextBox, "Txt");
  add(ControlKind::ComboBox, "Cb", {.items = {"a", "b"}});
  kit::endDefine();
  std::vector<std::string> changes;
  for (const char* n : {"Txt", "Cb"})
    kit::bind("F", n, EventKind::Change, [&](kit::Event& e) { changes.push_back(e.control); });
  kit::setValue("F", "Txt", "hola");
  kit::setValue("F", "Cb", 2);
  kit::setItems("F", "Cb", {"x", "y", "z"});  // refilled: back to no item, no change event
  EXPECT_EQ(kit::getValue("F", "Cb"), Value(0));
  // Exactly one event for each set made by code; refilling the combo resets it to no item without
  // adding a third.
  EXPECT_EQ(changes, (std::vector<std::string>{"Txt", "Cb"}));
}

TEST_F(ControlsTest, PropertiesOfControls) {
  add(ControlKind::Label, "Lbl", {.caption = "Título"});
  add(ControlKind::TextBox, "Txt");
  add(ControlKind::Button, "Btn", {.caption = "&Confirma", .picture = "Ok"});
  add(ControlKind::Image, "Img", {.picture = "Alerta"});
  kit::endDefine();
  struct Case {
    const char* control;
    const char* property;
    Value value;
  };
  // Each property is set and must read back unchanged.
  const Case cases[] = {
      {"Lbl", "Caption", "Otro título"},
      {"Lbl", "BackColor", kit::rgb(0, 0, 255)},
      {"Lbl", "FontBold", true},
      {"Lbl", "Left", 40},
      {"Lbl", "Width", 300},
      {"Txt", "ReadOnly", true},
      {"Txt", "CueText", "Ingrese"},
      {"Txt", "MaxLength", 12},
      {"Txt", "Password", true},
      {"Txt", "Enabled", false},
      {"Btn", "Caption", "&Salir(Esc)"},
      {"Img", "Picture", "Info"},
      {"Txt", "Visible", false},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(kit::setProperty("F", c.control, c.property, c.value)) << c.property;
    EXPECT_EQ(kit::getProperty("F", c.control, c.property), c.value) << c.property;
  }
  // A nil colour clears it, and it then reads back as nil rather than as a colour.
  EXPECT_TRUE(kit::setProperty("F", "Lbl", "BackColor", Value()));
  EXPECT_TRUE(kit::getProperty("F", "Lbl", "BackColor").isNil());
  EXPECT_FALSE(kit::setProperty("F", "Nada", "Caption", "x"));
  EXPECT_TRUE(kit::pictureExists("nav_next"));
  EXPECT_TRUE(kit::pictureExists("Help16x16"));
  EXPECT_FALSE(kit::pictureExists("no-such-picture"));
}

TEST_F(ControlsTest, VirtualGridAsksOnlyForItsCellsAndKeepsSelection) {
  add(ControlKind::Grid, "Grid_1", {.rect = {5, 5, 400, 300}});
  kit::endDefine();
  std::vector<std::string> rows = {"Liquidaciones", "Empleados", "Conceptos"};
  kit::setGridColumns("F", "Grid_1",
                      {{"Opciones", 200, kit::Align::Left}, {"Nro", 50, kit::Align::Right}});
  // Rows and columns reach the source counted from 1. rows.at throws for a row past the list, so
  // the grid must never ask for a cell outside its rows, including after the list is emptied
  // below.
  kit::setGridSource("F", "Grid_1", [&](int row, int col) -> kit::GridCell {
    return col == 1 ? rows.at(size_t(row - 1)) : std::to_string(row);
  });
  std::vector<int> moves;
  kit::bind("F", "Grid_1", EventKind::RowChange, [&](kit::Event& e) { moves.push_back(e.index); });
  std::vector<int> entered;
  kit::bind("F", "Grid_1", EventKind::Enter, [&](kit::Event& e) { entered.push_back(e.index); });

  // Three rows with row 2 selected, as getValue then shows.
  EXPECT_TRUE(kit::gridRefresh("F", "Grid_1", 3, 2, false));
  EXPECT_EQ(kit::getProperty("F", "Grid_1", "ItemCount"), Value(3));
  EXPECT_EQ(kit::gridCellText("F", "Grid_1", 3, 1), "Conceptos");
  EXPECT_EQ(kit::gridCellText("F", "Grid_1", 2, 2), "2");
  // Row 0, row 4, column 3 and column 0 all lie outside a 3-by-2 grid and read as empty text.
  for (auto [row, col] : {std::pair{0, 1}, {4, 1}, {1, 3}, {1, 0}})
    EXPECT_EQ(kit::gridCellText("F", "Grid_1", row, col), "") << row << "," << col;
  EXPECT_EQ(kit::getValue("F", "Grid_1"), Value(2));
  kit::setValue("F", "Grid_1", 3);
  EXPECT_EQ(kit::getValue("F", "Grid_1"), Value(3));
  // Enter reports the selected row, 3 after the setValue above.
  kit::sendKey("F", "Grid_1", "Enter");
  EXPECT_EQ(entered, std::vector<int>{3});
  kit::setProperty("F", "Grid_1", "ColumnTitle", "Opciones del Menú: Frecuentes", 1);
  EXPECT_EQ(kit::getProperty("F", "Grid_1", "ColumnTitle", 1),
            Value("Opciones del Menú: Frecuentes"));

  rows.clear();
  // An empty source is refreshed with no rows; the selection must fall to 0 even though 1 was
  // asked.
  EXPECT_TRUE(kit::gridRefresh("F", "Grid_1", 0, 1, true));
  EXPECT_EQ(kit::getProperty("F", "Grid_1", "ItemCount"), Value(0));
  EXPECT_EQ(kit::getValue("F", "Grid_1"), Value(0)) << "an empty grid has no row selected";
  // The first RowChange reported is row 2, the selection made by the first refresh.
  EXPECT_EQ(moves.front(), 2);
  EXPECT_FALSE(kit::gridRefresh("F", "Grid_9", 0, 0, true));
}

// Each drawn cell shows its source's colours; the source is asked once for all of a cell's parts.
TEST_F(ControlsTest, AGridDrawsEachCellFromOneAnswerOfItsSource) {
  add(ControlKind::Grid, "Grid_1", {.rect = {5, 5, 400, 300}});
  kit::endDefine();
  kit::setGridColumns("F", "Grid_1", {{"Opciones", 200}, {"Nro", 50}});
  int asked = 0;
  kit::setGridSource("F", "Grid_1", [&](int row, int col) {
    ++asked;
    kit::GridCell cell(std::to_string(row) + "." + std::to_string(col));
    cell.foreColor = kit::rgb(0, 0, 255);
    // Source rows count from 1: row 1 is odd and yellow, row 2 grey. So view row 0 is yellow, as
    // the check below expects.
    cell.backColor = row % 2 == 0 ? kit::rgb(230, 230, 230) : kit::rgb(250, 200, 0);
    cell.picture = col == 1 ? "Ok" : "";
    return cell;
  });
  kit::gridRefresh("F", "Grid_1", 3, 0, false);
  showWindow("F");
  auto* view = qobject_cast<QTableView*>(kit::detail::findControl("F", "Grid_1")->widget.data());
  ASSERT_NE(view, nullptr);
  // Counting starts after the refresh and the show, so only the asks made by this one grab are
  // counted.
  asked = 0;
  const QImage drawn = view->viewport()->grab().toImage();
  EXPECT_GT(asked, 0);
  // Three rows of two columns make six cells; text, colours and picture all come from the one
  // answer for each cell.
  EXPECT_LE(asked, 3 * 2) << "one answer a cell";
  for (int row = 0; row < 3; ++row) {
    // The point lies 45 pixels into the second column, which is 50 wide, and just below the row's
    // top. It is read as that cell's background colour.
    const QPoint inCell(view->columnViewportPosition(1) + 45, view->rowViewportPosition(row) + 2);
    EXPECT_EQ(drawn.pixelColor(inCell), row % 2 == 1 ? QColor(230, 230, 230) : QColor(250, 200, 0))
        << "row " << row + 1;
  }
}

TEST_F(ControlsTest, StatusBarItemsToolBarAndTabs) {
  add(ControlKind::StatusBar, "StatusBar");
  add(ControlKind::ToolBar, "ToolBar", {.rect = {0, 0, 0, 64}});
  add(ControlKind::Tab, "Tab_1", {.rect = {5, 100, 400, 200}, .items = {"Datos", "Familia"}});
  add(ControlKind::TextBox, "EnPagina2", {.rect = {5, 5, 100, 20}, .parent = "Tab_1", .page = 2});
  kit::endDefine();
  kit::setStatusItems(
      "F", "StatusBar",
      {{.width = 200},
       {.width = 250, .text = "Imprimir solo la Página actual", .raised = true, .picture = "Print"},
       {},
       {.progress = true}});
  EXPECT_EQ(kit::getProperty("F", "StatusBar", "Item", 2), Value("Imprimir solo la Página actual"));
  EXPECT_TRUE(kit::setProperty("F", "StatusBar", "Item", "jperez", 2));
  EXPECT_EQ(kit::getProperty("F", "StatusBar", "Item", 2), Value("jperez"));
  // Progress is taken on a scale whose maximum has just been set to 20.
  EXPECT_TRUE(kit::setProperty("F", "StatusBar", "ProgressMax", 20));
  EXPECT_TRUE(kit::setProperty("F", "StatusBar", "Progress", 5));
  EXPECT_EQ(kit::getProperty("F", "StatusBar", "Progress"), Value(5));
  EXPECT_TRUE(kit::setProperty("F", "StatusBar", "Item", "más allá", 6));  // added on demand
  EXPECT_EQ(kit::getProperty("F", "StatusBar", "Item", 6), Value("más allá"));

  int manual = 0;
  ASSERT_TRUE(kit::addToolButton("F", "ToolBar",
                                 {.name = "oBut2",
                                  .caption = "&Manual",
                                  .picture = "Help",
                                  .menu = {{"&Manual del Aplicativo", [&] { ++manual; }}}}));
  ASSERT_TRUE(kit::addToolButton("F", "ToolBar", {.name = "Salir", .caption = "&Salir(Esc)"}));
  EXPECT_EQ(kit::controlKind("F", "oBut2"), ControlKind::ToolButton);
  // Refused because "Salir" already exists: control names also match regardless of case.
  EXPECT_FALSE(kit::addToolButton("F", "ToolBar", {.name = "salir"}));

  // A tab's value is its page counted from 1, and a new tab starts on page 1.
  EXPECT_EQ(kit::getValue("F", "Tab_1"), Value(1));
  kit::setValue("F", "Tab_1", 2);
  EXPECT_EQ(kit::getValue("F", "Tab_1"), Value(2));
  EXPECT_TRUE(kit::setProperty("F", "Tab_1", "PageImage", "Edit", 2));
  // Tab_1 has two pages, so page 3 cannot take an image.
  EXPECT_FALSE(kit::setProperty("F", "Tab_1", "PageImage", "Edit", 3));
  EXPECT_TRUE(kit::controlExists("F", "EnPagina2"));
}

// What a screen and its tests read to know that a text shows whole: the width a text takes, the
// width a control's text needs, and where a control stands.
TEST_F(ControlsTest, TextWidthsAndTheHolderOfAControl) {
  const std::string longText = "Aportes Jubilatorios: Período Depositado (Ley 17.250)";
  add(ControlKind::Label, "L_Corta", {.rect = {5, 5, 100, 20}, .caption = "&Banco"});
  add(ControlKind::Label, "L_Larga", {.rect = {5, 30, 100, 20}, .caption = longText});
  add(ControlKind::Button, "Confirma", {.rect = {5, 55, 200, 30}, .caption = "&Confirma (F10)"});
  add(ControlKind::Grid, "Grid_1", {.rect = {5, 90, 300, 100}});
  add(ControlKind::Tab, "Tab_1", {.rect = {320, 5, 300, 200}, .items = {"Uno", "Dos"}});
  add(ControlKind::TextBox, "EnPagina2", {.rect = {5, 5, 100, 20}, .parent = "Tab_1", .page = 2});
  kit::endDefine();
  // Column 1 is given only 20 pixels for a source text of "1.234.567,89", so it needs more than it
  // has.
  kit::setGridColumns("F", "Grid_1", {{"Importe", 20}, {"Concepto", 200}});
  kit::setGridSource("F", "Grid_1",
                     [](int, int c) { return kit::GridCell(c == 1 ? "1.234.567,89" : "Sueldo"); });
  kit::gridRefresh("F", "Grid_1", 2, 1, false);
  showWindow("F");

  const int wide = kit::textWidth("F", longText);
  EXPECT_GT(wide, 250);
  EXPECT_EQ(kit::textWidth("F", "&Banco"), kit::textWidth("F", "Banco")) << "the mark takes none";
  EXPECT_GT(kit::textWidth("F", "Banco", true), kit::textWidth("F", "Banco"));
  // TextWidth is the width a control's text needs; for a grid, the index picks the column.
  const auto needs = [](const char* c, int i = 0) {
    return kit::getProperty("F", c, "TextWidth", i).number();
  };
  EXPECT_LE(needs("L_Corta"), 100);
  // The long caption needs at least its full width, though its label is only 100 wide.
  EXPECT_GE(needs("L_Larga"), wide) << "cut at 100";
  // A button needs more than its caption alone, yet this one still fits in its 200 pixels.
  EXPECT_GT(needs("Confirma"), kit::textWidth("F", "Confirma (F10)"));
  EXPECT_LE(needs("Confirma"), 200);
  EXPECT_GT(needs("Grid_1", 1), 20) << "the amount does not fit its 20 pixels";
  EXPECT_GT(needs("Grid_1", 1), kit::textWidth("F", "1.234.567,89"));
  EXPECT_EQ(needs("Grid_1", 3), 0) << "no such column";

  EXPECT_EQ(kit::getProperty("F", "EnPagina2", "Parent"), Value("Tab_1"));
  EXPECT_EQ(kit::getProperty("F", "EnPagina2", "Page"), Value(2));
  EXPECT_EQ(kit::getProperty("F", "Grid_1", "Parent"), Value(""));
  EXPECT_EQ(kit::getProperty("F", "Grid_1", "Page"), Value(0));
  // The page area is a little narrower than the tab's 300, and shorter than its 200.
  EXPECT_GT(kit::getProperty("F", "Tab_1", "PageWidth").number(), 280);
  EXPECT_LE(kit::getProperty("F", "Tab_1", "PageWidth").number(), 300);
  EXPECT_LT(kit::getProperty("F", "Tab_1", "PageHeight").number(), 200) << "less the tab row";
}

// A label's text against its box: taller (cut, or scrolled in a label that scrolls), or with a
// word wider than a label that wraps (cut at the side); what the fit checker makes of each.
TEST_F(ControlsTest, LabelsThatWrapOrScrollTellWhatTheirTextNeeds) {
  std::string rows;
  // Twelve lines make the text much taller than its 80-pixel box.
  for (int i = 1; i <= 12; ++i) rows += "Legajo " + std::to_string(i) + ": sin C.U.I.L.\n";
  // One word with no break point, wider than a 100-pixel label.
  const std::string word = "RG5008AnexoIV20221101RG5008AnexoIV20221101";
  struct Case {
    const char* name;
    std::string text;
    bool scrolls;
    bool taller, wider, scrollBar, fault;
  };
  // The columns are: scrolls, taller, wider, scroll bar, fault. A tall text that wraps is cut and
  // counts as a fault. The same text in a scrolling label gets a scroll bar and no fault. A word
  // too wide is a fault either way. Closing line breaks do not make a scrolling label taller.
  const Case cases[] = {
      {"L_Corta", "Sueldo Básico", false, false, false, false, false},
      {"L_Renglones", rows, false, true, false, false, true},
      {"L_Palabra", word, false, false, true, false, true},
      {"L_CortaQueCorre", "Sueldo Básico\n\n\n\n\n\n", true, false, false, false, false},
      {"L_RenglonesQueCorren", rows, true, true, false, true, false},
      {"L_PalabraQueCorre", word, true, false, true, false, true},
  };
  int left = 5;
  for (const Case& c : cases) {
    add(ControlKind::Label, c.name,
        {.rect = {left, 5, 100, 80}, .caption = c.text, .scrolls = c.scrolls});
    kit::setProperty("F", c.name, "Border", true);
    // The labels stand side by side, 110 apart, each 100 wide.
    left += 110;
  }
  kit::endDefine();
  showWindow("F");
  // Each fault line starts with the window, then the control name and a colon.
  const std::vector<std::string> faults = rdtest::fitFaults("F");
  for (const Case& c : cases) {
    const auto number = [&c](const char* property) {
      return kit::getProperty("F", c.name, property).number();
    };
    EXPECT_EQ(number("TextHeight") > number("Height"), c.taller) << c.name;
    EXPECT_EQ(number("WrappedWidth") > number("Width"), c.wider) << c.name;
    EXPECT_EQ(kit::getProperty("F", c.name, "Scrolls").logical(), c.scrolls) << c.name;
    EXPECT_EQ(kit::getProperty("F", c.name, "ScrollBar").logical(), c.scrollBar) << c.name;
    const bool named = std::any_of(faults.begin(), faults.end(), [&c](const std::string& f) {
      // rfind at position 0 tests only whether the line starts with "F <name>:".
      return f.rfind(std::string("F ") + c.name + ":", 0) == 0;
    });
    EXPECT_EQ(named, c.fault) << c.name << rdtest::listed(faults);
  }
  EXPECT_EQ(kit::getValue("F", "L_CortaQueCorre").text(), "Sueldo Básico\n\n\n\n\n\n")
      << "the closing line breaks are left out of what shows, not out of the value";

  // A text that changes to fit its box no longer scrolls.
  kit::setValue("F", "L_RenglonesQueCorren", "Legajo 1: sin C.U.I.L.");
  EXPECT_FALSE(kit::getProperty("F", "L_RenglonesQueCorren", "ScrollBar").logical());
}

// Buttons that share the whole width of a window that does not resize all stay on the bar, none
// behind its overflow mark nor under its lower edge.
// g++ 12 false positives inside std::string, where it inlines the copies of the button names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
TEST_F(ControlsTest, ToolButtonsSharingTheWholeWidthStayOnTheBar) {
  add(ControlKind::ToolBar, "ToolBar", {.rect = {0, 0, 0, 60}});
  kit::endDefine();
  // Each button gets a ninth of the client width. At 700 that is 77 each, or 693 in all, with the
  // division's remainder left over.
  const int width = kit::clientRect("F").width;
  const int count = 9;
  for (int i = 1; i <= count; ++i)
    ASSERT_TRUE(kit::addToolButton("F", "ToolBar",
                                   {.name = "B" + std::to_string(i),
                                    .caption = "&" + std::to_string(i) + ".Botón",
                                    .width = width / count,
                                    .height = 60}));
  showWindow("F");
  const double barHeight = kit::getProperty("F", "ToolBar", "Height").number();
  // Each button must stay visible, end within the client width, and end within the bar's height.
  for (int i = 1; i <= count; ++i) {
    const std::string b = "B" + std::to_string(i);
    EXPECT_TRUE(kit::getProperty("F", b, "Visible").logical()) << b;
    EXPECT_LE(
        kit::getProperty("F", b, "Left").number() + kit::getProperty("F", b, "Width").number(),
        width)
        << b;
    EXPECT_LE(
        kit::getProperty("F", b, "Top").number() + kit::getProperty("F", b, "Height").number(),
        barHeight)
        << b;
  }
}
#pragma GCC diagnostic pop

TEST_F(ControlsTest, MenuBarDocksOnTopAndItsMenusOpenWithAltAndTheirMnemonic) {
  add(ControlKind::MenuBar, "MenuPrincipal");
  add(ControlKind::ToolBar, "ToolBar", {.rect = {0, 0, 0, 40}});
  add(ControlKind::TextBox, "Nombre", {.rect = {5, 80, 150, 20}});
  kit::endDefine();
  std::vector<std::string> ran;
  // Builds an item captioned with a mnemonic mark whose action records the bare caption.
  auto item = [&ran](const std::string& caption) {
    return kit::MenuItem{"&" + caption, [&ran, caption] { ran.push_back(caption); }};
  };
  // Menus and items are counted from 1: Archivos holds Empleados, a separator (the empty item) and
  // the submenu Tablas Fijas with Provincias; Ayuda holds Acerca.
  ASSERT_TRUE(kit::setMenuBar(
      "F", "MenuPrincipal",
      {{"&Archivos", {}, {item("Empleados"), {}, {"&Tablas Fijas", {}, {item("Provincias")}}}},
       {"A&yuda", {}, {item("Acerca")}}}));
  // Only a menu bar control takes a menu.
  EXPECT_FALSE(kit::setMenuBar("F", "ToolBar", {}));
  kit::addHotKey("F", "Esc", [&ran] { ran.push_back("Salir"); });
  showWindow("F");
  EXPECT_EQ(kit::controlKind("F", "MenuPrincipal"), ControlKind::MenuBar);
  EXPECT_EQ(kit::getProperty("F", "MenuPrincipal", "MenuCount"), Value(2));
  // The menu bar sits at the top and pushes the tool bar down by its own height.
  EXPECT_EQ(kit::getProperty("F", "MenuPrincipal", "Top"), Value(0));
  EXPECT_EQ(kit::getProperty("F", "MenuPrincipal", "Height"), Value(kit::kMenuBarHeight));
  EXPECT_EQ(kit::getProperty("F", "ToolBar", "Top"), Value(kit::kMenuBarHeight));

  // Alt+A drops "&Archivos" down with its first item marked: Enter runs it and closes it.
  kit::setFocus("F", "Nombre");
  // The menu bar's value is the open menu's position, or 0 when none is open.
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), Value(0));
  kit::sendKey("F", "Nombre", "Alt+A");
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), Value(1));
  kit::sendKey("F", "Nombre", "Enter");
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), Value(0));
  // The arrows pass the separator and open the submenu; Esc closes the menu, not the window.
  kit::sendKey("F", "Nombre", "Alt+A");
  // Down passes the separator to Tablas Fijas, Right opens its submenu, and Enter runs Provincias.
  for (const char* key : {"Down", "Right", "Enter"}) kit::sendKey("F", "Nombre", key);
  // The mnemonic y of "A&yuda" opens the second menu.
  kit::sendKey("F", "Nombre", "Alt+Y");
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), Value(2));
  // Esc only closes the menu: the window's Esc hot key would record "Salir", which the list below
  // lacks.
  kit::sendKey("F", "Nombre", "Esc");
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), Value(0));
  EXPECT_EQ(ran, (std::vector<std::string>{"Empleados", "Provincias"}));

  // Clicks by position: the menu, its item and the items of a submenu.
  kit::sendKey("F", "Nombre", "Alt+A");
  // Ayuda, then its first item: this runs Acerca.
  EXPECT_TRUE(kit::doMethod("F", "MenuPrincipal", "Click", {2, 1}));
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), Value(0));  // closed before the item acted
  // Archivos, then its third item Tablas Fijas, then Provincias.
  EXPECT_TRUE(kit::doMethod("F", "MenuPrincipal", "Click", {1, 3, 1}));
  EXPECT_FALSE(kit::doMethod("F", "MenuPrincipal", "Click", {1, 2}));  // the separator
  EXPECT_FALSE(kit::doMethod("F", "MenuPrincipal", "Click", {1, 3}));  // a submenu
  // There is no third menu.
  EXPECT_FALSE(kit::doMethod("F", "MenuPrincipal", "Click", {3, 1}));
  EXPECT_EQ(ran, (std::vector<std::string>{"Empleados", "Provincias", "Acerca", "Provincias"}));
}

TEST_F(ControlsTest, CanvasPaintsThroughItsHandler) {
  add(ControlKind::Canvas, "PAGEPREVIEW1", {.rect = {5, 5, 300, 200}});
  kit::endDefine();
  int painted = 0, width = 0;
  kit::setPaintHandler("F", "PAGEPREVIEW1", [&](kit::Painter& p, int w, int h) {
    ++painted;
    width = w;
    p.fillRect(0, 0, w, h, kit::rgb(255, 255, 255));
    p.setFont("Liberation Sans", 10, true);
    p.drawTextInRect(0, 0, w, 20, "Página 1", 1);
    EXPECT_NE(p.native(), nullptr);
  });
  // The handler receives the content size, so it paints 800 wide although the canvas is 300.
  kit::setProperty("F", "PAGEPREVIEW1", "ContentWidth", 800);
  kit::setProperty("F", "PAGEPREVIEW1", "ContentHeight", 1100);
  showWindow("F");
  // The refresh is asked for, and the events are run so that the paint happens before the checks.
  kit::doMethod("F", "PAGEPREVIEW1", "Refresh");
  kit::processEventsTakingInput();
  EXPECT_GT(painted, 0);
  EXPECT_EQ(width, 800);
  EXPECT_TRUE(kit::setProperty("F", "PAGEPREVIEW1", "ScrollY", 300));
  EXPECT_EQ(kit::getProperty("F", "PAGEPREVIEW1", "ScrollY"), Value(300));
}

TEST_F(ControlsTest, ButtonsAndSideButtonsReportTheirClicks) {
  // A box with two side buttons, whose clicks report the button's position from 1.
  add(ControlKind::ButtonBox, "Categoria", {.buttons = 2});
  add(ControlKind::Button, "Confirma", {.caption = "&Confirma(F10)"});
  kit::endDefine();
  std::vector<std::string> clicks;
  kit::bind("F", "Categoria", EventKind::ButtonClick,
            [&](kit::Event& e) { clicks.push_back(e.control + std::to_string(e.index)); });
  kit::bind("F", "Confirma", EventKind::Click, [&](kit::Event& e) { clicks.push_back(e.control); });
  // With no index the click goes to button 1; index 3 is past the box's two buttons.
  EXPECT_TRUE(kit::doMethod("F", "Categoria", "Click"));
  EXPECT_TRUE(kit::doMethod("F", "Categoria", "Click", {2}));
  EXPECT_FALSE(kit::doMethod("F", "Categoria", "Click", {3}));
  EXPECT_TRUE(kit::doMethod("F", "Confirma", "Click"));
  kit::setEnabled("F", "Confirma", false);
  kit::doMethod("F", "Confirma", "Click");  // a disabled button does not act
  EXPECT_EQ(clicks, (std::vector<std::string>{"Categoria1", "Categoria2", "Confirma"}));
}

TEST_F(ControlsTest, GridRowsAndPicturesTakeTheUsersDoubleClicksAndClicks) {
  add(ControlKind::Grid, "Grid_1");
  add(ControlKind::Image, "Logo");
  kit::endDefine();
  kit::setGridColumns("F", "Grid_1", {{"Nombre", 100}});
  // Source texts are row numbers; rows are not read here.
  kit::setGridSource("F", "Grid_1",
                     [](int row, int) { return kit::GridCell(std::to_string(row)); });
  // Three rows with row 2 selected.
  kit::gridRefresh("F", "Grid_1", 3, 2, false);
  std::vector<std::string> events;
  kit::bind("F", "Grid_1", EventKind::DoubleClick,
            [&](kit::Event& e) { events.push_back("fila " + std::to_string(e.index)); });
  kit::bind("F", "Logo", EventKind::Click, [&](kit::Event& e) { events.push_back(e.control); });
  // With no index, the selected row 2 is the one double-clicked.
  EXPECT_TRUE(kit::doMethod("F", "Grid_1", "DoubleClick"));  // the selected row
  EXPECT_TRUE(kit::doMethod("F", "Grid_1", "DoubleClick", {3}));
  // Row 4 is past the grid's three rows.
  EXPECT_FALSE(kit::doMethod("F", "Grid_1", "DoubleClick", {4}));
  EXPECT_TRUE(kit::doMethod("F", "Logo", "Click"));
  kit::setEnabled("F", "Grid_1", false);
  kit::setEnabled("F", "Logo", false);
  // Disabled controls refuse the clicks, and the list gets nothing more.
  EXPECT_FALSE(kit::doMethod("F", "Grid_1", "DoubleClick"));
  EXPECT_FALSE(kit::doMethod("F", "Logo", "Click"));
  EXPECT_EQ(events, (std::vector<std::string>{"fila 2", "fila 3", "Logo"}));
}

TEST_F(ControlsTest, TimerFiresWhileEnabled) {
  add(ControlKind::Timer, "Timer1");
  kit::endDefine();
  int ticks = 0;
  // The handler releases the window on its second tick, which ends activate.
  kit::bind("F", "Timer1", EventKind::Timer, [&](kit::Event&) {
    if (++ticks == 2) kit::release("F");
  });
  kit::setProperty("F", "Timer1", "Interval", 5);
  kit::setProperty("F", "Timer1", "Enabled", true);
  kit::activate("F");
  // activate returns only after the release, so exactly two ticks ran.
  EXPECT_EQ(ticks, 2);
}

}  // namespace
