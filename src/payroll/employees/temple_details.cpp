// The four detail pages of the employee window: grids, row dialogs, checks and totals.
#include <algorithm>
#include <cstdlib>

#include "common/codetables/position_lists.h"
#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/abml/grid_keys.h"
#include "forms/tabml/tabml.h"
#include "kit/gui/defining_page.h"
#include "kit/gui/gui.h"
#include "payroll/employees/temple.h"

namespace rd {
namespace {

using employees::DetailRows;
using employees::Overlap;

// The combo shows these in order, so a stored kinship code is the 1-based position here: 1 is
// "Conyuge", 2 "Hijo" and 5 "Hijo con Discapacidad". kinshipName and the member dialog both depend
// on that order, so a new kind must go at the end.
const std::vector<std::string> kKinship{
    "Conyuge", "Hijo",      "Adherente", "Concubino", "Hijo con Discapacidad",
    "Abuelo",  "Bisabuelo", "Bisnieto",  "Hermano",   "Madre",
    "Nieto",   "Padrastro", "Padre",     "Suegro",    "Yerno"};

// Indexed by page number, so kGrids[page] names the grid of detail pages 4 to 7 directly. The four
// empty entries only pad the indices below 4.
const char* const kGrids[] = {"",           "",           "",           "",
                              "Grid_Famil", "Grid_Antig", "Grid_Anter", "Grid_Licen"};

// The member's extra data for the simplified registration files, edited in "oFormMiSimp".
const char* const kMiSimpFields[] = {
    "CodEve",   "F_Acta", "Pais",   "Pcia",    "CodCiud", "Tomo",   "Folio",   "NroActa", "Comuna",
    "Tribunal", "NroJuz", "NroSec", "AnioEsc", "TipoEsc", "NivEsc", "TextoDJ", "CodDoc",  "CodExt"};

// School kinds: none, normal, summer.
const std::vector<std::string> kSchoolKinds{"", "Normal", "Verano"};
// The stored school-kind code for each combo position minus one, parallel to kSchoolKinds.
// Position 1 (the blank entry) stores a single space.
const char* const kSchoolCodes[] = {" ", "N", "V"};

// The reverse of kSchoolCodes: "N" gives position 2 and "V" position 3. Any other code, including
// the stored space or an empty value, selects the blank first entry.
int schoolKindPosition(const std::string& code) {
  if (code == "N") return 2;
  if (code == "V") return 3;
  return 1;
}

// An empty date shows as a blank cell rather than as a formatted empty date.
std::string dateText(const Value& v) {
  return v.date().empty() ? "" : v.date().dmy();
}

// The cast truncates toward zero and drops the decimals, so 12.7 shows as "12" and -3.5 as "-3".
std::string whole(const Value& v) {
  return std::to_string(static_cast<long long>(v.number()));
}

// Any key other than kAlta, not only kModifica, gives the modify title.
std::string titleOf(int nKey) {
  return nKey == FormABML::kAlta ? "Alta" : "Modificación";
}

// Marks the row modified and puts it at `index` (-1 appends).
void store(DetailRows& rows, int index, Row row) {
  // Every stored row is flagged Modif, since only flagged rows are written by the save.
  row.set("Modif", Value(true));
  // A new row starts not marked for deletion and with Reg 0. An edited row arrives as a copy of
  // the stored one, so its Baja and Reg pass through unchanged.
  if (index < 0) {
    row.set("Baja", Value(0));
    row.set("Reg", Value(0));
    rows.push_back(std::move(row));
  } else {
    rows[index] = std::move(row);
  }
}

// A stable sort keeps rows with equal keys in their current relative order. It runs after each
// store, so a row's index can change once its dialog is confirmed.
template <typename Key>
void sortBy(DetailRows& rows, Key key) {
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return key(a) < key(b); });
}

}  // namespace

// Code 0 (no kinship chosen) or any code past the table shows an empty name.
std::string Temple::kinshipName(int code) const {
  return code >= 1 && code <= static_cast<int>(kKinship.size()) ? kKinship[code - 1] : "";
}

// The grid's value is its selected row, 1-based as the callers use it (row - 1). Values below 1 or
// past the rows mean no valid selection.
int Temple::gridRow(const std::string& grid) const {
  return static_cast<int>(kit::getValue(cFormDatos, grid).number());
}

// Page 7 and any page other than 4, 5 or 6 map to the leaves, so this always returns some vector.
DetailRows& Temple::rowsOfPage(int page) {
  switch (page) {
    case 4:
      return aFamil;
    case 5:
      return aAntig;
    case 6:
      return aAnter;
    default:
      return aLicen;
  }
}

// Builds one detail tab: an optional title, the grid, a column of buttons on its right and the
// page's extras below. Here x is the running vertical position and y the horizontal one. The
// grid's height is added to x, and the buttons are placed at y = nFormWidth - 180. The fourth
// parameter is ignored.
void Temple::pageGrid(int page, const std::string& grid,
                      const std::vector<kit::GridColumn>& columns, int) {
  const std::string win = window();
  kit::setDefiningPage(kTab, page);
  x = 5;
  y = 5;
  if (page == 5) {
    Lbl_Titulo("L_Antig",
               "Antigüedad Anterior: Registro de períodos anteriores del empleado en la empresa. "
               "Caso de Uso: Cálculo de la Antigüedad para empleados que registra períodos "
               "anteriores trabajados en la empresa",
               2, nFormWidth - 60);
    x += 2 * h;
  }
  // The seniority grid is shorter, leaving room for its title above and the three totals below.
  const int height = page == 5 ? 220 : 300;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = grid, .rect = {5, x, nFormWidth - 200, height}});
  kit::setGridColumns(win, grid, columns);
  // Each column at least as wide as its title (the grid scrolls sideways when they do not fit).
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
    const Value needed = kit::getProperty(win, grid, "TextWidth", c);
    if (needed.number() > kit::getProperty(win, grid, "ColumnWidth", c).number())
      kit::setProperty(win, grid, "ColumnWidth", needed, c);
  }
  // A virtual grid: cells are asked for on demand and read from the in-memory rows at that moment.
  // Refreshing the row count with LlenaGrids is enough to show stored or toggled rows.
  kit::setGridSource(win, grid, [this, page](int row, int col) {
    const DetailRows& rows = rowsOfPage(page);
    // A row outside the vector gives an empty cell, for example while the grid's count lags a
    // change.
    if (row < 1 || row > static_cast<int>(rows.size())) return kit::GridCell();
    const Row& r = rows[row - 1];
    // Column 1 on every page is the deletion mark, "*" for a row whose Baja is set.
    if (col == 1) return kit::GridCell(r.get("Baja").number() != 0 ? "*" : "");
    switch (page) {
      case 4: {
        // The first two entries are placeholders, so cols[col] is the field of grid column col.
        // The mark column is handled above.
        const char* cols[] = {"",        "",       "Nom",    "Sexo",   "Parent",  "F_Nac",
                              "TipoDoc", "NroDoc", "F_Alta", "F_Baja", "DedGcias"};
        const std::string c = cols[col];
        if (c == "Sexo") return kit::GridCell(NOM_SEXO(r.get("Sexo").text()));
        if (c == "Parent")
          return kit::GridCell(kinshipName(static_cast<int>(r.get("Parent").number())));
        if (c == "TipoDoc") return kit::GridCell(NOM_TIPODOC(r.get("TipoDoc")));
        if (c == "DedGcias") return kit::GridCell(r.get("DedGcias").logical() ? "Si" : "No");
        // Any remaining field whose name starts with "F_" is a date, shown through dateText.
        if (c.rfind("F_", 0) == 0) return kit::GridCell(dateText(r.get(c)));
        return kit::GridCell(r.get(c).text());
      }
      case 5: {
        const char* cols[] = {"",      "",      "F_Ing", "F_Egr", "TotalDias",
                              "Antig", "Anios", "Meses", "Dias"};
        const std::string c = cols[col];
        if (c.rfind("F_", 0) == 0) return kit::GridCell(dateText(r.get(c)));
        // Unlike the other numeric columns, Antig keeps its decimals.
        if (c == "Antig") return kit::GridCell(SQLVALTOSTRING(Value(r.get(c).number())));
        return kit::GridCell(whole(r.get(c)));
      }
      case 6: {
        const char* cols[] = {"",       "",       "AnioMes", "SujRet", "SalFam",
                              "HabExe", "Retenc", "RetGcia", "DiasTra"};
        const std::string c = cols[col];
        if (c == "AnioMes") {
          const std::string am = r.get(c).text();
          // AnioMes is stored as yyyymm and shown as mm-yyyy. Any text that is not 6 characters
          // long is shown as it is.
          return kit::GridCell(am.size() == 6 ? am.substr(4) + "-" + am.substr(0, 4) : am);
        }
        return kit::GridCell(whole(r.get(c)));
      }
      default: {
        const char* cols[] = {"", "", "Concep", "NomConcep", "F_Ini", "F_Fin", "Dias", "NroLiq"};
        const std::string c = cols[col];
        if (c.rfind("F_", 0) == 0) return kit::GridCell(dateText(r.get(c)));
        if (c == "NomConcep") return kit::GridCell(r.get(c).text());
        // A zero settlement number shows as a blank cell rather than 0.
        if (c == "NroLiq" && r.get(c).number() == 0) return kit::GridCell("");
        return kit::GridCell(whole(r.get(c)));
      }
    }
  });
  auto open = [this, page](int nKey) { openDetail(page, nKey); };
  const std::string n = std::to_string(page);
  // The buttons go in a column to the right of the grid. x and y are restored afterwards, and x is
  // moved below the grid for the page's extras.
  const int saveY = y;
  y = nFormWidth - 180;
  const int saveX = x;
  wBut = 140;
  std::vector<ButtonItem> buttons{{"Altas_" + n, "&Altas (+)", [open] { open(kAlta); }},
                                  {"Modif_" + n, "&Modificar", [open] { open(kModifica); }},
                                  {"Baja_" + n, "&Baja", [this, page] { EliminaDetalle(page); }}};
  // Only the leaves page gets a print button.
  if (page == 7) {
    buttons.push_back({"Imprime_" + n, oApp().BtnImprime, [this] { Grid_Licen_Imprime(); }});
  }
  Btn_Vertical(buttons);
  y = saveY;
  x = saveX + height + 5;
  // The grid's opening keys act like the Modificar button on the selected row.
  bindGridOpenKeys(win, grid, [open] { open(kModifica); });
  // "+" adds to whichever of the four grids has the focus; bound again by each page, alike.
  bindGridAddKey(win, {kGrids[4], kGrids[5], kGrids[6], kGrids[7]}, [this](const std::string& g) {
    // Finds the page of the focused grid by its name and opens that page's new-row dialog.
    for (int p = 4; p <= 7; ++p)
      if (g == kGrids[p]) openDetail(p, kAlta);
  });
  // Read-only totals filled by Grid_Antig_Total. w is set back to 150 afterwards, not to the value
  // it had before.
  if (page == 5) {
    w = captionColumnFor({"Total Años Antigüedad Anterior"});
    Txb_Numero("TotAntigAnt", "Total Años Antigüedad Anterior", "99999999.99");
    Txb_Numero("TotAntigAct", "Total Años Período Actual", "99999999.99");
    Txb_Numero("TotAntig", "Total Años Antigüedad", "99999999.99");
    for (const char* c : {"TotAntigAnt", "TotAntigAct", "TotAntig"}) kit::setEnabled(win, c, false);
    w = 150;
  }
  if (page == 6) {
    Lbl_Titulo("L_Anter",
               "Registro de remuneraciones anteriores. Ejemplos de Casos de Uso: Liquidación de "
               "Aguinaldo, Decreto 1242/2013 en los cuales deben tomarse en cuenta remuneraciones "
               "de períodos anteriores a la carga inicial del sistema",
               2, nFormWidth - 60);
  }
}

// Page 7, or any page other than 4 to 6, opens the leave dialog, matching rowsOfPage.
void Temple::openDetail(int page, int nKey) {
  switch (page) {
    case 4:
      AltasYModifFamil(nKey);
      break;
    case 5:
      AltasYModifAntig(nKey);
      break;
    case 6:
      AltasYModifAnter(nKey);
      break;
    default:
      AltasYModifLicen(nKey);
      break;
  }
}

// For each detail grid the selection is kept within 1..n, or 0 when the grid is empty. For
// example, a selection of 5 over 3 rows becomes 3, while an append leaves it where it was.
void Temple::LlenaGrids() {
  for (int page = 4; page <= 7; ++page) {
    const int n = static_cast<int>(rowsOfPage(page).size());
    const int row = std::clamp(gridRow(kGrids[page]), n > 0 ? 1 : 0, n);
    kit::gridRefresh(window(), kGrids[page], n, row, false);
  }
}

// The earlier days come from liveSeniorityDays over aAntig and are kept in nDiasAntig. The current
// period counts the days from the recognised date F_Rec to today, or 0 when that date is empty.
// The third box converts the sum, so earlier 365 and current 730 days show yearsOf(1095).
void Temple::Grid_Antig_Total() {
  const std::string win = window();
  nDiasAntig = employees::liveSeniorityDays(aAntig);
  const Date rec = kit::getValue(win, "F_Rec").date();
  const double current = rec.empty() ? 0 : static_cast<double>(Date::today().days() - rec.days());
  kit::setValue(win, "TotAntigAnt", employees::yearsOf(nDiasAntig));
  kit::setValue(win, "TotAntigAct", employees::yearsOf(current));
  kit::setValue(win, "TotAntig", employees::yearsOf(current + nDiasAntig));
}

// Deletion only toggles the Baja mark on the in-memory row, so a second Baja on a marked row
// restores it. The row stays in the vector with Modif set, and the save writes the change.
void Temple::EliminaDetalle(int page) {
  DetailRows& rows = rowsOfPage(page);
  const int row = gridRow(kGrids[page]);
  if (row < 1 || row > static_cast<int>(rows.size())) {
    const char* texts[] = {
        "Para Borrar un Familiar, Seleccionelo y Presione el Boton Elimina",
        "Para Borrar un Período Trabajado, Seleccionelo y Presione el Boton Elimina",
        "Para Borrar un Período, Seleccionelo y Presione el Boton Elimina",
        "Para Borrar una Licencia, Seleccionela y Presione el Boton Elimina"};
    // The texts are in page order, so page - 4 picks the one for pages 4 to 7.
    xMsgStop(texts[page - 4]);
    return;
  }
  // The same question is asked when the toggle would restore the row.
  if (!xMsgYesNo("¿Confirma la Baja?")) return;
  Row& r = rows[row - 1];
  r.set("Baja", Value(r.get("Baja").number() != 0 ? 0 : 1));
  r.set("Modif", Value(true));
  lModif = true;
  LlenaGrids();
  // The seniority totals are recomputed so they follow the new mark.
  if (page == 5) Grid_Antig_Total();
}

// --- Family members ------------------------------------------------------------------------

void Temple::AltasYModifFamil(int nKey) {
  // Modify with no valid selection returns silently. editing_ holds the index that the confirm
  // lambda rewrites, or -1 for a new member.
  const int row = gridRow("Grid_Famil");
  if (nKey == kModifica && (row < 1 || row > static_cast<int>(aFamil.size()))) return;
  editing_ = nKey == kAlta ? -1 : row - 1;
  // A new member starts as sex "M", school kind "N" and the default document type.
  Row r = editing_ < 0
              ? Row{{"Sexo", Value("M")}, {"TipoEsc", Value("N")}, {"TipoDoc", storedDocType({})}}
              : aFamil[editing_];
  const std::string win = "oFormFamil";
  const int sx = x, sy = y;
  // Runs on confirmation. Each failed check shows its error and returns with the dialog still
  // open.
  auto confirm = [this, win] {
    // The payroll counts members by kinship and age: neither may be missing.
    if (kit::getValue(win, "CB_Parent").number() < 1) {
      MensajeError(win, "CB_Parent", "Debe seleccionar el Parentesco del Familiar");
      kit::setFocus(win, "CB_Parent");
      return;
    }
    if (kit::getValue(win, "F_Nac").date().empty()) {
      MensajeError(win, "F_Nac", "Debe ingresar la Fecha de Nacimiento del Familiar");
      kit::setFocus(win, "F_Nac");
      return;
    }
    const std::string doc = kit::getValue(win, "NroDoc").text();
    // Members whose document is not known yet (a newborn) are not the same member.
    if (!trimBlanks(doc).empty() && employees::liveDuplicate(aFamil, "NroDoc", doc, editing_)) {
      MensajeError(win, "NroDoc", "El Familiar ya fue ingresado");
      return;
    }
    // Starting from the stored row keeps fields the dialog does not show, such as Baja and Reg.
    Row out = editing_ < 0 ? Row{{"TipoEsc", Value("N")}} : aFamil[editing_];
    out.set("Nom", kit::getValue(win, "Nom"));
    // A combo with nothing selected gives position 0. It is raised to 1, so the first sex entry is
    // stored.
    out.set("Sexo",
            BUSCACODSEXO(std::max(1, static_cast<int>(kit::getValue(win, "CB_Sexo").number()))));
    out.set("Parent", kit::getValue(win, "CB_Parent"));
    out.set("F_Nac", kit::getValue(win, "F_Nac"));
    // The combo position is turned into its document code text, then into a number, then into the
    // stored form.
    out.set("TipoDoc",
            storedDocType(std::atoi(
                BUSCACODDOC(static_cast<int>(kit::getValue(win, "CB_TipoDoc").number())).c_str())));
    out.set("NroDoc", Value(doc));
    out.set("F_Alta", kit::getValue(win, "F_Alta"));
    out.set("F_Baja", kit::getValue(win, "F_Baja"));
    out.set("DedGcias", kit::getValue(win, "CKB_DedGcias"));
    out.set("DedGcias50", kit::getValue(win, "CKB_DedGcias50"));
    // Copies the simplified-registration data held in famMiSimp_. If that dialog was never opened,
    // these are the values seeded from the row when this dialog opened.
    for (const char* f : kMiSimpFields) out.set(f, famMiSimp_.get(f));
    store(aFamil, editing_, std::move(out));
    lModif = true;
    kit::release(win);
    LlenaGrids();
  };
  // Controls created between FormMovs and FinFormMovs belong to this dialog. Both calls take the
  // same confirm.
  FormMovs(win, 800, 400, titleOf(nKey) + " de un Familiar", confirm);
  y = 5;
  Txb_TextBox("Nom", 60, "&Apellido y Nombre(s)", "Ingrese Apellido y Nombre(s) del Familiar");
  CB_ComboBox("CB_Sexo", "Se&xo", TABNOMSEXO(), 150, VALIDASEXO(r.get("Sexo").text()));
  // The 50% deduction is only allowed for kinship 2 ("Hijo") or 5 ("Hijo con Discapacidad"). For
  // any other kinship the box is cleared and disabled.
  auto kinship = [win] {
    const int k = static_cast<int>(kit::getValue(win, "CB_Parent").number());
    const bool child = k == 2 || k == 5;
    if (!child) kit::setValue(win, "CKB_DedGcias50", false);
    kit::setEnabled(win, "CKB_DedGcias50", child);
  };
  CB_ComboBox("CB_Parent", "&Parentesco", kKinship, 200, static_cast<int>(r.get("Parent").number()),
              kinship);
  Txb_Fecha("F_Nac", "&Fecha Nacimiento", r.get("F_Nac").date());
  CB_ComboBox("CB_TipoDoc", "&Tipo Doc", TABNOMDOC(), 150, VALIDATIPODOC(r.get("TipoDoc")));
  Txb_TextMask("NroDoc", "99999999999", "&Nº Doc", {}, r.get("NroDoc").text());
  Txb_Fecha("F_Alta", "&Fecha de Alta", r.get("F_Alta").date());
  Txb_Fecha("F_Baja", "Fecha de &Baja", r.get("F_Baja").date());
  CKB_CheckBox("CKB_DedGcias", "Familiar Deducible de Ganancias", 300, r.get("DedGcias").logical());
  // Ticking the 50% box also ticks the plain deduction. Unticking it leaves the plain one as it
  // is.
  CKB_CheckBox("CKB_DedGcias50", "Deducible de Ganancias 50%", 300, r.get("DedGcias50").logical(),
               [win] {
                 if (kit::getValue(win, "CKB_DedGcias50").logical())
                   kit::setValue(win, "CKB_DedGcias", true);
               });
  // Reset and seeded from the row being opened, so one member's extra data never carries over to
  // the next.
  famMiSimp_ = Row();
  for (const char* f : kMiSimpFields) famMiSimp_.set(f, r.get(f));
  Btn_Horiz_Auto({{"MiSimp",
                   "Opcional: Datos Adicionales para MiSimplificacion *** Llenar solo si "
                   "exportará al SIAp - MiSimplificacion ***",
                   [this] { AltasYModifFamilMiSimp(); }}},
                 780);
  FinFormMovs(win, confirm);
  // The name box was created without a value, so it is filled here once the dialog exists.
  kit::setValue(win, "Nom", r.get("Nom"));
  // Sets the 50% box's initial state for the loaded kinship.
  kinship();
  // The dialog builders move the shared x/y cursor, which is restored for the main window's
  // layout.
  x = sx;
  y = sy;
  kit::activate(win);
}

// Edits famMiSimp_ only. Its confirm writes into that row, not into aFamil, so cancelling the
// member dialog discards these edits too.
void Temple::AltasYModifFamilMiSimp() {
  const std::string win = "oFormMiSimp";
  const Row& r = famMiSimp_;
  const int sx = x, sy = y;
  auto confirm = [this] { GrabaModifFamilMiSimp(); };
  FormMovs(win, 800, 550, "Datos Adicionales para MiSimplificacion", confirm);
  y = 5;
  // Unlike the seniority page, the caption width here is restored to its earlier value.
  const int keepW = w;
  w = captionColumnFor({"&Documentación en el Exterior", "&F. Emisión Documentación"});
  const TEvento events;
  // Events are stored by code and shown by position. nEvento maps code to position here, and
  // nCodigo maps back when confirmed.
  CB_ComboBox("CB_CodEve", "&Evento", events.aNombres(), 400,
              events.nEvento(static_cast<int>(r.get("CodEve").number())));
  Txb_Fecha("F_Acta", "&F. Emisión Documentación", r.get("F_Acta").date());
  Txb_BtnCod("Pais", 4, "Pais Nac/Casamiento", oPais_.get(), {}, r.get("Pais").number());
  const TPcia provinces;
  // Province 0 means none and selects nothing. Any other code is turned into its combo position.
  CB_ComboBox("CB_Pcia", "P&rovincia", provinces.aNombres(), 250,
              r.get("Pcia").number() == 0 ? 0 : provinces.Valida(r.get("Pcia")));
  Txb_BtnCod("CodCiud", 10, "&Localidad", oLocali_.get(), {}, r.get("CodCiud").number());
  Txb_TextBox("Tomo", 6, "&Tomo", "", {}, r.get("Tomo").text());
  Txb_TextBox("Folio", 5, "&Folio", "", {}, r.get("Folio").text());
  Txb_Numero("NroActa", "&Número de Acta", "9999999", {}, r.get("NroActa").number());
  Txb_TextBox("Comuna", 30, "C&omuna", "", {}, r.get("Comuna").text());
  Txb_TextBox("Tribunal", 50, "&Tribunal", "", {}, r.get("Tribunal").text());
  Txb_Numero("NroJuz", "&Número de Juzgado", "9999", {}, r.get("NroJuz").number());
  Txb_Numero("NroSec", "&Número de Secretaría", "9999", {}, r.get("NroSec").number());
  Txb_Numero("AnioEsc", "&Año Escolaridad", "9999", {}, r.get("AnioEsc").number());
  CB_ComboBox("CB_TipoEsc", "&Tipo de Escolaridad", kSchoolKinds, 150,
              schoolKindPosition(r.get("TipoEsc").text()));
  Txb_BtnCod("NivEsc", 2, "&Nivel de Estudios", oEstud_.get(), {}, r.get("NivEsc").number());
  Txb_TextBox("TextoDJ", 70, "&Texto DJ", "", {}, r.get("TextoDJ").text());
  Txb_BtnCod("CodDoc", 2, "&Código de Documento", oTipDocVi_.get(), {}, r.get("CodDoc").number());
  const TTipoDocExt abroad;
  CB_ComboBox("CB_CodExt", "&Documentación en el Exterior", abroad.aNombres(), 400,
              abroad.nTipoDocExt(static_cast<int>(r.get("CodExt").number())));
  w = keepW;
  FinFormMovs(win, confirm);
  x = sx;
  y = sy;
  kit::activate(win);
}

// Reads every control back into famMiSimp_ and closes the dialog. The member's row takes these
// values only when the member dialog is confirmed.
void Temple::GrabaModifFamilMiSimp() {
  const std::string win = "oFormMiSimp";
  Row& r = famMiSimp_;
  // A lookup box may hand back text. It is read as a number, and text that is not numeric becomes
  // 0.
  auto code = [&](const char* ctrl) {
    const Value v = kit::getValue(win, ctrl);
    return Value(v.isText() ? std::atof(v.text().c_str()) : v.number());
  };
  auto position = [&](const char* ctrl) {
    return static_cast<int>(kit::getValue(win, ctrl).number());
  };
  r.set("CodEve", Value(TEvento().nCodigo(position("CB_CodEve"))));
  r.set("F_Acta", kit::getValue(win, "F_Acta"));
  r.set("Pais", code("Pais"));
  const int pcia = position("CB_Pcia");
  // The reverse of the province selection: position 0 stores 0, and any other position stores its
  // numeric code.
  r.set("Pcia", Value(pcia == 0 ? 0 : std::atoi(TPcia().cCodigo(pcia).c_str())));
  r.set("CodCiud", code("CodCiud"));
  for (const char* f : {"Tomo", "Folio", "Comuna", "Tribunal", "TextoDJ"})
    r.set(f, kit::getValue(win, f));
  for (const char* f : {"NroActa", "NroJuz", "NroSec", "AnioEsc", "NivEsc", "CodDoc"})
    r.set(f, code(f));
  const int kind = position("CB_TipoEsc");
  // Positions 1 to 3 store " ", "N" or "V". Anything else stores " ", like the blank entry.
  r.set("TipoEsc", Value(std::string(kind >= 1 && kind <= 3 ? kSchoolCodes[kind - 1] : " ")));
  r.set("CodExt", Value(TTipoDocExt().nCodigo(position("CB_CodExt"))));
  kit::release(win);
}

// --- Seniority periods ---------------------------------------------------------------------

void Temple::AltasYModifAntig(int nKey) {
  // Same selection rule as the member dialog. The copy r only fills the dialog.
  const int row = gridRow("Grid_Antig");
  if (nKey == kModifica && (row < 1 || row > static_cast<int>(aAntig.size()))) return;
  editing_ = nKey == kAlta ? -1 : row - 1;
  const Row r = editing_ < 0 ? Row() : aAntig[editing_];
  const std::string win = "oFormAntig";
  const int sx = x, sy = y;
  auto confirm = [this, win] {
    // Both dates are required. Dates entered in reverse are swapped, so the period is always
    // stored from the earlier to the later date.
    Date in = kit::getValue(win, "F_Ing").date(), out = kit::getValue(win, "F_Egr").date();
    if (in.empty()) return MensajeError(win, "F_Ing", "Debe ingresar la Fecha de Ingreso");
    if (out.empty()) return MensajeError(win, "F_Egr", "Debe ingresar la Fecha de Egreso");
    if (out < in) std::swap(in, out);
    // The overlap check skips the row being edited, so re-confirming an unchanged period is
    // accepted.
    switch (employees::periodOverlap(aAntig, "F_Ing", "F_Egr", in, out, editing_)) {
      case Overlap::Start:
        return MensajeError(win, "F_Ing",
                            "La Fecha de Ingreso ya está incluída en un período ingresado");
      case Overlap::End:
        return MensajeError(win, "F_Egr",
                            "La Fecha de Egreso ya está incluída en un período ingresado");
      case Overlap::Encloses:
        return MensajeError(win, "F_Ing", "El período ingresado incluye otro período ya ingresado");
      case Overlap::None:
        break;
    }
    Row row = editing_ < 0 ? Row() : aAntig[editing_];
    row.set("F_Ing", Value(in));
    row.set("F_Egr", Value(out));
    // Runs after the dates are set, so it sees the final, possibly swapped, dates.
    employees::addSeniorityColumns(row);
    store(aAntig, editing_, std::move(row));
    // Kept in order of entry date, so the grid lists the periods chronologically.
    sortBy(aAntig, [](const Row& a) { return a.get("F_Ing").date(); });
    lModif = true;
    kit::release(win);
    LlenaGrids();
    // A stored or changed period changes the earlier-days total.
    Grid_Antig_Total();
  };
  FormMovs(win, 530, 200, titleOf(nKey) + " de Antigüedad Anterior", confirm);
  y = 5;
  Txb_Fecha("F_Ing", "Fecha Ingreso", r.get("F_Ing").date());
  Txb_Fecha("F_Egr", "Fec&ha de Egreso", r.get("F_Egr").date());
  FinFormMovs(win, confirm);
  x = sx;
  y = sy;
  kit::activate(win);
}

// --- Earlier remunerations ----------------------------------------------------------------

void Temple::AltasYModifAnter(int nKey) {
  const int row = gridRow("Grid_Anter");
  if (nKey == kModifica && (row < 1 || row > static_cast<int>(aAnter.size()))) return;
  editing_ = nKey == kAlta ? -1 : row - 1;
  const Row r = editing_ < 0 ? Row() : aAnter[editing_];
  const std::string win = "oFormAnter";
  const int sx = x, sy = y;
  // Captured by copy, so the confirm keeps its own array after this function returns.
  const char* amounts[] = {"SujRet", "SalFam", "HabExe", "Retenc", "RetGcia"};
  auto confirm = [this, win, amounts] {
    const std::string text = kit::getValue(win, "MesAnio").text();
    // The text is read as mm-yyyy: the month from its first two characters and the year from
    // characters 4 to 7. Non-digits read as 0.
    const int month = text.size() >= 2 ? std::atoi(text.substr(0, 2).c_str()) : 0;
    const int year = text.size() >= 7 ? std::atoi(text.substr(3, 4).c_str()) : 0;
    // A text shorter than 7 characters gives year 0, so an empty or partial entry is rejected
    // here.
    if (month < 1 || month > 12 || year < 1) {
      return MensajeError(win, "MesAnio", "El Mes Año Ingresado no es válido");
    }
    std::string mm = std::to_string(month);
    if (mm.size() < 2) mm = "0" + mm;
    // The month is zero-padded after the year, so mm-yyyy becomes yyyymm and month 5 is stored as
    // "05".
    const std::string anioMes = std::to_string(year) + mm;
    // One row per month and year. The row being edited is not counted against itself.
    if (employees::liveDuplicate(aAnter, "AnioMes", anioMes, editing_))
      return MensajeError(win, "MesAnio", "El período ya fue ingresado");
    Row out = editing_ < 0 ? Row() : aAnter[editing_];
    out.set("AnioMes", Value(anioMes));
    for (const char* a : amounts) out.set(a, kit::getValue(win, a));
    out.set("DiasTra", kit::getValue(win, "DiasTra"));
    store(aAnter, editing_, std::move(out));
    sortBy(aAnter, [](const Row& a) { return a.get("AnioMes").text(); });
    lModif = true;
    kit::release(win);
    LlenaGrids();
  };
  FormMovs(win, 530, 300, titleOf(nKey) + " de una Remuneración Anterior", confirm);
  y = 5;
  const std::string am = r.get("AnioMes").text();
  // Checked when left, as at the confirm; a new row starts empty rather than on this month.
  Txb_MesAnio("MesAnio", "Mes-Año");
  // A stored yyyymm is shown back as mm-yyyy. A new row starts with an empty box.
  kit::setValue(win, "MesAnio", am.size() == 6 ? am.substr(4) + "-" + am.substr(0, 4) : "");
  const char* captions[] = {"Sujeto a Retenciones", "Salario Familiar", "Haberes Exentos",
                            "Retenciones", "Retención Ganancias"};
  for (int i = 0; i < 5; ++i)
    Txb_Numero(amounts[i], captions[i], "99999999.99", {}, r.get(amounts[i]).number());
  Txb_Numero("DiasTra", "Días Trabajados", "99", {}, r.get("DiasTra").number());
  FinFormMovs(win, confirm);
  x = sx;
  y = sy;
  kit::activate(win);
}

// --- Leaves --------------------------------------------------------------------------------

void Temple::AltasYModifLicen(int nKey) {
  const int row = gridRow("Grid_Licen");
  if (nKey == kModifica && (row < 1 || row > static_cast<int>(aLicen.size()))) return;
  editing_ = nKey == kAlta ? -1 : row - 1;
  const Row r = editing_ < 0 ? Row() : aLicen[editing_];
  const std::string win = "oFormLicen";
  const int sx = x, sy = y;
  auto confirm = [this, win] {
    // Both dates are required, and reversed ones are swapped, as for the seniority periods.
    Date start = kit::getValue(win, "F_Ini").date(), end = kit::getValue(win, "F_Fin").date();
    if (start.empty())
      return MensajeError(win, "F_Ini", "Debe ingresar la Fecha de Inicio de la Licencia");
    if (end.empty())
      return MensajeError(win, "F_Fin", "Debe ingresar la Fecha de Finalización de la Licencia");
    if (end < start) std::swap(start, end);
    // The overlap check excludes the edited leave.
    switch (employees::periodOverlap(aLicen, "F_Ini", "F_Fin", start, end, editing_)) {
      case Overlap::Start:
        return MensajeError(win, "F_Ini",
                            "La Fecha de Inicio ya está incluída en un período de Licencia");
      case Overlap::End:
        return MensajeError(win, "F_Ini",
                            "La Fecha de Finalización ya está incluída en un período de Licencia");
      case Overlap::Encloses:
        return MensajeError(win, "F_Ini", "El período ingresado incluye otro período de Licencia");
      case Overlap::None:
        break;
    }
    Row conceptRow;
    // The concept is looked up by the typed code. The result, possibly empty, goes into conceptRow
    // for the check below and for the stored code and name.
    SqlBuscaReg("TConce", "Cod", kit::getValue(win, "Concep"), conceptRow);
    const int days = static_cast<int>(kit::getValue(win, "Dias").number());
    bool missing = false;
    const std::string refusal =
        employees::leaveConceptRefusal(conceptRow, aLicen, editing_, start, days, missing);
    // When the check reports the concept missing, the dialog stays open with focus on the code and
    // no message from this code.
    if (missing) return (void)kit::setFocus(win, "Concep");
    if (!refusal.empty()) {
      xMsgStop(refusal);
      kit::setFocus(win, "Concep");
      return;
    }
    Row out = editing_ < 0 ? Row() : aLicen[editing_];
    out.set("Concep", conceptRow.get("Cod"));
    out.set("NomConcep", conceptRow.get("Nom"));
    out.set("F_Ini", Value(start));
    out.set("F_Fin", Value(end));
    out.set("Dias", Value(days));
    const int year = static_cast<int>(kit::getValue(win, "Anio").number());
    // A year of 0 means the year of the leave's start date.
    out.set("Anio", Value(year == 0 ? start.year() : year));
    store(aLicen, editing_, std::move(out));
    // Kept in order of start date for the grid.
    sortBy(aLicen, [](const Row& a) { return a.get("F_Ini").date(); });
    lModif = true;
    kit::release(win);
    LlenaGrids();
  };
  FormMovs(win, 530, 260, titleOf(nKey) + " de una Licencia", confirm);
  y = 5;
  const int keepW = w;
  // The caption column is widened for these longer captions and restored after the last box.
  w = captionColumnFor({"Año al cual corresponde", "Fecha Finalización"});
  Txb_BtnCod("Concep", 4, "C&oncepto", oConce_.get(), {}, r.get("Concep").number());
  Txb_Fecha("F_Ini", "Fecha Inicio", r.get("F_Ini").date());
  Txb_Fecha("F_Fin", "Fecha Finalización", r.get("F_Fin").date());
  Txb_Numero("Dias", "Cantidad de Días", "999", {}, r.get("Dias").number());
  Txb_Numero("Anio", "Año al cual corresponde", "9999", {}, r.get("Anio").number());
  w = keepW;
  FinFormMovs(win, confirm);
  x = sx;
  y = sy;
  kit::activate(win);
}

}  // namespace rd
