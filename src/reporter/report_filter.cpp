/*
 * Builds and runs the range-filter window of a report. A grid lists the fields, and each
 * non-logical field gets a pair of bound controls; every pair is placed at the same spot and stays
 * hidden until its grid row is chosen. Filtro lays out the window and binds its events. A row
 * change calls Filtro_Dato to swap which bounds are visible, Borrar clears every bound, and
 * Confirma reads the bounds through boundValue and turns them into where-map conditions with
 * addRangeConditions. The grid's first column asks Filtro_Chequea, so a field that has a bound
 * shows the Ok picture.
 */
#include "reporter/report_filter.h"

#include <algorithm>

#include "common/helpers/convert.h"
#include "core/app/app_gral.h"
#include "data/dictionary/field_links.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// The type letters this file treats as numbers: each gets a number box, a numeric empty value and
// numeric conversion of its bounds.
bool isNumberType(const std::string& t) {
  return t == "N" || t == "B" || t == "I";
}

// The value that stands in for an unset bound: 0 for numbers, an empty Date for dates and an empty
// text for every other type.
Value emptyOf(const DiccField& f) {
  if (isNumberType(f.Tipo)) return Value(0.0);
  if (f.Tipo == "D") return Value(Date());
  return Value("");
}

// A bound counts as unset when it is nil, zero, an empty date or empty as text, so a bound of
// exactly 0 never becomes a condition of its own.
bool isEmptyBound(const Value& v) {
  if (v.isNil()) return true;
  if (v.isNumber()) return v.number() == 0;
  if (v.isDate()) return v.date().empty();
  return KX_CONVASTR(v).empty();
}

// Compares as numbers or as dates only when both sides are of that kind; a mixed pair, such as a
// number against a text, is compared by the text forms.
bool greater(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) return a.number() > b.number();
  if (a.isDate() && b.isDate()) return a.date() > b.date();
  return KX_CONVASTR(a) > KX_CONVASTR(b);
}

// Unique while the program runs: each filter window gets the next number.
int nextFilterNumber() {
  // Static, so the count goes on across ReportFilter objects and no two filter windows share a
  // name.
  static int n = 0;
  return ++n;
}

}  // namespace

void addRangeConditions(WhereMap& where, const DiccField& field, Value lower, Value upper) {
  // Logical fields never take a range.
  if (field.Tipo == "L") return;
  // Both bounds unset (both empty, or both 0) add nothing; with one set, the other is filled with
  // the type's empty value.
  if (isEmptyBound(lower) && isEmptyBound(upper)) return;
  if (isEmptyBound(lower)) lower = emptyOf(field);
  if (isEmptyBound(upper)) upper = emptyOf(field);
  if (isNumberType(field.Tipo)) {
    // Numeric bounds are converted with KX_CONVANUM so that a typed or picked text still compares
    // and binds as a number.
    lower = KX_CONVANUM(lower);
    upper = KX_CONVANUM(upper);
  }
  // Worked: a number field with lower unset and upper 50 gives Campo>=0 and Campo<=50; lower 80
  // with upper 20 is swapped into >=20 and <=80.
  if (greater(lower, upper)) std::swap(lower, upper);
  where.set(field.Campo + ">=", lower);
  where.set(field.Campo + "<=", upper);
}

// An empty title is replaced by a fixed caption. The window name takes the next counter value, so
// the first filter built is Form_ListSel1.
ReportFilter::ReportFilter(DiccFields fields, std::string title)
    : aStruFiltro(std::move(fields)),
      cTituloFiltro(title.empty() ? "Nombre de Tabla sin Especificar" : std::move(title)),
      cFormFiltro("Form_ListSel" + std::to_string(nextFilterNumber())) {}

// Adds the two hidden bound controls of one field: the lower one at left, the upper one a bound
// width plus 40 further right. The control kind comes from the field: a combo for a code list, a
// button box for a lookup, then a date, number or text box.
void ReportFilter::buildBounds(const DiccField& f, int top, int left, int width) {
  const std::string win = cFormFiltro;
  for (const std::string& name : {lowerName(f), upperName(f)}) {
    const int col = name == lowerName(f) ? left : left + width + 40;
    kit::ControlSpec spec{.name = name, .rect = {col, top, width, h}};
    if (!f.ComboBox.empty()) {
      spec.kind = kit::ControlKind::ComboBox;
      spec.items = comboNames(f.ComboBox);
      // The empty first item lets a combo be left unset, and boundValue counts on it being at the
      // front.
      spec.items.insert(spec.items.begin(), "");
    } else if (!f.CodeBlock.empty()) {
      spec.kind = kit::ControlKind::ButtonBox;
      spec.maxLength = std::max(f.Longitud, 1);
      spec.rect.width = 120;
    } else if (f.Tipo == "D") {
      // The date box with its calendar button "Btn_" + name.
      const int saveX = x;
      // x is set to top for the dateBox call and put back afterwards, so the value Filtro reads
      // later is unchanged.
      x = top;
      dateBox(name, col, 110, Date());
      x = saveX;
      // This branch skips the common addControl below, so the date box and its Btn_ button are
      // hidden here.
      for (const std::string& c : {name, "Btn_" + name}) kit::setProperty(win, c, "Visible", false);
      continue;
    } else if (isNumberType(f.Tipo)) {
      spec.kind = kit::ControlKind::NumberBox;
      if (!f.InputMask.empty()) {
        spec.mask = f.InputMask;
      } else if (f.Tipo == "I") {
        spec.mask = "99999999";
      } else if (f.Tipo == "B") {
        spec.mask = "999999999999.99";
      } else {
        // Worked: Longitud 10 with Deci 2 gives seven 9s followed by .99; at least one 9 always
        // stands before the point.
        spec.mask = std::string(static_cast<size_t>(std::max(f.Longitud - f.Deci - 1, 1)), '9');
        if (f.Deci > 0) spec.mask += "." + std::string(static_cast<size_t>(f.Deci), '9');
      }
    } else {
      spec.kind = kit::ControlKind::TextBox;
      // Memo fields are limited to 150 characters; other text fields take their declared length,
      // at least 1.
      spec.maxLength = f.Tipo == "M" ? 150 : std::max(f.Longitud, 1);
      if (!f.InputMask.empty()) {
        spec.kind = kit::ControlKind::MaskBox;
        spec.mask = f.InputMask;
      }
    }
    kit::addControl(spec);
    kit::setProperty(win, name, "Visible", false);
    if (!f.CodeBlock.empty()) {
      // The looked-up name beside the code; the side button opens the lookup.
      const std::string label = "N_" + name;
      // The N_ label sits one row below the bound and starts hidden. Filtro_Dato shows it together
      // with its box.
      kit::addControl(
          {.kind = kit::ControlKind::Label, .name = label, .rect = {col, top + h, width, h}});
      kit::setProperty(win, label, "Visible", false);
      const std::string lookup = f.CodeBlock;
      // The lambdas capture every name by value because they run after buildBounds returns. A
      // missing lookup or an empty code leaves the caption empty.
      auto showName = [win, name, label, lookup] {
        const FieldLookup* l = findLookup(lookup);
        const Value code = kit::getValue(win, name);
        kit::setProperty(win, label, "Caption",
                         l && l->nameOf && !KX_CONVASTR(code).empty() ? l->nameOf(code) : "");
      };
      // Opens the lookup with the current code, stores the chosen code as text, and refreshes the
      // name label.
      auto pick = [win, name, lookup, showName] {
        if (const FieldLookup* l = findLookup(lookup); l && l->pick) {
          kit::setValue(win, name, Value(KX_CONVASTR(l->pick(kit::getValue(win, name)))));
          showName();
        }
      };
      kit::bind(win, name, kit::EventKind::ButtonClick, [pick](kit::Event&) { pick(); });
      setBoxAction(win, name, pick);  // the lookup key (F7)
      kit::bind(win, name, kit::EventKind::LostFocus, [showName](kit::Event&) { showName(); });
    }
  }
}

// A plain control gives its value as it is; a combo gives the chosen item, which is turned into a
// code here.
Value ReportFilter::boundValue(const DiccField& f, const std::string& control) const {
  const Value v = kit::getValue(cFormFiltro, control);
  if (f.ComboBox.empty()) return v;
  // A combo gives the position of the name chosen (the first item is the empty one).
  const int position = static_cast<int>(v.number()) - 1;
  // Worked: item 1 (the empty one), or the 0 that Filtro_Borra sets, gives nil. Item 3 gives
  // position 2, which is codes[1] when there are codes and 2 itself when names go by position. A
  // position past the codes gives nil.
  if (position < 1) return Value();
  const std::vector<Value> codes = comboCodes(f.aCodigos);
  if (codes.empty()) return Value(static_cast<double>(position));
  return position <= static_cast<int>(codes.size()) ? codes[static_cast<size_t>(position - 1)]
                                                    : Value();
}

// Answers for the grid whether row nRow (1-based) has a bound. Out-of-range rows, logical fields
// and fields without bound controls in the window answer false.
bool ReportFilter::Filtro_Chequea(int nRow) const {
  if (nRow < 1 || nRow > static_cast<int>(aStruFiltro.size())) return false;
  const DiccField& f = aStruFiltro[static_cast<size_t>(nRow - 1)];
  if (f.Tipo == "L" || !kit::controlExists(cFormFiltro, lowerName(f))) return false;
  return !isEmptyBound(boundValue(f, lowerName(f))) || !isEmptyBound(boundValue(f, upperName(f)));
}

// Hides the controls of the previously shown row and shows those of nRow, including its N_ label
// and Btn_ button where they exist. shown_ keeps the row for the next call.
void ReportFilter::Filtro_Dato(int nRow) {
  const std::string win = cFormFiltro;
  auto show = [&](int row, bool on) {
    if (row < 1 || row > static_cast<int>(aStruFiltro.size())) return;
    const DiccField& f = aStruFiltro[static_cast<size_t>(row - 1)];
    if (f.Tipo == "L") return;
    for (const std::string& name : {lowerName(f), upperName(f)}) {
      for (const std::string& c : {name, "N_" + name, "Btn_" + name})
        if (kit::controlExists(win, c)) kit::setProperty(win, c, "Visible", on);
    }
  };
  show(shown_, false);
  shown_ = nRow;
  show(shown_, true);
  // The Entre and y labels show only for a valid row that has bounds, so row 0 or a logical field
  // hides them.
  const bool bounded = nRow >= 1 && nRow <= static_cast<int>(aStruFiltro.size()) &&
                       aStruFiltro[static_cast<size_t>(nRow - 1)].Tipo != "L";
  for (const char* label : {"L_Entre", "L_Y"}) kit::setProperty(win, label, "Visible", bounded);
  // Redraws the grid so the Ok mark of the row just left reflects its bounds.
  kit::doMethod(win, "Grid_Filtro", "Refresh");
}

// Rebuilds result_ from scratch out of every field that has bound controls, then releases the
// window.
void ReportFilter::Filtro_Confirma() {
  result_ = WhereMap();
  for (const DiccField& f : aStruFiltro) {
    if (f.Tipo == "L" || !kit::controlExists(cFormFiltro, lowerName(f))) continue;
    addRangeConditions(result_, f, boundValue(f, lowerName(f)), boundValue(f, upperName(f)));
  }
  kit::release(cFormFiltro);
}

// Clears every bound: combos and plain number boxes to 0, dates to an empty Date, lookup boxes and
// texts to an empty text. Each of these reads back as unset in isEmptyBound.
void ReportFilter::Filtro_Borra() {
  for (const DiccField& f : aStruFiltro) {
    if (f.Tipo == "L") continue;
    for (const std::string& name : {lowerName(f), upperName(f)}) {
      if (!kit::controlExists(cFormFiltro, name)) continue;
      const bool combo = !f.ComboBox.empty();
      const bool number = f.ComboBox.empty() && f.CodeBlock.empty() && isNumberType(f.Tipo);
      kit::setValue(cFormFiltro, name,
                    combo || number ? Value(0.0)
                    : f.Tipo == "D" ? Value(Date())
                                    : Value(""));
    }
  }
  kit::doMethod(cFormFiltro, "Grid_Filtro", "Refresh");
}

WhereMap ReportFilter::Filtro() {
  const AppGral& app = oApp();
  const std::string win = cFormFiltro;
  // result_ is reset first, so closing the window without confirming returns an empty where-map.
  result_ = WhereMap();
  shown_ = 0;
  FormMovs(win, app.nWidth, app.nHeight, cTituloFiltro, [this] { Filtro_Confirma(); });
  kit::setWindowProperty(win, "Caption", Value(cTituloFiltro));
  // Worked: an app 1200 wide gives a grid 500 wide and bounds of max(150, (1200 - 520 - 80) / 2) =
  // 300 each.
  const int gridWidth = std::min(500, app.nWidth / 2);
  const int gridHeight = std::max(150, app.nHeight - x - hTitle - 3 * hBut - 2 * h);
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "Grid_Filtro",
                   .rect = {5, x, gridWidth, gridHeight}});
  kit::setGridColumns(win, "Grid_Filtro", {{"", 25}, {"Tipo Dato", 80}, {"Descripción", 380}});
  // Rows are 1-based. Column 1 shows Ok when Filtro_Chequea finds a bound, column 2 shows the type
  // name, and the rest shows the description.
  kit::setGridSource(win, "Grid_Filtro", [this](int r, int c) {
    if (r < 1 || r > static_cast<int>(aStruFiltro.size())) return kit::GridCell();
    const DiccField& f = aStruFiltro[static_cast<size_t>(r - 1)];
    if (c == 1) {
      kit::GridCell cell;
      if (Filtro_Chequea(r)) cell.picture = "Ok";
      return cell;
    }
    return kit::GridCell(c == 2 ? CTIPODATO(f.Tipo) : f.Detalle);
  });
  kit::bind(win, "Grid_Filtro", kit::EventKind::RowChange,
            [this](kit::Event& e) { Filtro_Dato(e.index); });

  const int left = gridWidth + 20;
  const int boundWidth = std::max(150, (app.nWidth - left - 80) / 2);
  const int top = x;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Rango",
                   .rect = {left, top, 2 * boundWidth + 40, h},
                   .caption = "Rango de Valores"});
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Entre",
                   .rect = {left, top + h + 5, 40, h},
                   .caption = "Entre"});
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Y",
                   .rect = {left + 45 + boundWidth, top + h + 5, 30, h},
                   .caption = "y"});
  for (const DiccField& f : aStruFiltro) {
    // Every field's bounds are built at the same top and left, overlapping; Filtro_Dato makes only
    // the selected row's pair visible.
    if (f.Tipo != "L") buildBounds(f, top + h + 5, left + 45, boundWidth);
  }
  const int buttonsTop = top + gridHeight + 5;
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Confirma",
                   .rect = {5, buttonsTop, 150, hBut},
                   .caption = "&Confirma(F10)",
                   .picture = "Ok"});
  kit::bind(win, "Confirma", kit::EventKind::Click, [this](kit::Event&) { Filtro_Confirma(); });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Borrar",
                   .rect = {160, buttonsTop, 150, hBut},
                   .caption = "Borrar Filtro"});
  kit::bind(win, "Borrar", kit::EventKind::Click, [this](kit::Event&) { Filtro_Borra(); });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "SinFiltro",
                   .rect = {315, buttonsTop, 150, hBut},
                   .caption = "Sin Filtro"});
  // Sin Filtro drops any conditions before closing.
  kit::bind(win, "SinFiltro", kit::EventKind::Click, [this, win](kit::Event&) {
    result_ = WhereMap();
    kit::release(win);
  });
  kit::endDefine();
  const int n = static_cast<int>(aStruFiltro.size());
  // The row count and selection are set after the definition ends. Filtro_Dato then shows the
  // first field's bounds, or with no fields passes row 0, which only hides the labels.
  kit::gridRefresh(win, "Grid_Filtro", n, n > 0 ? 1 : 0, false);
  Filtro_Dato(n > 0 ? 1 : 0);
  kit::activate(win);
  // Returns what Filtro_Confirma or Sin Filtro left in result_ by the time activate returns.
  return result_;
}

}  // namespace rd
