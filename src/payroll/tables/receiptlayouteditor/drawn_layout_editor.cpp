/*
 * Shows a print layout as a grid on a host window and edits it in memory. place loads the kind's
 * layout into the public layout vector, which the grid source reads on every redraw. The buttons
 * and the element dialog change elements there and set their changed flag, and save hands the
 * vector to saveChangedElements. A Kind supplies what differs per layout (grid name, loader,
 * defaults, host controls), so one class serves each kind. The dialog writes back only on confirm,
 * by index into layout, and a colour picked in it waits in chosenColour_ until then.
 */
#include "payroll/tables/receiptlayouteditor/drawn_layout_editor.h"

#include <cstdio>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "kit/ui/ui_host.h"
#include "payroll/tables/receiptlayout/alignments.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/layout_store.h"

namespace rd {

namespace {

// Packed colour (r + 256 g + 65536 b) of an element's colour text.
int packedColour(const std::string& colour) {
  // Anything but exactly nine digits, including the "0" of black, gives 0. Otherwise each group of
  // three digits is one channel: "000128255" gives rgb(0, 128, 255).
  if (colour.size() != 9 || colour.find_first_not_of("0123456789") != std::string::npos) return 0;
  return kit::rgb(std::stoi(colour.substr(0, 3)), std::stoi(colour.substr(3, 3)),
                  std::stoi(colour.substr(6, 3)));
}

// Returns a 1-based combo position in aLetras. An unknown font falls back to 1, so the dialog then
// shows the first font.
int fontPosition(const std::string& font) {
  const auto& fonts = oApp().aLetras;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] == font) return static_cast<int>(i) + 1;
  }
  return 1;
}

}  // namespace

// The inverse of packedColour. For example, 255 (red only) becomes "255000000", and 0 becomes the
// "0" that marks black.
std::string DrawnLayoutEditor::colourOf(int packed) {
  if (packed == 0) return "0";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d%03d%03d", packed & 0xFF, (packed >> 8) & 0xFF,
                (packed >> 16) & 0xFF);
  return buf;
}

DrawnLayoutEditor::Kind DrawnLayoutEditor::receiptKind() {
  Kind kind;
  kind.load = [] {
    // CARGARCDIB runs first so that aSjRecibo holds the company's stored rows before it is
    // converted.
    CARGARCDIB();
    return fromValueTable(oApp().aSjRecibo);
  };
  kind.defaults = [](bool landscape) {
    return defaultReceiptLayout(landscape, companyPrintSetting);
  };
  // Each entry is control, portrait value, landscape value; for example, MargSup becomes 5 for
  // portrait defaults and 10 for landscape.
  kind.hostSettings = {{"CB_Orient", 1, 2},
                       {"MargSup", 5, 10},
                       {"MargIzq", 10, 8},
                       {"MargDer", 3, 0},
                       {"Sj_EntreLinea", 4, 4}};
  return kind;
}

DrawnLayoutEditor::DrawnLayoutEditor(Kind kind) : kind_(std::move(kind)) {}

void DrawnLayoutEditor::place(const Placement& at) {
  const std::string grid = kind_.grid;
  host_ = at.window;
  const kit::Rect& a = at.area;
  // The buttons take a strip of height hBut at the bottom. The grid's height leaves that strip
  // plus a 5-pixel gap.
  const int buttonRow = a.top + a.height - hBut;
  placeControl(at, {.kind = kit::ControlKind::Grid,
                    .name = grid,
                    .rect = {a.left, a.top, a.width, a.height - hBut - 5}});
  kit::setGridColumns(host_, grid,
                      {{"Ok", 30, kit::Align::Center},
                       {"Dato a Imprimir", 200, kit::Align::Left},
                       {"Fila (mm)", 60, kit::Align::Right},
                       {"Columna (mm)", 90, kit::Align::Right},
                       {"Fuente", 100, kit::Align::Left},
                       {"Tamaño", 60, kit::Align::Right},
                       {"Negrita", 70, kit::Align::Left},
                       {"Cursiva", 70, kit::Align::Left},
                       {"Subrayado", 70, kit::Align::Left},
                       {"Alineación", 70, kit::Align::Left},
                       {"Texto Fijo", 150, kit::Align::Left},
                       {"Texto Fijo Línea 2", 150, kit::Align::Left}});
  // Grid rows are 1-based, and a row outside the layout gets an empty cell. Column 12 is the
  // default branch.
  kit::setGridSource(host_, grid, [this](int row, int column) -> kit::GridCell {
    if (row < 1 || row > static_cast<int>(layout.size())) return {};
    const PrintElement& e = layout[static_cast<std::size_t>(row - 1)];
    // Cuts to whole millimetres for display only, so 12.7 shows as "12" while the element keeps
    // 12.7.
    auto number = [](double v) { return std::to_string(static_cast<long>(v)); };
    switch (column) {
      case 1: {
        // Printed elements show a blank cell; only those not printed show "No" in bold red.
        kit::GridCell mark(e.print ? "" : "No");
        mark.foreColor = kit::rgb(200, 0, 0);
        mark.bold = true;
        return mark;
      }
      case 2:
        return e.description;
      case 3:
        return number(e.row);
      case 4:
        return number(e.col);
      case 5:
        return e.font;
      case 6:
        return std::to_string(e.size);
      case 7:
        return e.bold ? "Negrita" : "Normal";
      case 8:
        return e.italic ? "Cursiva" : "Normal";
      case 9:
        return e.underline ? "Subrayado" : "Normal";
      case 10:
        return SJPARAM_NOMALIN(e.align);
      case 11:
        return e.text;
      default:
        return e.text2;
    }
  });
  struct ButtonDef {
    const char* name;
    std::string caption;
    std::function<void()> action;
  };
  std::vector<ButtonDef> buttons{
      {kModifyButton, oApp().BtnModif, [this] { openModify(); }},
      {kLargerButton, "Aumenta Tamaño Letra", [this] { enlarge(); }},
      {kSmallerButton, "Achica Tamaño Letra", [this] { shrink(); }},
      {kPortraitButton, "Seteos Originales Vertical", [this] { defaultsPortrait(); }},
  };
  // The landscape defaults button exists only for kinds that offer them, so the buttons can number
  // four or five.
  if (kind_.landscape) {
    buttons.push_back(
        {kLandscapeButton, "Seteos Originales Horizontal", [this] { defaultsLandscape(); }});
  }
  const int count = static_cast<int>(buttons.size());
  // Buttons get equal widths with 5-pixel gaps. With an area 600 wide and 5 buttons, each is (600
  // - 20) / 5 = 116, and any remainder is left unused at the right.
  const int width = (a.width - (count - 1) * 5) / count;
  int left = a.left;
  for (const ButtonDef& b : buttons) {
    placeControl(at, {.kind = kit::ControlKind::Button,
                      .name = b.name,
                      .rect = {left, buttonRow, width, hBut},
                      .caption = b.caption});
    // The action is copied into the handler because the buttons vector is local and gone once
    // place returns.
    kit::bind(host_, b.name, kit::EventKind::Click, [action = b.action](kit::Event&) { action(); });
    left += width + 5;
  }
  kit::bind(host_, grid, kit::EventKind::DoubleClick, [this](kit::Event&) { openModify(); });
  kit::bind(host_, grid, kit::EventKind::Enter, [this](kit::Event&) { openModify(); });

  layout = kind_.load();
  // Clearing the flags means a save right after placing writes nothing. Sorting gives the grid its
  // row-then-column order.
  for (PrintElement& e : layout) e.changed = false;
  sortByPosition(layout);
  redraw();
}

void DrawnLayoutEditor::redraw(int selected) {
  kit::gridRefresh(host_, kind_.grid, static_cast<int>(layout.size()), selected, false);
}

void DrawnLayoutEditor::enlarge() {
  for (PrintElement& e : layout) {
    e.size += 1;
    e.changed = true;
  }
  // Reading the grid's current row keeps the user's selection after the refresh. Sizes have no
  // upper bound here.
  redraw(static_cast<int>(kit::getValue(host_, kind_.grid).number()));
}

void DrawnLayoutEditor::shrink() {
  for (PrintElement& e : layout) {
    // Elements already at 0 are left alone and not marked, so they are not written by a save.
    if (e.size > 0) {
      e.size -= 1;
      e.changed = true;
    }
  }
  redraw(static_cast<int>(kit::getValue(host_, kind_.grid).number()));
}

void DrawnLayoutEditor::defaultsPortrait() {
  loadDefaults(false, "¿Carga los valores por defecto para " + kind_.subject +
                          " con orientación Vertical ?");
}

void DrawnLayoutEditor::defaultsLandscape() {
  loadDefaults(true, "¿Carga los valores por defecto para " + kind_.subject +
                         " con orientación Horizontal ?");
}

void DrawnLayoutEditor::loadDefaults(bool landscape, const std::string& question) {
  const std::string text = question + oApp().Rcarro +
                           "Si confirma, la configuración del recibo configurada por el usuario "
                           "serán remplazados con los valores que asigna originalmente el software";
  // Nothing changes unless the user confirms.
  if (!xMsgYesNo(text)) return;
  // The host's settings that go with the layout, when it shows them (for the drawn receipt:
  // sheet, margins, line spacing).
  for (const HostSetting& s : kind_.hostSettings) {
    // Controls the host lacks are skipped, so a kind whose host has none of these still loads its
    // defaults.
    if (kit::controlExists(host_, s.control)) {
      kit::setValue(host_, s.control, landscape ? s.landscape : s.portrait);
    }
  }
  layout = kind_.defaults(landscape);
  // Every element is marked so that a save writes the whole default layout, not just the elements
  // that differ.
  for (PrintElement& e : layout) e.changed = true;
  sortByPosition(layout);
  redraw();
  // The preview is optional; a host that sets no onPreview gets only the grid refresh.
  if (onPreview) onPreview();
}

bool DrawnLayoutEditor::save() {
  return saveChangedElements(layout);
}

void DrawnLayoutEditor::openModify() {
  const int selected = static_cast<int>(kit::getValue(host_, kind_.grid).number());
  // The dialog opens only on a valid selected row, and never while one is already open, so only
  // one element is edited at a time.
  if (selected < 1 || selected > static_cast<int>(layout.size()) || kit::windowExists(kDialog)) {
    return;
  }
  const std::size_t index = static_cast<std::size_t>(selected - 1);
  const PrintElement& e = layout[index];
  // Clearing the previous dialog's choice means confirm keeps the element's colour unless a new
  // one is picked in this dialog.
  chosenColour_.reset();
  cTitulo = kind_.dialogTitle;
  FormMovs(kDialog, 560, 470, cTitulo, [this, index] { confirm(index); });
  auto sample = [this] { paintSample(); };
  CKB_CheckBox("CKB_Imprime", "Imprime el dato: " + e.description, 500, e.print);
  CB_ComboBox("CB_Fuente", std::string("Tipo de Letra"), oApp().aLetras, 200, fontPosition(e.font),
              sample);
  Txb_Numero("Tama", std::string("Tamaño en Puntos"), "99", sample, e.size);
  CKB_CheckBox("CKB_Negrita", "Negrita", 120, e.bold, sample);
  CKB_CheckBox("CKB_Cursiva", "Cursiva", 120, e.italic, sample);
  CKB_CheckBox("CKB_Subraya", "Subraya", 120, e.underline, sample);
  // Row and column get no sample callback because they do not affect the sample label.
  Txb_Numero("Fila", std::string("Fila (mm)"), "9999", {}, e.row);
  Txb_Numero("Colu", std::string("Columna (mm)"), "9999", {}, e.col);
  CB_ComboBox("CB_Alin", std::string("Alineación"), alignmentNames(), 120,
              SJPARAM_CODALIN(e.align));
  Txb_TextBox("Texto", 200, "Texto", "", {}, e.text, 350);
  kit::setProperty(kDialog, "Texto", "ToolTip", "Ingrese el Texto a Imprimir");
  Txb_TextBox("Texto2", 200, "Texto línea 2", "", {}, e.text2, 350);
  kit::setProperty(kDialog, "Texto2", "ToolTip", "Ingrese el Texto a Imprimir. Línea 2");
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Btn_Color",
                   .rect = {y, x, 120, 30},
                   .caption = "Cambiar Color"});
  kit::bind(kDialog, "Btn_Color", kit::EventKind::Click, [this, index](kit::Event&) {
    // The chooser starts from the element's stored colour. A cancelled chooser leaves any earlier
    // choice in place, and the sample is repainted either way.
    const auto colour = kit::ui().chooseColour("Color", packedColour(layout[index].colour));
    if (colour) chosenColour_ = *colour;
    paintSample();
  });
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Ejemplo",
                   .rect = {y + 130, x, 380, 40},
                   .caption = "Ejemplo"});
  FinFormMovs(kDialog, [this, index] { confirm(index); });
  paintSample();
  KXACTIVATE(kDialog);
}

void DrawnLayoutEditor::paintSample() {
  if (!kit::windowExists(kDialog)) return;
  // The font comes from the combo position; an out-of-range position leaves the label's font
  // unchanged, and a size of 0 or less is not applied.
  const int font = static_cast<int>(kit::getValue(kDialog, "CB_Fuente").number());
  const auto& fonts = oApp().aLetras;
  if (font >= 1 && font <= static_cast<int>(fonts.size())) {
    kit::setProperty(kDialog, "L_Ejemplo", "FontName", fonts[static_cast<std::size_t>(font - 1)]);
  }
  const double size = kit::getValue(kDialog, "Tama").number();
  if (size > 0) kit::setProperty(kDialog, "L_Ejemplo", "FontSize", size);
  kit::setProperty(kDialog, "L_Ejemplo", "FontBold", kit::getValue(kDialog, "CKB_Negrita"));
  kit::setProperty(kDialog, "L_Ejemplo", "FontItalic", kit::getValue(kDialog, "CKB_Cursiva"));
  kit::setProperty(kDialog, "L_Ejemplo", "FontUnderline", kit::getValue(kDialog, "CKB_Subraya"));
  const int selected = static_cast<int>(kit::getValue(host_, kind_.grid).number());
  int colour = 0;
  // A colour picked in this dialog wins; otherwise the sample shows the stored colour of the
  // grid's selected element.
  if (chosenColour_) {
    colour = *chosenColour_;
  } else if (selected >= 1 && selected <= static_cast<int>(layout.size())) {
    colour = packedColour(layout[static_cast<std::size_t>(selected - 1)].colour);
  }
  kit::setProperty(kDialog, "L_Ejemplo", "ForeColor", colour);
}

void DrawnLayoutEditor::confirm(std::size_t index) {
  // Every field is read back from the dialog, whether or not the user touched it, and the element
  // is marked changed.
  PrintElement& e = layout[index];
  e.print = kit::getValue(kDialog, "CKB_Imprime").logical();
  const int font = static_cast<int>(kit::getValue(kDialog, "CB_Fuente").number());
  const auto& fonts = oApp().aLetras;
  if (font >= 1 && font <= static_cast<int>(fonts.size())) {
    e.font = fonts[static_cast<std::size_t>(font - 1)];
  }
  // The size is taken as typed, with no lower limit, unlike shrink.
  e.size = static_cast<int>(kit::getValue(kDialog, "Tama").number());
  e.bold = kit::getValue(kDialog, "CKB_Negrita").logical();
  e.italic = kit::getValue(kDialog, "CKB_Cursiva").logical();
  e.underline = kit::getValue(kDialog, "CKB_Subraya").logical();
  e.row = kit::getValue(kDialog, "Fila").number();
  e.col = kit::getValue(kDialog, "Colu").number();
  // The combo gives a list position, which SJPARAM_WINPRINTALIN turns back into a printer code
  // such as 6 for centre.
  e.align = SJPARAM_WINPRINTALIN(static_cast<int>(kit::getValue(kDialog, "CB_Alin").number()));
  e.text = kit::getValue(kDialog, "Texto").text();
  e.text2 = kit::getValue(kDialog, "Texto2").text();
  // Without a pick in this dialog the stored colour text stays as it was.
  if (chosenColour_) e.colour = colourOf(*chosenColour_);
  e.changed = true;
  kit::release(kDialog);
  // The layout is not re-sorted here, so an element whose row or column changed keeps its grid
  // position. The edited row, index + 1 in the 1-based grid, stays selected.
  redraw(static_cast<int>(index) + 1);
}

}  // namespace rd
